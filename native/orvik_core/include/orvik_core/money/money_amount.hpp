#pragma once
// Grouped amounts with a chosen number of decimals, the pieces of a money
// text without its symbol.

#include <cstdint>
#include <string>
#include <string_view>

namespace orvik_core::money {

// Half away from zero on the scaled amount after a 1e-6 nudge towards its
// sign, then grouped with ","; 0 decimals or a non-finite amount is
// group_thousands, and so is an amount whose scaled value reaches 1e18.
std::string format_amount(unsigned decimals, double amount);

// format_amount with the currency's display decimals (0 for an unknown code).
std::string format_money_digits(std::string_view currency, double amount);

// Number.prototype.toLocaleString with whole numbers: Math.round held as a
// 64-bit integer (saturating, NaN 0) grouped with ","; a minus sign also when
// a negative value rounds to 0 (-0.3 gives "-0", -0.0 gives "0").
std::string js_to_locale_string(double value);

}  // namespace orvik_core::money
