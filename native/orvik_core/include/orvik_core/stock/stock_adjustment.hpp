#pragma once
// Checks of a stock adjustment or a direct addition of stock before it is
// written: the product keeps stock, a location is chosen, the figures read.

#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::stock {

bool can_add_stock(bool active, std::string_view product_type);

// A typed number field: empty reads 0, "NaN" and "Infinity" read as such,
// anything that is not a plain decimal literal reads as none.
std::optional<double> js_number_or_none(std::string_view text);

std::optional<std::string> validate_stock_adjustment(std::string_view location_id, std::optional<bool> active,
                                                     const std::optional<std::string>& product_type,
                                                     std::string_view counted);

std::optional<std::string> validate_direct_stock_addition(std::string_view location_id, std::optional<bool> active,
                                                          const std::optional<std::string>& product_type,
                                                          std::string_view quantity, std::string_view unit_cost);

}  // namespace orvik_core::stock
