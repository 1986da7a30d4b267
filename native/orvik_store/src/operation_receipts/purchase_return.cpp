#include "orvik_store/operation_receipts/purchase_return.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/purchasing/purchase_landed_cost.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/stock/movement_author.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/stock/replenishment_settings.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kPurchaseReturnNoPermission = "Inventory permission is required to return goods.";
constexpr const char* kPurchaseReturnBadOrder = "Goods cannot be returned against this purchase order.";
constexpr const char* kPurchaseReturnBadLocation = "Select an active location.";
constexpr const char* kPurchaseReturnNoSeen = "The received quantities the form saw are required.";
constexpr const char* kPurchaseReturnStale =
    "Someone else received or returned against this order. Refresh and try again.";
constexpr const char* kPurchaseReturnNoLine = "The requested line is unavailable.";
constexpr const char* kPurchaseReturnNothing = "None of those quantities can go back to the supplier.";

const json& purchase_return_member(const json& row, const char* key) {
    static const json missing;
    if (!row.is_object()) return missing;
    const auto found = row.find(key);
    return found == row.end() ? missing : *found;
}

// What a return reads once, before it plans: the order's live lines and the
// company's live products and movements (this request's own movements are
// kept apart as planned base units).
struct PurchaseReturnRows {
    std::string order_id;
    std::string location_id;
    std::vector<json> lines;
    std::vector<json> products;
    std::vector<json> movements;
};

std::vector<json> purchase_return_order_lines(store::Store& store, const std::string& order_id) {
    std::vector<json> lines;
    for (auto& line : store.entity("purchase_order_lines").all())
        if (text_of(line, "purchase_order_id") == order_id && is_live(line)) lines.push_back(std::move(line));
    return lines;
}

// Every line the sender showed must still have the received quantity it saw.
void purchase_return_check_seen(const json& payload, const std::vector<json>& lines) {
    const json& seen = purchase_return_member(payload, "expectedReceived");
    if (!seen.is_object()) throw cloud_commands::fail(kPurchaseReturnNoSeen);
    for (const auto& line : lines) {
        const auto found = seen.find(text_of(line, "id"));
        if (found == seen.end()) continue;
        if (!found->is_number() || found->get<double>() != number_of(line, "received_quantity"))
            throw cloud_commands::fail(kPurchaseReturnStale);
    }
}

orvik_core::purchasing::PurchaseCostLine purchase_return_cost_line(const json& line) {
    return orvik_core::purchasing::PurchaseCostLine::from(text_of(line, "id"), std::nullopt,
                                                          purchase_return_member(line, "quantity"),
                                                          purchase_return_member(line, "unit_price"), json(nullptr));
}

std::string purchase_return_note(const json& payload, const json& order) {
    const json& note = purchase_return_member(payload, "note");
    if (note.is_string()) {
        std::string trimmed = orvik_core::text::trim_white_space(note.get_ref<const std::string&>());
        if (!trimmed.empty()) return trimmed;
    }
    return "Returned " + text_of(order, "number");
}

std::string purchase_return_prefix(store::Store& store) {
    const json settings = stock::settings_document(store);
    const json& numbering = purchase_return_member(settings, "numbering");
    const json& prefix = purchase_return_member(numbering, "stockMovementPrefix");
    if (prefix.is_string()) {
        std::string trimmed = orvik_core::text::trim_white_space(prefix.get_ref<const std::string&>());
        if (!trimmed.empty()) return trimmed;
    }
    return "M";
}

bool purchase_return_stocked(const json& product) {
    const std::string type = text_of(product, "type");
    return type != "non_stocked" && type != "service";
}

double purchase_return_on_hand(const PurchaseReturnRows& rows, const std::string& product_id) {
    double on_hand = 0;
    for (const auto& movement : rows.movements)
        if (is_live(movement) && text_of(movement, "product_id") == product_id &&
            text_of(movement, "location_id") == rows.location_id)
            on_hand += number_of(movement, "qty");
    return on_hand;
}

std::string purchase_return_left_text(double returnable) {
    return "Only " + orvik_core::text::js_number_to_string(orvik_core::money::round_half_away(returnable, 4)) +
           " of this line is left to return. Refresh and try again.";
}

