#include "orvik_core/money/format_money.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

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
    const double rounded = std::floor(value + 0.5);
    const bool negative = rounded < 0 || value < 0;
    return (negative ? "-" : "") + group_digits(whole_digits(std::fabs(rounded)));
}

std::string format_money(std::optional<std::string_view> code, double amount) {
    const std::string_view currency = code ? *code : std::string_view("TZS");
    const std::string symbol = settings::currency_symbol(currency);
    const int decimals = settings::currency_decimals(currency);
    if (decimals == 0 || !std::isfinite(amount)) return symbol + " " + group_thousands(amount);
    const double factor = std::pow(10.0, decimals);
    const double scaled = amount * factor;
    const double nudge = scaled == 0 ? 0.0 : (scaled > 0 ? 0.000001 : -0.000001);
    const double minor = std::floor(scaled + nudge + 0.5);
    if (!std::isfinite(minor) || std::fabs(minor) >= 1e18) return symbol + " " + group_thousands(amount);
    const auto units = static_cast<std::int64_t>(minor);
    const std::uint64_t magnitude = units < 0 ? static_cast<std::uint64_t>(-units) : static_cast<std::uint64_t>(units);
    std::uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) divisor *= 10;
    std::string fraction = std::to_string(magnitude % divisor);
    fraction.insert(fraction.begin(), static_cast<std::size_t>(decimals) - fraction.size(), '0');
    return symbol + " " + (units < 0 ? "-" : "") + group_digits(std::to_string(magnitude / divisor)) + "." + fraction;
}

}  // namespace orvik_core::money
