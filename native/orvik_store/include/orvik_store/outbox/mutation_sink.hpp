#pragma once
// The write hooks every repository write passes: refuse before SQL, look at
// the stored row before it changes, react after the write, name the author.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "orvik_store/activity/activity.hpp"

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::outbox {

// What record() is told about one written row; borrowed for the call.
struct MutationRecord {
    std::string_view table;
    std::string_view operation;  // "insert", "update" or "delete"
    std::string_view record_id;
    const nlohmann::json* row = nullptr;  // null: a delete without its row
};

class MutationSink {
  public:
    virtual ~MutationSink() = default;
    // Before each row's SQL; throwing refuses the write.
    virtual void before_write(store::Store& store);
    // Before the INSERT/UPDATE of a row with a text id.
    virtual void before_upsert(sqlite::Connection& connection, std::string_view table, std::string_view id);
    // After the row was written, in the same transaction; throwing aborts it.
    virtual void record(sqlite::Connection& connection, const MutationRecord& record) = 0;
    // Who wrote the rows about to be saved (stock movement authors).
    virtual std::optional<activity::ActivityContext> author(const std::vector<nlohmann::json>& rows);
};

class NullMutationSink final : public MutationSink {
  public:
    void record(sqlite::Connection& connection, const MutationRecord& record) override;
};

// An owned sink behind a pointer, as a sink of its own: forwards every hook.
class BoxedSink final : public MutationSink {
  public:
    explicit BoxedSink(std::unique_ptr<MutationSink> inner);
    void before_write(store::Store& store) override;
    void before_upsert(sqlite::Connection& connection, std::string_view table, std::string_view id) override;
    void record(sqlite::Connection& connection, const MutationRecord& record) override;
    std::optional<activity::ActivityContext> author(const std::vector<nlohmann::json>& rows) override;

  private:
    std::unique_ptr<MutationSink> inner_;
};

// An outbox sink that may be absent. Absent answers as NullMutationSink;
// present forwards before_write and record only.
class OptionalSink final : public MutationSink {
  public:
    explicit OptionalSink(std::unique_ptr<MutationSink> inner);
    bool present() const { return inner_ != nullptr; }
    void before_write(store::Store& store) override;
    void record(sqlite::Connection& connection, const MutationRecord& record) override;

  private:
    std::unique_ptr<MutationSink> inner_;
};

}  // namespace orvik_store::outbox
