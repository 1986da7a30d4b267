#include "orvik_store/operation_receipts/order_fulfilment.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/sales/sales_order_fulfillment.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;
namespace sales = orvik_core::sales;

namespace {

constexpr const char* kFulfilCommand = "order.fulfill";
constexpr const char* kFulfilOrderGone = "This sales order is no longer available.";
constexpr const char* kFulfilCancelled = "A cancelled order cannot be fulfilled.";
constexpr const char* kFulfilPickedElsewhere =
    "This order was picked elsewhere meanwhile. Review it again before fulfilling.";
constexpr const char* kFulfilBadPick = "Enter a quantity above zero for every pick.";
constexpr const char* kFulfilNothing = "None of those quantities can be picked right now.";

// The live rows the fulfilment rules read, once per command.
struct FulfilRows {
    std::vector<json> lines;
    std::vector<json> products;
    std::vector<json> locations;
    std::vector<json> movements;
};

std::optional<std::string> fulfil_optional_text(const json& row, const char* key) {
    const auto found = row.find(key);
    if (found == row.end() || !found->is_string()) return std::nullopt;
    return found->get<std::string>();
}

// A line counts in base units: packs of "unit_factor" each.
double fulfil_line_quantity(const json& line) {
    const double quantity = sales::quantity_of(line.contains("quantity") ? line.at("quantity") : json(nullptr));
    const auto factor = line.find("unit_factor");
    if (factor != line.end() && factor->is_number()) {
        const double f = factor->get<double>();
        if (f > 0 && f != 1) return f * quantity;
    }
    return quantity;
}

sales::FulfillmentSalesOrder fulfil_order(const std::string& order_id, const json& order, const FulfilRows& rows) {
    sales::FulfillmentSalesOrder out{order_id, {}, text_of(order, "status")};
    for (const json& line : rows.lines) {
        auto source = fulfil_optional_text(line, "source_location_id");
        if (source && source->empty()) source.reset();
        out.lines.push_back({text_of(line, "id"), text_of(line, "product_id"), fulfil_line_quantity(line),
                             fulfil_optional_text(line, "sku"), std::move(source)});
    }
    return out;
}

std::vector<sales::FulfillmentProduct> fulfil_products(const FulfilRows& rows) {
    std::vector<sales::FulfillmentProduct> out;
    out.reserve(rows.products.size());
    for (const json& row : rows.products) {
        const auto type = fulfil_optional_text(row, "type");
        out.push_back(
            {text_of(row, "id"), text_of(row, "name"), text_of(row, "sku"), type.value_or("stock"), std::nullopt});
    }
    return out;
}

std::vector<sales::FulfillmentLocation> fulfil_locations(const FulfilRows& rows) {
    std::vector<sales::FulfillmentLocation> out;
    out.reserve(rows.locations.size());
    for (const json& row : rows.locations) out.push_back({text_of(row, "id"), text_of(row, "name")});
    return out;
}

std::vector<sales::FulfillmentStockMovement> fulfil_movements(const FulfilRows& rows) {
    std::vector<sales::FulfillmentStockMovement> out;
    out.reserve(rows.movements.size());
    for (const json& row : rows.movements)
        out.push_back({text_of(row, "location_id"), text_of(row, "product_id"), sales::quantity_of(copied(row, "qty")),
                       text_of(row, "type"), fulfil_optional_text(row, "related_document_id"), text_of(row, "note")});
    return out;
}

// What the sender saw picked must still be what the movements say.
void fulfil_check_expected(const json& payload, const sales::QuantityMap& fulfilled) {
    const auto expected = payload.find("expectedFulfilled");
    if (expected == payload.end() || !expected->is_object()) return;
    for (const auto& [product_id, seen] : expected->items()) {
        if (!seen.is_number() || !(std::fabs(seen.get<double>() - fulfilled.value_or_zero(product_id)) <= 1e-9))
            throw cloud_commands::fail(kFulfilPickedElsewhere);
    }
}

// The picks by product, in first-seen order; a later pick of a product
// replaces the earlier one. One bad quantity refuses the whole command.
sales::FulfillmentRequests fulfil_requests(const json& payload, const std::string& location_id,
                                           const FulfilRows& rows) {
    sales::FulfillmentRequests requests;
    const auto lines = payload.find("lines");
    if (lines == payload.end() || !lines->is_array()) return requests;
    std::optional<std::string> location_name;
    if (!location_id.empty()) {
        const json* location = row_by_id(rows.locations, location_id);
        location_name = location ? text_of(*location, "name") : "";
    }
    for (const json& element : *lines) {
        const auto quantity = element.is_object() ? element.find("quantity") : element.end();
        if (!element.is_object() || quantity == element.end() || !quantity->is_number() ||
            !std::isfinite(quantity->get<double>()) || !(quantity->get<double>() > 0))
            throw cloud_commands::fail(kFulfilBadPick);
        const std::string product_id = text_of(element, "productId");
        sales::FulfillmentRequest request;
        request.quantity = quantity->get<double>();
        if (!location_id.empty()) {
            double on_hand = 0;
            for (const json& m : rows.movements)
                if (text_of(m, "product_id") == product_id && text_of(m, "location_id") == location_id)
                    on_hand += number_of(m, "qty");
            request.location_id = location_id;
            request.location_name = location_name;
            request.available = on_hand;
        }
        bool replaced = false;
        for (auto& [product, earlier] : requests) {
            if (product != product_id) continue;
            earlier = request;
            replaced = true;
        }
        if (!replaced) requests.emplace_back(product_id, request);
    }
    return requests;
}

bool fulfil_location_active(const FulfilRows& rows, const std::string& location_id) {
    for (const json& row : rows.locations) {
        if (text_of(row, "id") != location_id || !is_live(row)) continue;
        const auto active = row.find("is_active");
        if (active != row.end() && active->is_boolean() && active->get<bool>()) return true;
    }
    return false;
}

bool fulfil_negative_stock_allowed(store::Store& store) {
    const json settings = stock::settings_document(store);
    const json::json_pointer pointer("/inventory/allowNegativeStock");
    return !(settings.is_object() && settings.contains(pointer) && settings.at(pointer) == json(false));
}

}  // namespace

