#pragma once
// Goods sent back to suppliers, as credits per purchase order.

#include <map>
#include <string>
#include <vector>

#include "orvik_core/stock_costing_records.hpp"

namespace orvik_core::supplier_return_credit {

// Purchase order id to credit, in cents.
std::map<std::string, double> purchase_return_credits(const std::vector<stock_costing::CostMovement>& movements);

}  // namespace orvik_core::supplier_return_credit
