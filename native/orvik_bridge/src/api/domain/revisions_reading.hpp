#pragma once
// Reading the JSON arguments of the revision and order discount operations.
// A text that does not parse fails with the reader's message (through the
// fallible frame); a list that is not an array, or a discount line without
// numeric "quantity" and "unitPrice", fails with a sentence of the same kind.

#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "orvik_core/sales/order_discount.hpp"

namespace orvik_bridge::api::domain::revisions_reading {

// Any JSON value.
nlohmann::json value(std::string_view text);
// A JSON array; its elements are read as they are.
nlohmann::json::array_t list(std::string_view text);
// [{"quantity": number, "unitPrice": number}, ...].
std::vector<orvik_core::sales::DiscountLine> discount_lines(std::string_view text);

}  // namespace orvik_bridge::api::domain::revisions_reading
