#include <nlohmann/json.hpp>

#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/order_changes.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

json execute_sale_cancel(store::Store& store, std::string_view actor_id, std::string_view device_id,
                         std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    if (!stock::allowed(store, actor_id, "sales.write"))
        throw cloud_commands::fail("Sales permission is required to cancel an order.");
    const json order = untouched_order(store, payload, "cancel");

    const std::string now = operation_time();
    json cancelled = order;
    cancelled["status"] = "cancelled";
    cancelled["updated_at"] = now;
    cancelled["version"] = next_version(order);
    store.entity("sales_orders").save(cancelled);
    const json saved = read_back(store, "sales_orders", text_of(order, "id"), "The order was not saved.");

    const json writes = json::array({write_entry("sales_orders", order, saved)});
    return sales_receipt(store, "sale.cancel",
                         {std::string(actor_id), std::string(device_id), std::string(request_id), &context}, writes,
                         now);
}

}  // namespace orvik_store::operation_receipts
