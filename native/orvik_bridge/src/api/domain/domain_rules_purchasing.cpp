// Purchase order figures: discounted line totals, order totals, landed unit
// costs, the unpaid balance and receipt plans.

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "api/domain/domain_rules_reading.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/purchasing/purchase_landed_cost.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace purchasing = orvik_core::purchasing;
namespace stock = orvik_core::stock;

namespace {

double purchase_figure(const json& value) { return orvik_core::text::js_to_number(value, 0); }

purchasing::PurchaseCostLine purchase_cost_line(const Record& r) {
    auto id = r.text("id");
    auto discount_type = r.optional_text("discount_type");
    return purchasing::PurchaseCostLine::from(std::move(id), std::move(discount_type), r.value("quantity"),
                                              r.value("unit_cost"), r.value("discount_value"));
}

std::vector<purchasing::PurchaseCostLine> cost_lines(const std::string& text) {
    return parse_list(text, "lines", purchase_cost_line);
}

}  // namespace

double domain_calculate_discounted_line_total(const std::string& amount,
                                              const std::optional<std::string>& discount_type,
                                              const std::string& discount_value) {
    const double gross = purchase_figure(loose_value(amount, "amount"));
    const double discount = purchase_figure(loose_value(discount_value, "discount value"));
    return purchasing::calculate_discounted_line_total(discount_type, discount, gross).amount;
}

std::string domain_calculate_purchase_order_totals(const std::string& lines, const std::string& freight,
                                                   const std::string& tax) {
    const auto line_list = cost_lines(lines);
    const double freight_amount = purchase_figure(loose_value(freight, "freight"));
    const double tax_amount = purchase_figure(loose_value(tax, "tax"));
    const auto totals = purchasing::calculate_purchase_order_totals(line_list, freight_amount, tax_amount);
    json costed = json::array();
    for (const auto& line : totals.lines)
        costed.push_back({{"id", line.line_id},
                          {"quantity", line.quantity},
                          {"unit_cost", line.unit_cost},
                          {"line_total", line.line_total}});
    return write({{"lines", std::move(costed)},
                  {"subtotal", totals.subtotal},
                  {"tax", totals.tax},
                  {"freight", totals.freight},
                  {"total", totals.total}});
}

double domain_purchase_line_landed_unit_cost(const std::string& lines, const std::string& line,
                                             const std::string& freight, const std::string& tax) {
    const auto line_list = cost_lines(lines);
    const auto priced = parse_object(line, "line", purchase_cost_line);
    const double freight_amount = purchase_figure(loose_value(freight, "freight"));
    const double tax_amount = purchase_figure(loose_value(tax, "tax"));
    return purchasing::purchase_line_landed_unit_cost(line_list, priced, freight_amount, tax_amount);
}

double domain_purchase_order_payment_balance(const std::string& header) {
    return parse_object(header, "header", [](const Record& r) {
        const auto status = r.text("status");
        const double total = r.number("total");
        const double paid = r.number("paid");
        const double unpaid = total - paid;
        return status == "cancelled" || !(unpaid > 0) ? 0.0 : unpaid;
    });
}

double domain_returnable_purchase_quantity(double held, double on_hand) {
    const double a = std::isfinite(held) ? held : 0.0;
    const double b = std::isfinite(on_hand) ? on_hand : 0.0;
    return std::max(std::min(a, b), 0.0);
}

std::string domain_plan_purchase_receipt(const std::string& lines, const std::optional<std::string>& requested) {
    const auto order_lines = parse_list(lines, "lines", [](const Record& r) {
        stock::ReceiptOrderLine line;
        line.line_id = r.text("id");
        line.product_id = r.text("product_id");
        line.ordered = purchase_figure(r.value("ordered"));
        line.received = purchase_figure(r.value("received"));
        return line;
    });
    std::optional<std::vector<stock::RequestedReceiptLine>> wanted;
    if (requested)
        wanted = parse_list(*requested, "requested", [](const Record& r) {
            stock::RequestedReceiptLine line;
            line.line_id = r.text("line_id");
            line.qty = r.number("quantity");
            return line;
        });
    json out = json::array();
    for (const auto& plan : stock::plan_purchase_receipt(order_lines, wanted))
        out.push_back({{"line_id", plan.line_id}, {"product_id", plan.product_id}, {"qty", plan.qty}});
    return write(out);
}

}  // namespace orvik_bridge::api::domain
