#pragma once
// The shipment commands the dispatcher runs for the cloud: "order.ship"
// records goods already fulfilled for an order leaving in one shipment;
// "order.ship.edit" corrects its shipping details; "order.ship.cancel"
// withdraws it with a reason (the row and its number stay, its lines no
// longer count as shipped). Each runs once per request id inside the
// dispatcher's transaction, writes one "shipments" row and its receipt, and
// never writes stock. Refusals are WriteRefused store errors.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts::shipments {

nlohmann::json execute_order_ship(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                  std::string_view request_id, const nlohmann::json& payload,
                                  const nlohmann::json& context);
nlohmann::json execute_order_ship_edit(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                       std::string_view request_id, const nlohmann::json& payload,
                                       const nlohmann::json& context);
nlohmann::json execute_order_ship_cancel(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                         std::string_view request_id, const nlohmann::json& payload,
                                         const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts::shipments
