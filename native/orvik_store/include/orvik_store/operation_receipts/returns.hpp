#pragma once
// Goods of a sale coming back into stock: an order's return facts, the
// movements that put a return plan back where the sale took the goods from,
// and the two recorded operations built on them, "sale.return" (goods only)
// and "sale.void" (every good still out back to stock, every payment
// refunded, the order cancelled). Neither opens a transaction: the
// dispatcher's wraps all their rows and the receipt.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/sales/sales_order_returns.hpp"
#include "orvik_core/stock/return_locations.hpp"
#include "orvik_core/text/ordered_map.hpp"
#include "orvik_store/operation_receipts/return_steps.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

inline constexpr const char* kNoSaleLocation = "This order has no recorded sale location to return goods to.";

// One order's return facts; every map keeps its keys in insertion order.
struct ReturnFacts {
    // Per product: returned, discarded and restocked quantities of this order.
    orvik_core::text::InsertionOrderedMap<orvik_core::sales::ReturnedTotals> returned_totals;
    // Per product: base quantity that may still come back.
    orvik_core::sales::ReturnQuantities returnable_by_product;
    // Per order line: its product and what may still come back on it.
    ReturnableByLine returnable_by_line;
    // Per order line: its room left for returns.
    orvik_core::sales::ReturnQuantities line_room;
    // Per live order line: its product id.
    LineProducts line_products;
};

// Every live stock movement of the company, by "created_at" and then "id".
std::vector<orvik_core::stock::LocatedMovement> located_movements(store::Store& store);

// Reads the order's lines, the products and the stock movements and runs the
// return rules over them once.
ReturnFacts order_returns(store::Store& store, const nlohmann::json& order);

// Writes the plan as "sales_return" movements at the locations the sale took
// the goods from ("discard" lines are written off again at once), ids
// base_id-<line>[-<portion>][-writeoff], all stamped with now. Returns the
// write entries in the order written. Refuses kNoSaleLocation when a line
// finds no location.
nlohmann::json write_sale_returns(store::Store& store, std::string_view actor_id, const nlohmann::json& order,
                                  const std::vector<orvik_core::sales::ReturnPlanLine>& plan, std::string_view base_id,
                                  const std::string& now);

// "sale.return": payload {"salesOrderId", "expectedReturned", "lines"}.
nlohmann::json execute_sale_return(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                   std::string_view request_id, const nlohmann::json& payload,
                                   const nlohmann::json& context);

// "sale.void": payload {"salesOrderId", "expectedVersion", "reason"}.
nlohmann::json execute_sale_void(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                 std::string_view request_id, const nlohmann::json& payload,
                                 const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
