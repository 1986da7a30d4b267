#pragma once
// The frame every stock-family operation runs in, in this order: replay by
// request id, the actor's permission, payload and row reading, the movement
// number prefix and the one operation time, the movements (numbered, author
// stamped, saved through the write path, read back), then the result and
// its receipt. An operation adds its own reading and rules before the
// movements. Nothing here opens a transaction: the dispatcher's wraps it all.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/stock/inventory_onhand.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

inline constexpr const char* kMovementsTable = "stock_movements";
inline constexpr const char* kSelectActiveLocation = "Select an active location.";

// The permission a stock command needs and the refusal when the actor lacks it.
struct StockPermission {
    const char* command;
    const char* key;      // e.g. "inventory.adjust"
    const char* refusal;  // the sentence the actor gets without the key
};

// The entry of a stock command, or none for a command outside the family.
const StockPermission* stock_permission(std::string_view command);
// Refuses with the command's sentence when the actor lacks its key; an actor
// who is not a live user of the business gets "This record is unavailable in
// this business." from the lookup itself.
void require_stock_permission(store::Store& store, std::string_view command, std::string_view actor_id);

// A payload number: any JSON number as a double, none for anything else.
std::optional<double> payload_number(const nlohmann::json& payload, std::string_view key);
// The member copied unchanged, null when the row has none.
nlohmann::json copied(const nlohmann::json& row, std::string_view key);

// A location row by id when it is live and its "is_active" is exactly true.
std::optional<nlohmann::json> active_location(store::Store& store, std::string_view location_id);
// The same, refused with kSelectActiveLocation when it does not pass.
nlohmann::json require_active_location(store::Store& store, std::string_view location_id);

// "/numbering/stockMovementPrefix" trimmed, or "M" when absent, not text or blank.
std::string movement_prefix(const nlohmann::json& settings);

// What one stock operation stamps on everything it writes.
struct StockMoment {
    std::string now;     // created_at / updated_at of every row and the receipt
    std::string date;    // the local document date of now, "YYYY-MM-DD"
    std::string prefix;  // the movement number prefix
    std::string actor_id;
    std::optional<std::string> actor_name;  // the actor's user name, read once for all its movements
};

// Reads the settings' prefix and the actor's name and takes the operation's one time.
StockMoment stock_moment(store::Store& store, std::string_view actor_id);

// Writes one new movement and returns its write entry. The row carries the
// operation's own keys (id, product and location, type, qty, unit_cost, note,
// ...); this adds company, times, version 1, the date when the row has none
// and, unless the row carries its number already (see
// stock::next_location_numbers), the next number of the prefix at the
// numbering location; then it stamps the
// actor as author, saves through the write path (reason check, costing) and
// reads the row back ("The movement was not saved." when it is gone).
nlohmann::json write_movement(store::Store& store, const StockMoment& moment, std::string_view actor_id,
                              nlohmann::json row, std::string_view numbering_location_id);

// write_movement for many rows at once, entries in the rows' order. When
// every row carries its number and a new id and the actor is the moment's,
// the rows are written with one save (EntityRepository::save_new) and read
// back after it; otherwise each row takes write_movement. Either way the
// rows, costs and entries are the same.
nlohmann::json write_movements(store::Store& store, const StockMoment& moment, std::string_view actor_id,
                               std::vector<nlohmann::json> rows, std::string_view numbering_location_id);

// Builds the result of the written entries and saves the operation's receipt.
nlohmann::json finish_stock_operation(store::Store& store, std::string_view command, const OperationCall& call,
                                      nlohmann::json write_entries, const StockMoment& moment);

// Planner records of the company's live products (a product without a type
// text is "stock") and live movements, in insertion order.
std::vector<orvik_core::stock::InventoryProduct> inventory_products(store::Store& store);
std::vector<orvik_core::stock::OnHandMovement> on_hand_movements(store::Store& store);

}  // namespace orvik_store::operation_receipts
