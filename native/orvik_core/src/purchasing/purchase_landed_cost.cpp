#include "orvik_core/purchasing/purchase_landed_cost.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::purchasing {

namespace {

NormalizedPurchaseLine cost_line(const PurchaseCostLine& line) {
    const auto total =
        calculate_discounted_line_total(line.discount_type, line.discount, line.quantity * line.unit_cost);
    return NormalizedPurchaseLine{line.line_id, line.quantity, line.unit_cost, total.amount};
}

}  // namespace

PurchaseCostLine PurchaseCostLine::from(std::string line_id, std::optional<std::string> discount_type,
                                        const nlohmann::json& quantity, const nlohmann::json& unit_cost,
                                        const nlohmann::json& discount) {
    return PurchaseCostLine{std::move(line_id), std::move(discount_type), text::js_to_number(quantity, 0),
                            text::js_to_number(unit_cost, 0), text::js_to_number(discount, 0)};
}

DiscountedTotal calculate_discounted_line_total(const std::optional<std::string>& discount_type, double discount,
                                                double gross_amount) {
    const double gross = gross_amount > 0 ? gross_amount : 0.0;
    const double off = discount > 0 ? discount : 0.0;
    double net = gross;
    if (discount_type && *discount_type == "amount") {
        net = gross - off;
        if (!(net > 0)) net = 0;
    } else if (discount_type && *discount_type == "percent") {
        net = gross * (1 - std::min(off, 100.0) / 100);
    }
    const std::int64_t cents = money::saturated_minor_units_after_nudge(net, 2);
    return DiscountedTotal{cents, static_cast<double>(cents) / 100};
}

PurchaseOrderTotals calculate_purchase_order_totals(const std::vector<PurchaseCostLine>& lines, double freight,
                                                    double tax) {
    PurchaseOrderTotals totals;
    for (const auto& line : lines) {
        totals.lines.push_back(cost_line(line));
        totals.subtotal += totals.lines.back().line_total;
    }
    totals.tax = tax;
    totals.freight = freight;
    totals.total = tax + totals.subtotal + freight;
    return totals;
}

double purchase_line_landed_unit_cost(const std::vector<PurchaseCostLine>& order_lines, const PurchaseCostLine& line,
                                      double freight_amount, double /*tax: no effect*/) {
    const PurchaseOrderTotals totals = calculate_purchase_order_totals(order_lines, 0, 0);
    NormalizedPurchaseLine priced = cost_line(line);
    for (const auto& costed : totals.lines) {
        if (costed.line_id == line.line_id) {
            priced = costed;
            break;
        }
    }
    const double freight = freight_amount < 0 ? 0.0 : freight_amount;
    const double qty = priced.quantity < 0 ? 0.0 : priced.quantity;
    if (freight == 0 || qty == 0) return priced.unit_cost;
    double share = 0;
    if (totals.subtotal > 0) {
        share = freight * priced.line_total / totals.subtotal;
    } else if (!order_lines.empty()) {
        double quantities = 0;
        for (const auto& l : order_lines) quantities += l.quantity < 0 ? 0.0 : l.quantity;
        share = quantities > 0 ? freight * qty / quantities : freight / static_cast<double>(order_lines.size());
    }
    return static_cast<double>(money::saturated_minor_units_after_nudge(priced.unit_cost + share / qty, 2)) / 100;
}

}  // namespace orvik_core::purchasing
