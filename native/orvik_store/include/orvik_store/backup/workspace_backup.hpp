#pragma once
// The workspace dump: one JSON object holding every stored record of a
// workspace (one camelCase key per dumped table, document lines nested in
// their documents), its dataset revision, the backup archive made from it,
// and replacing a workspace's data with a dump.

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "orvik_store/backup/key_case.hpp"
#include "orvik_store/backup/oqz_backup.hpp"
#include "orvik_store/schema/schema.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::backup {

struct DumpTable {
    std::string_view key;    // camel_case of table
    std::string_view table;  // the store table
};

struct LineTarget {
    std::string_view key;            // the document collection
    std::string_view line_table;     // where its lines are stored
    std::string_view parent_column;  // the line's document id column
};

// Dumped tables in their fixed order, which is also the revision's order.
extern const std::array<DumpTable, 49> kDumpTables;
extern const std::array<LineTarget, 4> kLineTargets;

// A new object with every member name passed through camel_case.
nlohmann::json camel_row(const nlohmann::json& row);
// Purchase-order line members: towards the store "unitCost" -> "unitPrice" and
// "received" -> "receivedQuantity" (only when present); towards the dump the
// other way, the dump names always present afterwards (null when missing).
void rename(nlohmann::json& row, bool towards_store);
// (line table, parent column) of a document collection key.
std::optional<std::pair<std::string_view, std::string_view>> line_target(std::string_view key);
// The table's description; throws UnknownTable.
const schema::TableSpec& schema_table(std::string_view table);
// An object from an object or from JSON text holding one; {} for anything else.
nlohmann::json json_object(const std::optional<nlohmann::json>& value);
// A copy of a settings document without the cloud tokens of its "sync" object.
nlohmann::json scrub_cloud_secrets(const nlohmann::json& settings);
// "backup-" and the milliseconds in base 36.
std::string backup_id(std::uint64_t created_at_ms);

struct ExportRequest {
    std::string app_version;
    std::string company_name;
    std::string created_at;           // written to the manifest unchanged
    std::uint64_t created_at_ms = 0;  // makes the backup id
    // An archive read earlier: its dataset is the starting object, and its
    // pending mutations, files and indexes are used where none are given.
    const OqzBackup* base = nullptr;
    std::optional<nlohmann::json> attachments_index;
    std::optional<nlohmann::json> product_images_index;
    std::optional<std::map<std::string, Bytes>> files;  // extra archive entries
};

// What a restore found in the archive (not what it wrote): elements that are
// not objects and rows skipped as retired count too.
struct OqzRestoreReport {
    // Dump key of each dumped table whose collection held elements: their number.
    std::map<std::string, std::uint64_t> restored_collections;
    // Counted collections a restore does not write: their object elements.
    std::map<std::string, std::uint64_t> carried_collections;
    // The restored counts plus every line nested in the restored documents.
    std::uint64_t total_rows = 0;
    bool operator==(const OqzRestoreReport&) const = default;
};

// Queues a column refresh of customers, suppliers and stock_movements when the
// dump holds a row of them written before their newer columns existed.
void request_refresh_for_older_archive(store::Store& store, const nlohmann::json& dump);

class WorkspaceBackup {
  public:
    explicit WorkspaceBackup(store::Store& store) : store_(store) {}

    // Full dump over a starting object.
    nlohmann::json build_dataset(const nlohmann::json& start);
    // Dump for a LAN till: no policy proposals, no evidence receipts.
    nlohmann::json build_lan_dataset();
    nlohmann::json build_dataset_with_files(const nlohmann::json& start, bool full);
    // Every row of the table, whatever its company, in the store's order.
    std::vector<nlohmann::json> all_rows(const schema::TableSpec& table);
    // The archive bytes of a full dump (named export_backup: export is a keyword).
    Bytes export_backup(const ExportRequest& request);
    // Row count, latest updated_at and version sum of every dumped table plus
    // the side tables' revisions, joined by "|".
    std::string dataset_revision();

    // Replaces the workspace's business data with the archive's dump in one
    // transaction, keeping this installation's company id, users, outbox,
    // settings identity and cloud connection. All or nothing.
    OqzRestoreReport restore(const OqzBackup& archive);
    // restore() of the archive read from bytes; a read failure is a Backup error.
    OqzRestoreReport restore_bytes(const Bytes& bytes);

    // replace_replicated_dataset with the store's replication raised.
    void replace_dataset(const nlohmann::json& dump, const std::optional<std::set<std::string>>& only_keys);
    // All or nothing: one savepoint; the first error rolls everything back.
    void replace_replicated_dataset(const nlohmann::json& dump, const std::optional<std::set<std::string>>& only_keys);
    // Deletes every row of the table, whatever its company.
    void clear(const schema::TableSpec& table);
    // Writes one dumped row: unknown members dropped, values fitted to the
    // columns, required columns filled, re-homed to the store's company.
    void insert_tolerantly(const schema::TableSpec& table, const nlohmann::json& row, const std::string& exported_at);
    // Rewrites the lines of one dumped document; the number of lines written.
    std::size_t restore_lines(std::string_view key, const nlohmann::json& document, const std::string& exported_at);

  private:
    // How a restore reads a dump without copying it: an absent collection
    // counts as empty, and the settings row is the one given here.
    struct RestoreView {
        const nlohmann::json* settings = nullptr;
    };
    void replace_dump(const nlohmann::json& dump, const std::optional<std::set<std::string>>& only_keys,
                      const RestoreView* restore_view);
    // The settings row a restore writes, from the current row, the archived
    // row and the archive's creation time.
    nlohmann::json restored_settings_row(const nlohmann::json& archived, const std::string& manifest_created_at);
    // insert_tolerantly; with the ids written since the table was cleared,
    // a row of a new id is inserted without looking for a stored one.
    void write_row(const schema::TableSpec& table, const nlohmann::json& row, const std::string& exported_at,
                   std::unordered_set<std::string>* ids_since_clear);
    // restore_lines; the parent's stored lines are deleted first unless the
    // line table was cleared and no document of that id was written since.
    // line_ids_since_clear as write_row takes it, for the line table.
    std::size_t write_lines(std::string_view key, const nlohmann::json& document, const std::string& exported_at,
                            std::unordered_set<std::string>* written_since_clear,
                            std::unordered_set<std::string>* line_ids_since_clear);

    store::Store& store_;
};

}  // namespace orvik_store::backup