json execute_order_fulfill(store::Store& store, std::string_view actor_id, std::string_view device_id,
                           std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    require_stock_permission(store, kFulfilCommand, actor_id);

    const std::string order_id = text_of(payload, "salesOrderId");
    const auto order = live_owned_row(store.entity("sales_orders").by_id(order_id), store.company_id());
    if (!order) throw cloud_commands::fail(kFulfilOrderGone);
    if (text_of(*order, "status") == "cancelled") throw cloud_commands::fail(kFulfilCancelled);

    FulfilRows rows;
    for (json& line : store.entity("sales_order_lines").all())
        if (text_of(line, "sales_order_id") == order_id) rows.lines.push_back(std::move(line));
    rows.products = store.entity("products").all();
    rows.locations = store.entity("locations").all();
    rows.movements = store.entity(kMovementsTable).all();
    const auto order_record = fulfil_order(order_id, *order, rows);
    const auto movements = fulfil_movements(rows);

    fulfil_check_expected(payload, sales::fulfilled_quantity_by_product(order_id, movements));
    const auto fulfilment_rows = sales::build_fulfillment_rows(fulfil_locations(rows), order_record,
                                                               fulfil_products(rows), std::nullopt, movements);

    const std::string location_id = text_of(payload, "locationId");
    if (!location_id.empty() && !fulfil_location_active(rows, location_id))
        throw cloud_commands::fail(kSelectActiveLocation);
    const auto requests = fulfil_requests(payload, location_id, rows);

    const auto plan = sales::plan_fulfillment(fulfil_negative_stock_allowed(store), requests, fulfilment_rows);
    if (plan.empty()) throw cloud_commands::fail(kFulfilNothing);

    const StockMoment moment = stock_moment(store, actor_id);
    const std::string note = "Fulfilled " + text_of(*order, "number");
    json entries = json::array();
    int n = 0;
    for (const auto& line : plan) {
        const json* product = row_by_id(rows.products, line.product_id);
        json row = {{"id", "cloud-fulfill-" + std::string(request_id) + "-" + std::to_string(++n)},
                    {"product_id", line.product_id},
                    {"product", product ? copied(*product, "name") : json(nullptr)},
                    {"type", "sale"},
                    {"qty", -line.quantity},
                    {"location_id", line.location_id},
                    {"location", line.location_name},
                    {"related_document_id", order_id},
                    {"related_document_type", "sales_order"},
                    {"unit_cost", product && product->contains("unit_cost") ? product->at("unit_cost") : json(0)},
                    {"note", note}};
        entries.push_back(write_movement(store, moment, actor_id, std::move(row), line.location_id));
    }
    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return finish_stock_operation(store, kFulfilCommand, call, std::move(entries), moment);
}

}  // namespace orvik_store::operation_receipts
