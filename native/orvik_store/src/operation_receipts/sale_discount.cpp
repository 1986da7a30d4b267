#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "operation_receipts/order_invoice_steps.hpp"
#include "orvik_core/purchasing/purchase_landed_cost.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/order_changes.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

std::vector<json> discount_order_lines(store::Store& store, const std::string& order_id) {
    std::vector<json> lines;
    for (auto& line : store.entity("sales_order_lines").all())
        if (is_live(line) && line.contains("sales_order_id") && line["sales_order_id"].is_string() &&
            line["sales_order_id"].get<std::string>() == order_id)
            lines.push_back(std::move(line));
    return lines;
}

// A missing or non-number value reads as -1, which no discount accepts.
json discount_value_of(const json& request) {
    const auto found = request.is_object() ? request.find("discountValue") : request.end();
    return request.is_object() && found != request.end() && found->is_number() ? *found : json(-1);
}

// Quantity times price carries binary noise (3 x 0.15 is 0.44999999999999996),
// so an amount equal to the value the line shows is compared within 1e-9.
constexpr double kDiscountTolerance = 1e-9;

bool discount_in_range(const std::string& type, double value, double gross) {
    if (type == "amount") return value >= 0 && value <= gross + kDiscountTolerance;
    if (type == "percent") return value >= 0 && value <= 100;
    return false;
}

}  // namespace

json execute_sale_discount(store::Store& store, std::string_view actor_id, std::string_view device_id,
                           std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    if (!stock::allowed(store, actor_id, "sales.priceOverride"))
        throw cloud_commands::fail("Price override permission is required to discount an order.");
    const json order = untouched_order(store, payload, "discount");
    const std::string order_id = text_of(order, "id");
    const std::vector<json> lines = discount_order_lines(store, order_id);

    const auto requests = payload.is_object() ? payload.find("lines") : payload.end();
    if (!payload.is_object() || requests == payload.end() || !requests->is_array() || requests->empty())
        throw cloud_commands::fail("Choose the lines to discount.");

    const std::string now = operation_time();
    json writes = json::array();
    std::map<std::string, double> new_totals;
    for (const auto& request : *requests) {
        // Every request starts from the line as read, so a later request for
        // the same line decides it.
        const json* line = line_by_line_id(lines, request);
        if (!line) throw cloud_commands::fail("A discounted line is not on this order.");
        const double gross = number_of(*line, "quantity") * number_of(*line, "unit_price");
        const std::string type = text_of(request, "discountType");
        const json value = discount_value_of(request);
        if (!discount_in_range(type, value.get<double>(), gross))
            throw cloud_commands::fail("Enter a discount between nothing and the line's full value.");

        json discounted = *line;
        discounted["discount_type"] = type;
        discounted["discount_value"] = value;
        discounted["line_total"] =
            orvik_core::purchasing::calculate_discounted_line_total(type, value.get<double>(), gross).amount;
        discounted["updated_at"] = now;
        discounted["version"] = next_version(*line);
        store.entity("sales_order_lines").save(discounted);
        const std::string line_id = text_of(*line, "id");
        const json saved = read_back(store, "sales_order_lines", line_id, kLineNotSaved);
        new_totals[line_id] = number_of(saved, "line_total");
        writes.push_back(write_entry("sales_order_lines", *line, saved));
    }

    const double subtotal = round_money(repriced_subtotal(lines, new_totals));
    json repriced = order;
    repriced["subtotal"] = subtotal;
    repriced["total"] = round_money(subtotal + number_of(order, "tax") + number_of(order, "freight"));
    repriced["updated_at"] = now;
    repriced["version"] = next_version(order);
    store.entity("sales_orders").save(repriced);
    writes.push_back(
        write_entry("sales_orders", order, read_back(store, "sales_orders", order_id, "The order was not saved.")));

    return sales_receipt(store, "sale.discount",
                         {std::string(actor_id), std::string(device_id), std::string(request_id), &context}, writes,
                         now);
}

}  // namespace orvik_store::operation_receipts
