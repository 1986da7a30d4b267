#include "orvik_core/money/rounding.hpp"

#include <cmath>
#include <limits>

namespace orvik_core::money {

namespace {

// Beyond +-2^63 a double no longer converts to a 64-bit integer.
constexpr double kInt64Top = 9223372036854775807.0;
constexpr double kInt64Bottom = -9223372036854775808.0;

double scale_of(int digits) { return std::pow(10.0, digits); }

}  // namespace

double round_half_away(double value, int digits) {
    const double scale = scale_of(digits);
    return std::round(value * scale) / scale;
}

double round_half_away_plain_zero(double value, int digits) { return round_half_away(value, digits) + 0.0; }

double round_half_away_cents(double value) { return round_half_away_plain_zero(value, 2); }

double round_half_away_cents_or_zero(double value) { return std::isfinite(value) ? round_half_away_cents(value) : 0.0; }

double minor_units_after_nudge(double value, int digits) {
    double scaled = value * scale_of(digits);
    // 1e-6 of a minor unit: an amount typed as 1.005 is stored as 1.00499...
    if (scaled > 0)
        scaled += 1e-6;
    else if (scaled < 0)
        scaled -= 1e-6;
    return std::floor(scaled + 0.5);
}

double round_half_away_after_nudge(double value, int digits) {
    return minor_units_after_nudge(value, digits) / scale_of(digits);
}

std::int64_t saturating_int64(double whole) {
    if (std::isnan(whole)) return 0;
    if (whole >= kInt64Top) return std::numeric_limits<std::int64_t>::max();
    if (whole <= kInt64Bottom) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(whole);
}

std::int64_t saturated_minor_units_after_nudge(double value, int digits) {
    return saturating_int64(minor_units_after_nudge(value, digits));
}

double round_half_away_after_nudge_saturating(double value, int digits) {
    return static_cast<double>(saturated_minor_units_after_nudge(value, digits)) / scale_of(digits);
}

double round_half_up(double value) { return std::floor(value + 0.5); }

std::int64_t round_half_up_int64(double value) { return saturating_int64(round_half_up(value)); }

double round_cents(double value, CentsRounding mode) {
    if (std::isnan(value)) return 0.0;
    if (mode == CentsRounding::Nearest) return round_half_away_after_nudge_saturating(value, 2);
    const double cents = value * 100;
    const double nudge = cents > 0 ? 1e-6 : (cents < 0 ? -1e-6 : 0.0);
    const double whole = mode == CentsRounding::Up ? std::ceil(cents - nudge) : std::floor(cents + nudge);
    return whole / 100 + 0.0;
}

double round_half_up_to_step(double value, double step) {
    if (!(step > 0) || !std::isfinite(value)) return value;
    return std::floor(value / step + 0.5 + 1e-9) * step;
}

}  // namespace orvik_core::money
