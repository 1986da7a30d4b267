#pragma once
// Where the goods of a sale came from, for locating a return.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/stock/return_locations.hpp"

namespace orvik_store::store {
class Store;
}

namespace orvik_store::stock {

// Every live stock movement, by "created_at" and then "id".
std::vector<orvik_core::stock::LocatedMovement> located_movements(store::Store& store);

// The location that takes the largest portion of the return (the earliest of
// equal portions), or nothing when the sale left from no location.
std::optional<std::string> sale_return_location(store::Store& store, std::string_view sales_order_id,
                                                std::string_view product_id, double quantity);

}  // namespace orvik_store::stock
