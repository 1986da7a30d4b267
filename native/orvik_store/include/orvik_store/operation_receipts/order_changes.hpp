#pragma once
// Changes to a sales order that nothing has happened to yet (not invoiced,
// paid or picked), run for cloud commands: "sale.cancel" sets it cancelled,
// "sale.discount" discounts chosen lines and reprices the order.
//
// Both run once per request id inside the dispatcher's transaction and leave
// the receipt "op-" + request id; a later call with the same id answers the
// first result. Refusals are WriteRefused errors whose text is the sentence.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// Payload: "salesOrderId", "expectedVersion".
nlohmann::json execute_sale_cancel(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                   std::string_view request_id, const nlohmann::json& payload,
                                   const nlohmann::json& context);

// Payload: "salesOrderId", "expectedVersion", "lines": [{"lineId",
// "discountType": "amount" | "percent", "discountValue"}, ...].
nlohmann::json execute_sale_discount(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                     std::string_view request_id, const nlohmann::json& payload,
                                     const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
