#pragma once
// "order.fulfill": goods of a sales order picked out of stock, one "sale"
// movement per product that can still be picked, linked to the order. The
// order row and its lines are never changed: what an order has had picked is
// always the sum of its "sale" movements.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// Executed once per request id inside the dispatcher's transaction; answers
// the operation result and leaves the receipt "op-" + request id.
nlohmann::json execute_order_fulfill(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                     std::string_view request_id, const nlohmann::json& payload,
                                     const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
