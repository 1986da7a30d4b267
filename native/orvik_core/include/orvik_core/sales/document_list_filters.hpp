#pragma once
// Figures the document lists show and filter by.

#include <string_view>

namespace orvik_core::sales {

// The amount still owed on a sales order: nothing for void, cancelled and
// draft orders (exact status text), otherwise the positive part of
// total - paid; a result that is not a number counts as 0.
double sales_order_balance(std::string_view status, double paid, double total);

}  // namespace orvik_core::sales