// The lines that will move stock, in request order. Each is held to what it
// received less what went back before, and to the stock the location has
// left after the lines planned ahead of it.
std::vector<PurchaseReturnEntry> purchase_return_plan(const json& payload, const PurchaseReturnRows& rows) {
    std::vector<PurchaseReturnEntry> plan;
    std::map<std::string, double> planned_base;  // product id -> base units planned in this request
    const json& requested_lines = purchase_return_member(payload, "lines");
    if (!requested_lines.is_array()) return plan;
    for (const auto& element : requested_lines) {
        const json& line_id = purchase_return_member(element, "lineId");
        const json* line = line_id.is_string() ? row_by_id(rows.lines, line_id.get<std::string>()) : nullptr;
        if (line == nullptr || line_already_requested(plan, text_of(*line, "id")))
            throw cloud_commands::fail(kPurchaseReturnNoLine);
        const double requested = number_of(element, "quantity");
        const double received = number_of(*line, "received_quantity");
        const double factor = line_factor(*line);
        const std::string product_id = text_of(*line, "product_id");
        const json* product = row_by_id(rows.products, product_id);
        if (product == nullptr) continue;
        if (!(requested > 0) || !(received > 0) || !purchase_return_stocked(*product)) continue;

        const double returned = returned_quantity(rows.movements, rows.order_id, text_of(*line, "id"));
        const double returnable = std::max(0.0, received - returned / factor);
        if (requested > returnable + 1e-9) throw cloud_commands::fail(purchase_return_left_text(returnable));

        double available = (purchase_return_on_hand(rows, product_id) - planned_base[product_id]) / factor;
        if (!std::isfinite(available) || available < 0) available = 0;
        const double quantity =
            std::max(0.0, std::min({requested, std::isinf(returnable) ? 0.0 : returnable, available}));
        if (!(quantity > 0)) continue;
        planned_base[product_id] += factor * quantity;
        plan.push_back(PurchaseReturnEntry{line, product, quantity, factor});
    }
    return plan;
}

}  // namespace

json execute_purchase_return(store::Store& store, std::string_view actor_id, std::string_view device_id,
                             std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    if (!stock::allowed(store, actor_id, "inventory.write")) throw cloud_commands::fail(kPurchaseReturnNoPermission);

    PurchaseReturnRows rows;
    rows.order_id = text_of(payload, "purchaseOrderId");
    rows.location_id = text_of(payload, "locationId");
    const auto order = returnable_purchase_order(store.entity("purchase_orders").by_id(rows.order_id));
    if (!order) throw cloud_commands::fail(kPurchaseReturnBadOrder);
    const auto location = active_location(store.entity("locations").by_id(rows.location_id));
    if (!location) throw cloud_commands::fail(kPurchaseReturnBadLocation);
    rows.lines = purchase_return_order_lines(store, rows.order_id);
    purchase_return_check_seen(payload, rows.lines);
    rows.products = store.entity("products").all();
    rows.movements = store.entity("stock_movements").all();

    std::vector<orvik_core::purchasing::PurchaseCostLine> cost_lines;
    for (const auto& line : rows.lines) cost_lines.push_back(purchase_return_cost_line(line));
    const double freight = orvik_core::text::js_to_number(purchase_return_member(*order, "freight"), 0);
    const double tax = orvik_core::text::js_to_number(purchase_return_member(*order, "tax"), 0);
    const std::string note = purchase_return_note(payload, *order);
    const std::string prefix = purchase_return_prefix(store);
    const std::string now = operation_time();
    const std::string date = local_document_date(now);

    const auto plan = purchase_return_plan(payload, rows);
    json entries = json::array();
    auto movements = store.entity("stock_movements");
    for (const auto& entry : plan) {
        const std::string line_id = text_of(*entry.line, "id");
        const double landed = orvik_core::purchasing::purchase_line_landed_unit_cost(
            cost_lines, purchase_return_cost_line(*entry.line), freight, tax);
        json movement = {
            {"id", "cloud-unstock-" + std::string(request_id) + "-" + line_id},
            {"company_id", store.company_id()},
            {"created_at", now},
            {"updated_at", now},
            {"version", 1},
            {"number", stock::next_location_number(store, "stock_movements", prefix, rows.location_id)},
            {"date", date},
            {"product_id", text_of(*entry.line, "product_id")},
            {"product", purchase_return_member(*entry.product, "name")},
            {"type", "purchase_unstock"},
            {"qty", -(entry.factor * entry.quantity)},
            {"location_id", rows.location_id},
            {"location", purchase_return_member(*location, "name")},
            {"related_document_id", rows.order_id},
            {"related_document_line_id", line_id},
            {"related_document_type", "purchase_order"},
            {"unit_cost", landed / entry.factor},
            {"note", note},
        };
        stock::stamp_user(store, movement, actor_id);
        movements.save(movement);
        entries.push_back(
            write_entry("stock_movements", std::nullopt,
                        read_back(store, "stock_movements", movement["id"].get<std::string>(), kMovementNotSaved)));
    }
    if (entries.empty()) throw cloud_commands::fail(kPurchaseReturnNothing);
    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return sales_receipt(store, kPurchaseReturnCommand, call, std::move(entries), now);
}

}  // namespace orvik_store::operation_receipts
