#include "orvik_core/restaurant/order_totals.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::restaurant {

namespace {

double order_totals_fee(double fee) { return std::isfinite(fee) && fee > 0 ? fee : 0.0; }

double order_totals_figure(const nlohmann::json& value) { return std::max(text::js_to_number(value, 0), 0.0); }

}  // namespace

RestaurantOrderLine RestaurantOrderLine::normalized(double quantity_value, double unit_price_value,
                                                    double cancelled_value, double sent_value,
                                                    double line_total_value) const {
    RestaurantOrderLine out = *this;
    out.quantity = quantity_value;
    out.unit_price = unit_price_value;
    out.cancelled_quantity = cancelled_value;
    out.sent_quantity = sent_value;
    out.line_total = line_total_value;
    return out;
}

DeliveryFeeTotals delivery_fee_totals(const TaxSettings& settings, bool taxed, double fee) {
    const double amount = order_totals_fee(fee);
    if (taxed && amount > 0) {
        const ConfiguredSaleTotals run = calculate_configured_sale_totals(settings, amount, 0);
        if (run.tax_amount > 0) return {true, run.order_subtotal, run.tax_amount, run.total};
    }
    return {false, amount, 0, amount};
}

RestaurantOrderTotals calculate_restaurant_order_totals(std::span<const RestaurantOrderLine> lines,
                                                        const std::optional<TaxSettings>& settings,
                                                        bool delivery_fee_taxed, double delivery_fee, double discount) {
    const TaxSettings tax = settings.value_or(TaxSettings{});
    RestaurantOrderTotals out;
    double items = 0;
    for (const auto& line : lines) {
        const double quantity = order_totals_figure(line.quantity);
        const double cancelled = std::min(order_totals_figure(line.cancelled_quantity), quantity);
        const double sent = std::min(order_totals_figure(line.sent_quantity), quantity);
        const double price = order_totals_figure(line.unit_price);
        // Line totals are plain cents whatever the tax rounding: the bill
        // shows them before any tax rule applies.
        const double total = money::round_half_away_after_nudge((quantity - cancelled) * price, 2);
        out.lines.push_back(line.normalized(quantity, price, cancelled, sent, total));
        items += total;
    }

    const ConfiguredSaleTotals goods = calculate_configured_sale_totals(tax, items, discount);
    const DeliveryFeeTotals fee = delivery_fee_totals(tax, delivery_fee_taxed, delivery_fee);
    out.delivery_fee = order_totals_fee(delivery_fee);
    out.delivery_fee_taxed = fee.taxed;
    out.delivery_fee_tax = fee.tax;
    out.delivery_fee_net = fee.net;
    out.discount = goods.discount_amount;
    out.subtotal = goods.order_subtotal;
    if (fee.taxed) {
        out.tax = round_by_setting(goods.tax_amount + fee.tax, tax.rounding);
        out.total = round_by_setting(goods.total + fee.total, tax.rounding);
    } else {
        out.tax = goods.tax_amount;
        out.total = goods.total + out.delivery_fee;
    }
    return out;
}

}  // namespace orvik_core::restaurant
