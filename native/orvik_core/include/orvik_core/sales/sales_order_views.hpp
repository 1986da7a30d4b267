#pragma once
// The sales order list's views and row rules, and the customer an order needs.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::sales {

struct SalesOrderListRow {
    std::string status;
    std::string number;
    std::string terms;
    double total = 0;
    double invoiced = 0;
};

// "all", "unpaid", "recent", "uninvoiced", "backorders" or "unfulfilled"
// when the query is exactly that text; otherwise "all".
std::string sales_order_list_view_from_query(const nlohmann::json* query);
bool can_invoice_sales_order_row(const SalesOrderListRow& row);
// "choose_customer" when an order that is neither a till nor a walk-in sale has no customer.
std::optional<std::string> customer_choice_error(std::string_view customer_id, bool till_sale, bool walk_in);

}  // namespace orvik_core::sales
