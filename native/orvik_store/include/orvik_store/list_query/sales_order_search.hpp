#pragma once
// The trigram index "sales_orders_search" over the searched text of the sales
// orders (number, customer, status, reference and rep joined with single
// spaces), one entry per row of every company and state, keyed by the row's
// rowid and kept current by triggers. A needle of three or more characters
// finds its candidate rows there instead of in a scan of the whole table; the
// list still tests each candidate, so the index only has to hold a superset.
//
// The triggers use plain SQL and FTS5 alone, so a program that knows nothing
// of the index still opens the file, and its writes keep the index right.

#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::list_query {

inline constexpr std::string_view kSalesOrderSearchTable = "sales_orders_search";

// Creates the index and its triggers when missing, and refills it when its
// row count differs from the sales orders' or it cannot be read. Does nothing
// (and writes nothing) when the sales orders table is missing or the index
// agrees. Throws StoreError (Sqlite) when a statement fails.
void ensure_sales_order_search(sqlite::Connection& connection);
// Drops the index and its triggers, for a rewrite of the whole sales order
// table: kept by triggers, the index is flushed on every statement of the
// transaction, which costs far more than filling it again in one pass. The
// caller calls ensure_sales_order_search() in the same transaction when done.
void drop_sales_order_search(sqlite::Connection& connection);

}  // namespace orvik_store::list_query
