#include "orvik_core/money/format_money.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/money/money_amount.hpp"
#include "orvik_core/settings/country_profile.hpp"

namespace orvik_core::money {

namespace {

std::string group_digits(std::string digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Decimal digits of a whole, non-negative double (exact for any magnitude).
std::string whole_digits(double whole) {
    if (whole < 1e18) return std::to_string(static_cast<std::uint64_t>(whole));
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.0f", whole);
    return buffer;
}

}  // namespace

std::string group_thousands(double value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double rounded = round_half_up(value);
    const bool negative = rounded < 0 || value < 0;
    return (negative ? "-" : "") + group_digits(whole_digits(std::fabs(rounded)));
}

std::string js_to_locale_string(double value) {
    const std::int64_t whole = round_half_up_int64(value);
    // The magnitude as unsigned, so the saturated minimum keeps its last digit.
    const std::uint64_t magnitude =
        whole < 0 ? ~static_cast<std::uint64_t>(whole) + 1 : static_cast<std::uint64_t>(whole);
    const bool minus = whole < 0 || (whole == 0 && value < 0);
    return (minus ? "-" : "") + group_digits(std::to_string(magnitude));
}

std::string format_amount(unsigned decimals, double amount) {
    if (decimals == 0 || decimals > 18 || !std::isfinite(amount)) return group_thousands(amount);
    const double minor = minor_units_after_nudge(amount, static_cast<int>(decimals));
    // Past 18 digits the minor units no longer fit 64 bits: the whole amount is written instead.
    if (!std::isfinite(minor) || std::fabs(minor) >= 1e18) return group_thousands(amount);
    // Digits from the whole minor units, never from minor / 10^decimals: past
    // 2^53 that quotient scaled back can land on the next unit.
    const auto units = static_cast<std::int64_t>(minor);
    const std::uint64_t magnitude = units < 0 ? static_cast<std::uint64_t>(-units) : static_cast<std::uint64_t>(units);
    std::uint64_t divisor = 1;
    for (unsigned i = 0; i < decimals; ++i) divisor *= 10;
    std::string fraction = std::to_string(magnitude % divisor);
    fraction.insert(fraction.begin(), decimals - fraction.size(), '0');
    return (units < 0 ? "-" : "") + group_digits(std::to_string(magnitude / divisor)) + "." + fraction;
}

std::string format_money(std::optional<std::string_view> code, double amount) {
    const std::string_view currency = code ? *code : std::string_view("TZS");
    return settings::currency_symbol(currency) + " " + format_amount(settings::currency_decimals(currency), amount);
}

}  // namespace orvik_core::money
