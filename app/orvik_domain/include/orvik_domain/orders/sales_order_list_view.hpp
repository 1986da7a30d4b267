#pragma once
// The views of the sales order list ("unfulfilled", "unpaid", "uninvoiced",
// "recent", "backorders", "all"), the view a page address names, and whether
// one order row can still be invoiced. The view filter and the invoice test
// are the App's own; the view name from a query value is the core's.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::orders {

// One sales order as the list views read it.
struct SalesOrderViewRow {
    std::string status;
    double paid = 0;
    double total = 0;
    double invoiced = 0;
    std::string number;
    std::optional<std::string> terms;
    std::string fulfillment = "none";  // backorder state: "none", "ready" or "backordered"

    bool operator==(const SalesOrderViewRow&) const = default;
};

// The "recent" view shows this many rows.
inline constexpr std::size_t kRecentSalesOrderRows = 5;

// Not cancelled, not a till receipt, and something of a positive total is
// still uninvoiced.
bool canInvoiceSalesOrderRow(const SalesOrderViewRow& row);

// Whether the view keeps the row; "recent" is decided by position, not here.
bool salesOrderRowInView(const SalesOrderViewRow& row, const std::string& view);

// The rows of the view, in their given order. reader is called again for every
// test it needs, so it must be cheap and pure.
template <class Row, class Reader>
std::vector<Row> applySalesOrderListView(const std::vector<Row>& rows, const std::string& view, Reader reader) {
    if (view == "recent") {
        const std::size_t kept = rows.size() < kRecentSalesOrderRows ? rows.size() : kRecentSalesOrderRows;
        return std::vector<Row>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    std::vector<Row> out;
    for (const Row& row : rows)
        if (salesOrderRowInView(reader(row), view)) out.push_back(row);
    return out;
}

// The view a page address's query value names: the value as JSON; a text equal
// to a view name names it, anything else gives "all".
std::string salesOrderListViewFromQuery(const nlohmann::json& value);

}  // namespace orvik_domain::orders
