#pragma once
// Goods sent back to suppliers, as credits per purchase order.

#include <map>
#include <string>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::purchasing {

// Purchase order id to credit, in cents.
std::map<std::string, double> purchase_return_credits(const std::vector<stock::CostMovement>& movements);

}  // namespace orvik_core::purchasing
