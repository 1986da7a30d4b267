#pragma once
// Money text: currency symbol, one space, the amount grouped by thousands.

#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::money {

// The currency symbol, one space and format_amount with the currency's
// decimals. No code means "TZS"; an unknown code is its own symbol with 0 decimals.
std::string format_money(std::optional<std::string_view> currency, double amount);

// Rounded half up to a whole number and grouped with ","; NaN gives "0".
std::string group_thousands(double value);

}  // namespace orvik_core::money
