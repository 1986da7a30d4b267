#pragma once
// The generic way to read and write the rows of one entity table. Every write
// passes the write road: policy, the table's write steps (see write_steps.hpp),
// then per row authority guard, sink hooks, retirement checks, SQL, change
// note, and finally the sink's record of each row.

#include <cstddef>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "orvik_store/outbox/mutation_sink.hpp"
#include "orvik_store/schema/schema.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::store {

// Answers a refusal text, or nothing when the write may go on.
using WritePolicy = std::function<std::optional<std::string>()>;

inline constexpr const char* kRetiredRow = "This record was deleted in the cloud. Recreate it with a new identity.";
inline constexpr const char* kRetiredParent = "This record belongs to a retired identity";

class EntityRepository {
  public:
    // Throws UnknownTable when the name is not a catalogue table.
    EntityRepository(store::Store& store, std::string_view table);
    EntityRepository(EntityRepository&&) noexcept = default;
    EntityRepository& operator=(EntityRepository&&) noexcept = default;

    EntityRepository with_mutations(std::unique_ptr<outbox::MutationSink> sink) &&;
    EntityRepository with_write_policy(WritePolicy policy) &&;
    // Turns on the checks that the table's write steps make on rows a person
    // entered (off for replicated and restored rows, and by default).
    EntityRepository with_entry_checks(bool on) &&;
    void set_mutations(std::unique_ptr<outbox::MutationSink> sink);
    void set_write_policy(WritePolicy policy);

    const schema::TableSpec& table() const { return *table_; }
    store::Store& store() const { return *store_; }
    outbox::MutationSink& sink() const { return *sink_; }
    bool entry_checks() const { return entry_checks_; }
    // While save_new() writes: the row of the id was found not stored yet.
    bool known_new(std::string_view id) const;
    std::optional<std::string> ask_write_policy() const;

    // Reads: no hooks, no transaction of their own.
    std::vector<nlohmann::json> all() const;
    // The JSON array text of all(), printed as the project's writer prints it.
    std::string all_text() const;
    std::optional<nlohmann::json> by_id(std::string_view id) const;
    // by_id() of every id, in their order, from one read: for reading back
    // the thousands of rows of one operation.
    std::vector<std::optional<nlohmann::json>> by_ids(std::span<const std::string> ids) const;
    // Every row has a text id, no id repeats and none is stored yet (one
    // read); false for a table whose key is not "id" alone.
    bool none_stored(std::span<const nlohmann::json> rows) const;
    // all() with only the named columns in each row, read as all() reads
    // them; for large reads that look at a few columns. Throws UnknownColumn.
    std::vector<nlohmann::json> all_of(std::span<const std::string_view> columns) const;
    // The same rows one at a time as their cells, in the columns' order,
    // with no row object: for reads of thousands of rows. The cells may be
    // moved from; the statement stays busy until the visit returns.
    void each_of(std::span<const std::string_view> columns,
                 const std::function<void(std::span<nlohmann::json>)>& visit) const;

    // Writes.
    void save(const nlohmann::json& row);
    void save_all(const std::vector<nlohmann::json>& rows);
    // Rows whose ids the caller has just made (a count's movements, an
    // operation's receipt): written as save_all() writes them, but when one
    // read finds every id is text, none repeats and none is stored yet, the
    // write steps may skip their reads of a stored copy (known_new()) and each
    // row is one plain INSERT with no UPDATE probe. Otherwise the rows take
    // save_all()'s road unchanged.
    void save_new(std::span<const nlohmann::json> rows);
    // The same for rows the caller gives away: no copy for the write steps.
    void save_new(std::vector<nlohmann::json>&& rows);
    // The row as save() writes it, but its UPDATE sets only the columns whose
    // value differs from `before`, the stored row as read in this
    // transaction. With nothing changed, or no stored row, save()'s SQL runs.
    void save_changed(const nlohmann::json& before, const nlohmann::json& row);
    void write_all(const std::vector<nlohmann::json>& rows);
    void upsert(const nlohmann::json& row);
    // upsert() for a row the caller knows is not stored (its table was emptied
    // in this transaction and no row of its id written since): one plain
    // INSERT, no UPDATE probe. Only for tables keyed by "id" alone.
    void upsert_unstored(const nlohmann::json& row);
    void record(const nlohmann::json& row);
    std::size_t purge(const std::vector<std::string>& ids);

  private:
    struct IdHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view id) const { return std::hash<std::string_view>{}(id); }
    };
    using IdSet = std::unordered_set<std::string, IdHash, std::equal_to<>>;

    // Spans, so that save() writes its one row without copying it.
    void write_road(std::span<const nlohmann::json> rows);
    void write_road_owned(std::vector<nlohmann::json> rows);
    // Clears the ids save_new() checked when its write ends, however it ends.
    struct ForgetNewIds {
        IdSet& ids;
        ~ForgetNewIds() { ids.clear(); }
    };
    ForgetNewIds remember_new_ids(std::span<const nlohmann::json> rows);
    void write_rows(std::span<const nlohmann::json> rows);
    // upsert() with a before image whose unchanged columns the UPDATE skips;
    // unstored as upsert_unstored() says.
    void upsert_row(const nlohmann::json& row, const nlohmann::json* before, bool unstored = false);

    store::Store* store_;
    const schema::TableSpec* table_;
    WritePolicy write_policy_;
    std::unique_ptr<outbox::MutationSink> sink_;
    bool entry_checks_ = false;
    IdSet new_ids_;                           // the ids save_new() found unstored, while it writes
    const nlohmann::json* before_ = nullptr;  // save_changed()'s before image while it writes
};

// "delete" for a non-blank "deleted_at", "insert" for the integer version 1,
// "update" otherwise.
const char* operation_of(const nlohmann::json& row);

// The SELECT of all() for a table name.
std::string all_sql(std::string_view table);

}  // namespace orvik_store::store
