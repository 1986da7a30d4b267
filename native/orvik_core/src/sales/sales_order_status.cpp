#include "orvik_core/sales/sales_order_status.hpp"

#include <algorithm>

namespace orvik_core::sales {

bool is_dead_sales_order_status(std::string_view status) {
    return std::find(kDeadSalesOrderStatuses.begin(), kDeadSalesOrderStatuses.end(), status) !=
           kDeadSalesOrderStatuses.end();
}

bool is_selectable_sales_order_status(std::string_view status) {
    return status == "open" || status == "cancelled" || status == "draft";
}

std::string resolve_sales_order_save_status(const std::optional<std::string>& stored, std::string_view requested) {
    if (is_selectable_sales_order_status(requested)) return std::string(requested);
    if (stored) return *stored;
    return "open";
}

}  // namespace orvik_core::sales
