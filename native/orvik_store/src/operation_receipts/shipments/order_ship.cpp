#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/sales/sales_order_shipment_rules.hpp"
#include "orvik_core/sales/sales_order_shipments.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_commands.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_rows.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts::shipments {

using nlohmann::json;

namespace {

constexpr const char* kOrderShipCommand = "order.ship";
constexpr const char* kOrderGone = "This sales order is no longer available.";
constexpr const char* kOrderCancelled = "A cancelled order cannot be shipped.";
constexpr const char* kShippedElsewhere =
    "This order was shipped elsewhere meanwhile. Review it again before shipping.";
constexpr const char* kQuantityAboveZero = "Enter a quantity above zero for every shipped line.";
constexpr const char* kNothingToShip = "None of those quantities can be shipped.";
// Quantities the sender saw count as unchanged within this margin.
constexpr double kShippedTolerance = 1e-9;

// The order record the shipment planners read: its live lines, in row order.
json order_ship_order_record(store::Store& store, const std::string& order_id) {
    json lines = json::array();
    for (const json& row : store.entity("sales_order_lines").all()) {
        const auto parent = row.find("sales_order_id");
        if (!is_live(row) || parent == row.end() || !parent->is_string() || *parent != order_id) continue;
        lines.push_back({{"productId", copied(row, "product_id")},
                         {"description", copied(row, "description")},
                         {"sku", copied(row, "sku")}});
    }
    return {{"id", order_id}, {"lines", std::move(lines)}};
}

std::vector<json> order_ship_products(store::Store& store) {
    std::vector<json> products;
    for (const json& row : store.entity("products").all()) {
        if (!is_live(row)) continue;
        products.push_back({{"id", copied(row, "id")},
                            {"name", copied(row, "name")},
                            {"sku", copied(row, "sku")},
                            {"type", row.contains("type") ? row.at("type") : json("stock")}});
    }
    return products;
}

std::vector<json> order_ship_movements(store::Store& store) {
    std::vector<json> movements;
    for (const json& row : store.entity(kMovementsTable).all()) {
        if (!is_live(row)) continue;
        movements.push_back({{"productId", copied(row, "product_id")},
                             {"qty", copied(row, "qty")},
                             {"type", copied(row, "type")},
                             {"relatedDocumentId", copied(row, "related_document_id")},
                             {"note", copied(row, "note")}});
    }
    return movements;
}

// Refuses when the sender saw other shipped quantities than the order has now.
void order_ship_check_expected(const json& payload, const std::string& order_id, const std::vector<json>& shipments) {
    const auto expected = payload.find("expectedShipped");
    if (expected == payload.end() || !expected->is_object()) return;
    const auto shipped = orvik_core::sales::shipped_quantity_by_product(order_id, shipments);
    // json objects iterate in ascending key order.
    for (const auto& [product_id, seen] : expected->items()) {
        const double now = shipped.value_or_default(product_id);
        if (!seen.is_number() || !(std::fabs(seen.get<double>() - now) <= kShippedTolerance))
            throw cloud_commands::fail(kShippedElsewhere);
    }
}

// The planner would read "2" as 2; a command must carry real numbers.
void order_ship_check_quantities(const json& payload) {
    const auto lines = payload.find("lines");
    if (lines == payload.end() || !lines->is_array()) return;
    for (const json& line : *lines) {
        const auto quantity = line.is_object() ? line.find("quantity") : line.end();
        if (!line.is_object() || quantity == line.end() || !quantity->is_number() ||
            !std::isfinite(quantity->get<double>()) || !(quantity->get<double>() > 0))
            throw cloud_commands::fail(kQuantityAboveZero);
    }
}

json order_ship_numbering(store::Store& store) {
    const json settings = stock::settings_document(store);
    const auto section = settings.find("numbering");
    json prefix = "SHP";
    json digits = nullptr;
    if (section != settings.end() && section->is_object()) {
        if (const auto found = section->find("shipmentPrefix"); found != section->end() && !found->is_null())
            prefix = *found;
        if (const auto found = section->find("minDigits"); found != section->end()) digits = *found;
    }
    return {{"numbering", {{"shipmentPrefix", std::move(prefix)}, {"minDigits", std::move(digits)}}}};
}

}  // namespace

json execute_order_ship(store::Store& store, std::string_view actor_id, std::string_view device_id,
                        std::string_view request_id, const json& payload, const json& context) {
    if (auto earlier = replay(store, request_id)) return std::move(*earlier);
    require_stock_permission(store, kOrderShipCommand, actor_id);

    const std::string order_id = text_of(payload, "salesOrderId");
    const auto order = live_owned_row(store.entity("sales_orders").by_id(order_id), store.company_id());
    if (!order) throw cloud_commands::fail(kOrderGone);
    if (text_of(*order, "status") == "cancelled") throw cloud_commands::fail(kOrderCancelled);

    const json order_record = order_ship_order_record(store, order_id);
    const std::vector<json> products = order_ship_products(store);
    const std::vector<json> movements = order_ship_movements(store);
    const std::vector<json> existing = shipments(store);
    const json request = payload.is_object() ? payload : json::object();
    order_ship_check_expected(request, order_id, existing);
    order_ship_check_quantities(request);
    const auto rows = orvik_core::sales::build_shipment_rows(order_record, products, existing, movements);

    const std::string now = operation_time();
    const std::string shipment_id = "cloud-ship-" + std::string(request_id);
    json request_copy = request;
    const std::string shipped_at = text_of(request, "shippedAt");
    request_copy["shippedAt"] = orvik_core::text::trim_white_space(shipped_at).empty() ? now : shipped_at;
    // Line ids by position; the planner keeps the ids of the lines it plans.
    std::vector<std::string> line_ids;
    const auto requested = request.find("lines");
    const std::size_t line_count = requested != request.end() && requested->is_array() ? requested->size() : 0;
    for (std::size_t i = 1; i <= line_count; ++i) line_ids.push_back(shipment_id + "-" + std::to_string(i));

    auto record = orvik_core::sales::build_shipment_record(store.company_id(), request_copy, line_ids, now, rows,
                                                           order_ship_numbering(store), shipment_id, existing);
    if (!record) throw cloud_commands::fail(kNothingToShip);
    // Shipped quantities are stored as reals (two is 2.0), whatever the planner's number form.
    for (json& line : (*record)["lines"]) line["quantity"] = line.at("quantity").get<double>();

    const json row = save(store, stored(*record));
    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return sales_receipt(store, kOrderShipCommand, call, json::array({write_entry(kShipmentsTable, std::nullopt, row)}),
                         now);
}

}  // namespace orvik_store::operation_receipts::shipments
