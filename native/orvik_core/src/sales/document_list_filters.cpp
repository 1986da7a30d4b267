#include "orvik_core/sales/document_list_filters.hpp"

#include <cmath>

namespace orvik_core::sales {

double sales_order_balance(std::string_view status, double paid, double total) {
    if (status == "void" || status == "cancelled" || status == "draft") return 0.0;
    const double open = total - paid;
    if (std::isnan(open)) return 0.0;
    return open > 0.0 ? open : 0.0;
}

}  // namespace orvik_core::sales
