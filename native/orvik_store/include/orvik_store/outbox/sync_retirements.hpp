#pragma once
// Retired record identities (deleted in the cloud or by the hub): they must
// never come back to life on this device.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::outbox {

// Creates the side table when missing.
void ensure_retirements(store::Store& store);
// Records one retirement of the store's company (idempotent).
void record_retirement(store::Store& store, std::string_view table, std::string_view record_id);
// False without asking further while the side table does not exist.
bool is_retired(store::Store& store, std::string_view table, std::string_view record_id);
// (parent table, parent column) of a child table.
std::optional<std::pair<std::string_view, std::string_view>> parent_for(std::string_view table);
// Whether a row of the table is also retired through another record (its
// parent or, for kitchen items, its order line).
bool retires_through_links(std::string_view table);
// The row's own id, its parent's id, or (kitchen items) its order line's id is retired.
bool row_is_retired(store::Store& store, std::string_view table, const nlohmann::json& row);

// Soft-deletes every stored row that is retired, directly or through its
// parent, and strips retired lines out of shipments. Touches deleted_at only.
void enforce_retirements(store::Store& store);
// "retirements:<count>" of the company.
std::string retirements_revision(store::Store& store);
// {"companyId", "records": [{"recordId", "tableName"}...], "version": 1}
nlohmann::json retirements_snapshot(store::Store& store);
// Records a hub's retirements and enforces them; must run inside a transaction.
// Every malformed document fails with Replication "Invalid hub retirement history".
void merge_hub_retirements(store::Store& store, const nlohmann::json& document);

}  // namespace orvik_store::outbox
