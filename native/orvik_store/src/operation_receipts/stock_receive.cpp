#include "orvik_store/operation_receipts/stock_receive.hpp"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvik_common/time/time_text.hpp"
#include "orvik_core/purchasing/purchase_landed_cost.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kReceiveCommand = "stock.receive";
constexpr const char* kReceiveLinesTable = "purchase_order_lines";
constexpr const char* kReceiveOrderGone = "This purchase order cannot be received.";
constexpr const char* kReceiveBadDate = "Enter a valid receiving date.";
constexpr const char* kReceiveNoExpected = "The received quantities the form saw are required.";
constexpr const char* kReceiveStale = "Someone else received against this order. Refresh and try again.";
constexpr const char* kReceiveNothing = "Nothing is outstanding to receive on this order.";

// Lines are figures typed on a form: read them the way the form's preview does.
double receive_figure(const json& row, const char* key) { return orvik_core::text::js_to_number(copied(row, key), 0); }

std::int64_t receive_line_number(const json& line) {
    const auto found = line.find("line_number");
    if (found == line.end() || !found->is_number_integer()) return 0;
    return found->is_number_unsigned() ? static_cast<std::int64_t>(found->get<std::uint64_t>())
                                       : found->get<std::int64_t>();
}

// The order's live lines, by line number; equal numbers keep insertion order.
std::vector<json> receive_order_lines(store::Store& store, const std::string& order_id) {
    std::vector<json> lines;
    for (json& line : store.entity(kReceiveLinesTable).all())
        if (text_of(line, "purchase_order_id") == order_id && is_live(line)) lines.push_back(std::move(line));
    std::stable_sort(lines.begin(), lines.end(),
                     [](const json& a, const json& b) { return receive_line_number(a) < receive_line_number(b); });
    return lines;
}

// Refuses when another receipt landed since the sender's form was filled.
void receive_check_expected(const json& payload, const std::vector<json>& lines) {
    const auto expected = payload.find("expectedReceived");
    if (expected == payload.end() || !expected->is_object()) throw cloud_commands::fail(kReceiveNoExpected);
    for (const json& line : lines) {
        const auto seen = expected->find(text_of(line, "id"));
        if (seen == expected->end()) continue;
        if (!seen->is_number() || seen->get<double>() != number_of(line, "received_quantity"))
            throw cloud_commands::fail(kReceiveStale);
    }
}

std::optional<std::vector<orvik_core::stock::RequestedReceiptLine>> receive_requested(const json& payload) {
    const auto lines = payload.find("lines");
    if (lines == payload.end() || !lines->is_array()) return std::nullopt;
    std::vector<orvik_core::stock::RequestedReceiptLine> requested;
    for (const json& element : *lines)
        requested.push_back({text_of(element, "lineId"), number_of(element, "quantity")});
    return requested;
}

orvik_core::purchasing::PurchaseCostLine receive_cost_line(const json& line) {
    return orvik_core::purchasing::PurchaseCostLine::from(text_of(line, "id"), std::nullopt, copied(line, "quantity"),
                                                          copied(line, "unit_price"), nullptr);
}

}  // namespace

json execute_stock_receive(store::Store& store, std::string_view actor_id, std::string_view device_id,
                           std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    require_stock_permission(store, kReceiveCommand, actor_id);

    const std::string order_id = text_of(payload, "purchaseOrderId");
    const auto order = live_row(store.entity("purchase_orders").by_id(order_id));
    if (!order || text_of(*order, "status") == "cancelled") throw cloud_commands::fail(kReceiveOrderGone);
    const std::string location_id = text_of(payload, "locationId");
    const json location = require_active_location(store, location_id);
    const std::string date = text_of(payload, "date");
    if (!orvik_common::time::parse_date(date)) throw cloud_commands::fail(kReceiveBadDate);

    const std::vector<json> lines = receive_order_lines(store, order_id);
    receive_check_expected(payload, lines);

    std::set<std::string> live_products;
    for (const json& product : store.entity("products").all()) live_products.insert(text_of(product, "id"));
    std::vector<orvik_core::stock::ReceiptOrderLine> order_lines;
    std::vector<orvik_core::purchasing::PurchaseCostLine> cost_lines;
    for (const json& line : lines) {
        // A line of a deleted product is never received, yet it keeps its share of the freight.
        cost_lines.push_back(receive_cost_line(line));
        if (!live_products.contains(text_of(line, "product_id"))) continue;
        order_lines.push_back({text_of(line, "id"), text_of(line, "product_id"), receive_figure(line, "quantity"),
                               receive_figure(line, "received_quantity")});
    }
    const auto plan = orvik_core::stock::plan_purchase_receipt(order_lines, receive_requested(payload));
    if (plan.empty()) throw cloud_commands::fail(kReceiveNothing);

    const StockMoment moment = stock_moment(store, actor_id);
    std::string note = orvik_core::text::trim_white_space(text_of(payload, "note"));
    if (note.empty()) note = "Received " + text_of(*order, "number");
    const double freight = receive_figure(*order, "freight");
    const double tax = receive_figure(*order, "tax");

    json entries = json::array();
    for (const auto& planned : plan) {
        const json& line = *row_by_id(lines, planned.line_id);
        const auto product = store.entity("products").by_id(planned.product_id);
        const double landed =
            orvik_core::purchasing::purchase_line_landed_unit_cost(cost_lines, receive_cost_line(line), freight, tax);
        const double factor = line_factor(line);
        json movement = {{"id", "cloud-receive-" + std::string(request_id) + "-" + planned.line_id},
                         {"date", date},
                         {"product_id", planned.product_id},
                         {"product", product ? copied(*product, "name") : json(nullptr)},
                         {"type", "receipt"},
                         {"qty", planned.qty * factor},
                         {"location_id", location_id},
                         {"location", copied(location, "name")},
                         {"related_document_id", order_id},
                         {"related_document_type", "purchase_order"},
                         {"unit_cost", landed / factor},
                         {"note", note}};
        entries.push_back(write_movement(store, moment, actor_id, std::move(movement), location_id));

        json received = line;
        received["received_quantity"] =
            std::min(number_of(line, "quantity"), number_of(line, "received_quantity") + planned.qty);
        received["updated_at"] = moment.now;
        received["version"] = next_version(line);
        store.transaction([&](store::Store& s) { s.entity(kReceiveLinesTable).save(received); });
        entries.push_back(write_entry(kReceiveLinesTable, line,
                                      read_back(store, kReceiveLinesTable, planned.line_id, kLineNotSaved)));
    }
    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return finish_stock_operation(store, kReceiveCommand, call, std::move(entries), moment);
}

}  // namespace orvik_store::operation_receipts
