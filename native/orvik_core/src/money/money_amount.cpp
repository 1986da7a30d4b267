#include "money/money_amount.hpp"

#include <cmath>
#include <cstdint>
#include <limits>

#include "orvik_core/money/format_money.hpp"
#include "orvik_core/settings/country_profile.hpp"

namespace orvik_core::money {

namespace {

// Float to 64-bit integer, saturating; NaN is 0.
std::int64_t saturate(double x) {
    if (std::isnan(x)) return 0;
    if (x >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
    if (x <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(x);
}

}  // namespace

std::string format_amount(unsigned decimals, double amount) {
    if (decimals == 0 || !std::isfinite(amount)) return group_thousands(amount);
    const double p = std::pow(10.0, static_cast<double>(decimals));
    double s = amount * p;
    if (s > 0) s += 1e-6;
    else if (s < 0) s -= 1e-6;
    const double minor = std::floor(s + 0.5);
    // Past 18 digits the 64-bit integer would saturate; the whole amount is
    // written instead, as format_money does.
    if (decimals > 18 || !std::isfinite(minor) || std::fabs(minor) >= 1e18) return group_thousands(amount);
    const double v = static_cast<double>(saturate(minor)) / p;
    std::uint64_t g = 1;
    for (unsigned i = 0; i < decimals; ++i) g *= 10;
    const double n_real = std::round(static_cast<double>(g) * std::fabs(v));
    const auto n = static_cast<std::uint64_t>(n_real);
    std::string fraction = std::to_string(n % g);
    fraction.insert(fraction.begin(), decimals - fraction.size(), '0');
    std::string out = (v < 0 && n > 0) ? "-" : "";
    out += group_thousands(static_cast<double>(n / g));
    out += '.';
    out += fraction;
    return out;
}

std::string format_money_digits(std::string_view currency, double amount) {
    return format_amount(settings::currency_decimals(currency), amount);
}

std::string js_to_locale_string(std::int64_t value) {
    return group_thousands(static_cast<double>(value));
}

}  // namespace orvik_core::money
