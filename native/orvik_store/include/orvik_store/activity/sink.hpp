#pragma once
// The mutation sink that feeds the audit log: it wraps another sink (usually
// the outbox sink), keeps each audited row as it was before the transaction
// first touched it, and leaves one observation per write in the store's
// activity buffer.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "orvik_store/activity/activity.hpp"
#include "orvik_store/outbox/mutation_sink.hpp"

namespace orvik_store::activity {

class ActivitySink final : public outbox::MutationSink {
  public:
    // Refers to the store's buffer: the sink must not outlive the store.
    // A null inner sink stands for NullMutationSink; no context means every
    // field of the context is absent.
    ActivitySink(std::unique_ptr<outbox::MutationSink> inner, store::Store& store,
                 std::optional<ActivityContext> context);

    void before_write(store::Store& store) override;
    void before_upsert(sqlite::Connection& connection, std::string_view table, std::string_view id) override;
    void record(sqlite::Connection& connection, const outbox::MutationRecord& record) override;
    std::optional<ActivityContext> author(const std::vector<nlohmann::json>& rows) override;

    const ActivityContext& context() const { return *context_; }
    outbox::MutationSink& inner() const { return *inner_; }

  private:
    std::unique_ptr<outbox::MutationSink> inner_;
    ActivityBuffer* buffer_;
    std::shared_ptr<const ActivityContext> context_;
};

}  // namespace orvik_store::activity
