#include "orvik_core/restaurant/configured_sale_totals.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_core/money/rounding.hpp"

namespace orvik_core::restaurant {

namespace {

double positive_or_zero(double amount) { return std::isfinite(amount) && amount > 0 ? amount : 0.0; }

}  // namespace

double round_by_setting(double amount, std::string_view rounding) {
    const double cents = amount * 100;
    const double nudge = cents > 0 ? 1e-6 : cents < 0 ? -1e-6 : 0.0;
    if (rounding == "down") return std::floor(cents + nudge) / 100 + 0.0;
    if (rounding == "up") return std::ceil(cents - nudge) / 100 + 0.0;
    return money::round_half_away_after_nudge_saturating(amount, 2);
}

ConfiguredSaleTotals calculate_configured_sale_totals(const TaxSettings& settings, double line_subtotal,
                                                      double discount_amount) {
    const auto round = [&](double amount) { return round_by_setting(amount, settings.rounding); };
    ConfiguredSaleTotals out;
    out.line_subtotal = round(positive_or_zero(line_subtotal));
    out.discount_amount = round(std::min(positive_or_zero(discount_amount), out.line_subtotal));
    const double net = round(std::max(out.line_subtotal - out.discount_amount, 0.0));
    out.order_subtotal = net;
    out.total = net;

    const double rate = settings.rate_percent;
    if (!settings.enabled || settings.mode == "disabled" || !std::isfinite(rate) || !(rate > 0)) return out;
    if (settings.mode == "inclusive") {
        out.tax_amount = round(net - net / (1 + rate / 100));
        out.order_subtotal = round(std::max(net - out.tax_amount, 0.0));
        out.tax_included = true;
    } else {
        out.tax_amount = round(rate / 100 * net);
        out.total = round(net + out.tax_amount);
    }
    return out;
}

}  // namespace orvik_core::restaurant
