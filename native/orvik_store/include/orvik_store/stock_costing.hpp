#pragma once
// The costing step every write of stock movements passes inside its
// transaction.

#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::stock_costing {

// The rows to write instead of the given ones: one per given row, same order.
std::vector<nlohmann::json> prepare(store::Store& store, const std::vector<nlohmann::json>& movements);

}  // namespace orvik_store::stock_costing
