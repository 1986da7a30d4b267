#include "orvik_core/restaurant/configured_sale_totals.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvik_core::restaurant {

namespace {

double sale_totals_positive_or_zero(double amount) { return std::isfinite(amount) && amount > 0 ? amount : 0.0; }

double sale_totals_saturated_cents(double cents) {
    constexpr double kTop = 9223372036854775807.0;
    constexpr double kBottom = -9223372036854775808.0;
    if (std::isnan(cents)) return 0;
    if (cents >= kTop) return static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (cents <= kBottom) return static_cast<double>(std::numeric_limits<std::int64_t>::min());
    return static_cast<double>(static_cast<std::int64_t>(cents));
}

}  // namespace

double round_by_setting(double amount, std::string_view rounding) {
    const double cents = amount * 100;
    const double nudge = cents > 0 ? 1e-6 : cents < 0 ? -1e-6 : 0.0;
    double whole;
    if (rounding == "down")
        whole = std::floor(cents + nudge);
    else if (rounding == "up")
        whole = std::ceil(cents - nudge);
    else
        whole = std::floor(cents + nudge + 0.5);
    return sale_totals_saturated_cents(whole) / 100;
}

ConfiguredSaleTotals calculate_configured_sale_totals(const TaxSettings& settings, double line_subtotal,
                                                      double discount_amount) {
    const auto round = [&](double amount) { return round_by_setting(amount, settings.rounding); };
    ConfiguredSaleTotals out;
    out.line_subtotal = round(sale_totals_positive_or_zero(line_subtotal));
    out.discount_amount = round(std::min(sale_totals_positive_or_zero(discount_amount), out.line_subtotal));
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
