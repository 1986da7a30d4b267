#pragma once
// "stock.receive": goods of a purchase order arrive at one location. Each
// received line gets one "receipt" movement in base units at its landed unit
// cost, and its "received_quantity" raised (never past what was ordered).

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// Executed once per request id inside the dispatcher's transaction; answers
// the operation result and leaves the receipt "op-" + request id.
nlohmann::json execute_stock_receive(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                     std::string_view request_id, const nlohmann::json& payload,
                                     const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
