#pragma once
// The mutation sink that queues every written row as an outbox item of
// "pending_mutations", in the same transaction as the write: quote lines
// travel inside their quote, a local user becomes the cloud's user and
// membership records, and the payload carries the markers receivers rely on.

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "orvik_store/outbox/mutation_sink.hpp"

namespace orvik_store::outbox {

// Digits of n in lower-case base 36, no leading zeros ("0" for zero).
std::string base36(std::uint64_t n);
// "mutation-" + base36(Unix ms) + "-" + base36(random u32).
std::string default_mutation_id();

// Tables never queued under their own name.
bool is_local_only_table(std::string_view table);
// Line tables that travel inside their parent's item.
bool is_embedded_line_table(std::string_view table);
// (line table, parent key) of a parent whose lines are embedded.
std::optional<std::pair<std::string_view, std::string_view>> embedded_lines_of(std::string_view table);

// A JSON value that may be not given, given as missing (none), or given.
struct Preserved {
    enum class State { NotGiven, Missing, Value };
    State state = State::NotGiven;
    std::shared_ptr<const nlohmann::json> value;  // State::Value only

    static Preserved from(const nlohmann::json* value);  // null pointer = Missing
};

class PendingMutationSink final : public MutationSink {
  public:
    explicit PendingMutationSink(std::string company_id);

    // Builders consume the sink and return it changed.
    PendingMutationSink preserving_origin(const nlohmann::json* origin) &&;
    PendingMutationSink preserving_provenance(const nlohmann::json* origin, const nlohmann::json* review) &&;
    PendingMutationSink preserving_terminal(const nlohmann::json* origin) &&;
    PendingMutationSink with_terminal_group(const nlohmann::json* group) &&;

    void before_write(store::Store& store) override;
    void record(sqlite::Connection& connection, const MutationRecord& record) override;

    // Builds and stores one item; preset (id, created_at) replaces next_id and now.
    void enqueue(sqlite::Connection& connection, const MutationRecord& record,
                 const std::optional<std::pair<std::string, std::string>>& preset);

    const std::string& company_id() const { return company_id_; }

    std::optional<std::int64_t> hub_schema_version;
    bool lan_till = false;
    bool embed_lines = true;
    std::function<std::string()> next_id = default_mutation_id;
    std::function<std::string()> now;

  private:
    void expand_roster(sqlite::Connection& connection, const MutationRecord& record);

    // The item enqueue() builds, step by step; defined in the source.
    struct Draft;
    Draft draft_of(sqlite::Connection& connection, const MutationRecord& record) const;
    void adapt_for_older_hub(Draft& item) const;
    void embed_quote_lines(sqlite::Connection& connection, Draft& item) const;
    void key_company_settings(Draft& item) const;
    void mark_provenance(sqlite::Connection& connection, Draft& item) const;
    void mark_terminal_origin(sqlite::Connection& connection, Draft& item) const;
    void mark_terminal_group(Draft& item) const;
    void name_item(Draft& item, const std::optional<std::pair<std::string, std::string>>& preset) const;
    void write_item(sqlite::Connection& connection, const Draft& item) const;

    std::string company_id_;
    std::shared_ptr<const nlohmann::json> terminal_group_;
    Preserved terminal_origin_;  // Missing means none: never stamped
    Preserved review_protocol_version_;
    Preserved origin_protocol_version_;
};

}  // namespace orvik_store::outbox
