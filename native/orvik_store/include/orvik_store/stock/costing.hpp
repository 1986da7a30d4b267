#pragma once
// The costing step every write of stock movements passes inside its
// transaction, and the restatement of every stored cost of a workspace.
// The costing method and all cost arithmetic belong to the core's rules;
// this module decides which rows are costed, where a product's history comes
// from, how work-order production is priced and how costs are stored.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_store::sqlite {
class Statement;
}

namespace orvik_store::store {
class EntityRepository;
class Store;
}  // namespace orvik_store::store

namespace orvik_store::stock {

// The rows to write instead of the given ones: each given row, costed or as
// it came, followed in place by the stored movements the new ones correct.
// Runs inside the caller's transaction and writes nothing itself. While the
// store replicates, rows only keep their stored authors. Rows the writer
// knows new (EntityRepository::known_new) skip the reads of a stored copy.
std::vector<nlohmann::json> prepare(store::Store& store, std::vector<nlohmann::json> movements,
                                    const store::EntityRepository* writer = nullptr);

// Re-costs every live movement of the company in date order, in one
// transaction of its own, and writes the three cost columns of the movements
// whose costs changed. Answers how many were written.
std::int64_t restate_all(store::Store& store);

// --- reads of the step ---------------------------------------------------------

// The product's live stored movements, in rowid order.
std::vector<orvik_core::stock::CostMovement> product_movements(store::Store& store, std::string_view product_id);
// The product's live stored movement with the id, if any.
std::optional<orvik_core::stock::CostMovement> product_movement(store::Store& store, std::string_view product_id,
                                                                std::string_view id);
// The product's live stored movements naming the document, in rowid order.
std::vector<orvik_core::stock::CostMovement> product_movements_of_document(store::Store& store,
                                                                           std::string_view product_id,
                                                                           std::string_view document);
// The product's live stored movements without a document, created at the instant, in rowid order.
std::vector<orvik_core::stock::CostMovement> product_movements_created_at(store::Store& store,
                                                                          std::string_view product_id,
                                                                          std::string_view created_at);
// Every live stored movement of the company.
std::vector<orvik_core::stock::CostMovement> all_movements(store::Store& store);
// One result row of the movement queries (the fourteen costing columns).
orvik_core::stock::CostMovement movement_of(const sqlite::Statement& row);
// The "unit_cost" of the product's row; 0 when there is none.
double product_cost(store::Store& store, std::string_view product_id);
// The costing section of the company's settings document.
orvik_core::stock::CostingSettings costing_settings(store::Store& store);
// A row's "qty" by the system's number rules; 0 when absent or unreadable.
double number(const nlohmann::json& row);

// A unit cost as stored: to 4 decimals, half away from zero, no negative
// zero; exempt keeps a positive cost exactly; not finite is null.
nlohmann::json stored_cost(double value, bool exempt);

}  // namespace orvik_store::stock
