#include "orvik_core/sales/sales_order_views.hpp"

#include <nlohmann/json.hpp>

#include "orvik_core/pos/pos_receipt.hpp"

namespace orvik_core::sales {

std::string sales_order_list_view_from_query(const nlohmann::json* query) {
    static constexpr std::string_view kViews[] = {"all", "unpaid", "recent", "uninvoiced", "backorders", "unfulfilled"};
    if (query && query->is_string()) {
        const auto& text = query->get_ref<const std::string&>();
        for (std::string_view view : kViews)
            if (text == view) return text;
    }
    return "all";
}

bool can_invoice_sales_order_row(const SalesOrderListRow& row) {
    if (row.status == "cancelled" || pos::is_pos_receipt(row.number, row.terms)) return false;
    return row.total > 0 && row.total > row.invoiced;
}

std::optional<std::string> customer_choice_error(std::string_view customer_id, bool till_sale, bool walk_in) {
    if (!customer_id.empty() || till_sale || walk_in) return std::nullopt;
    return "choose_customer";
}

}  // namespace orvik_core::sales
