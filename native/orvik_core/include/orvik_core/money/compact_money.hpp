#pragma once
// The short money text of dashboards: "TSh 1.3M", "TSh 12K", "TSh 950".

#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::money {

// No code means "TZS"; an unknown code is its own symbol. An infinite amount
// is written as "Infinity" / "-Infinity" after the symbol.
std::string compact_money(std::optional<std::string_view> currency, double amount);

}  // namespace orvik_core::money
