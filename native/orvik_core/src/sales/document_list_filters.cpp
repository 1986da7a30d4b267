#include "orvik_core/sales/document_list_filters.hpp"

#include <cmath>

#include "orvik_core/sales/sales_order_status.hpp"

namespace orvik_core::sales {

double sales_order_balance(std::string_view status, double paid, double total) {
    if (is_dead_sales_order_status(status)) return 0.0;
    const double open = total - paid;
    if (std::isnan(open)) return 0.0;
    return open > 0.0 ? open : 0.0;
}

}  // namespace orvik_core::sales
