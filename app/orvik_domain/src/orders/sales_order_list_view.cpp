#include "orvik_domain/orders/sales_order_list_view.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_bridge/api/domain/till.hpp"

namespace orvik_domain::orders {

namespace core = orvik_bridge::api::domain;

bool canInvoiceSalesOrderRow(const SalesOrderViewRow& row) {
    if (row.status == "cancelled") return false;
    // The till-receipt test is the core's, the same one the open-ticket screens use.
    if (core::domain_is_pos_receipt(row.number, row.terms.value_or(""))) return false;
    return row.total > 0 && row.invoiced < row.total;
}

bool salesOrderRowInView(const SalesOrderViewRow& row, const std::string& view) {
    if (view == "unfulfilled") return row.status == "open";
    if (view == "unpaid")
        return row.paid < row.total && row.status != "draft" && row.status != "cancelled" && row.status != "void";
    if (view == "uninvoiced") return row.status == "open" && row.invoiced == 0 && canInvoiceSalesOrderRow(row);
    if (view == "backorders") return row.fulfillment == "backordered" || row.fulfillment == "ready";
    return true;
}

std::string salesOrderListViewFromQuery(const nlohmann::json& value) {
    return core::domain_sales_order_list_view_from_query(value.dump());
}

}  // namespace orvik_domain::orders
