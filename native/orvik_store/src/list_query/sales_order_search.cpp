#include "orvik_store/list_query/sales_order_search.hpp"

#include <array>
#include <string>

#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/error.hpp"
#include "schema/schema_transaction.hpp"

namespace orvik_store::list_query {

namespace {

constexpr std::array<std::string_view, 5> kOrderSearchColumns{"number", "customer", "status", "customer_reference",
                                                              "sales_rep"};
constexpr std::array<std::string_view, 5> kOrderSearchShadows{"data", "idx", "content", "docsize", "config"};

// The searched text of one row: its columns joined with single spaces, as the
// list's search expression joins them.
std::string order_search_text(std::string_view prefix) {
    std::string out;
    for (std::size_t i = 0; i < kOrderSearchColumns.size(); ++i) {
        if (i > 0) out += " || ' ' || ";
        out += prefix;
        out += sqlite::quote_identifier(kOrderSearchColumns[i]);
    }
    return out;
}

std::string order_search_table() { return sqlite::quote_identifier(kSalesOrderSearchTable); }

void create_order_search_objects(sqlite::Connection& connection) {
    const std::string table = order_search_table();
    const std::string name(kSalesOrderSearchTable);
    connection.exec("CREATE VIRTUAL TABLE IF NOT EXISTS " + table +
                    " USING fts5(body, tokenize = 'trigram case_sensitive 0')");
    // OR REPLACE: a row that left by a REPLACE conflict fires no delete
    // trigger, and its rowid may come back.
    connection.exec("CREATE TRIGGER IF NOT EXISTS " + sqlite::quote_identifier(name + "_insert") +
                    " AFTER INSERT ON \"sales_orders\" BEGIN INSERT OR REPLACE INTO " + table +
                    " (rowid, body) VALUES (new.rowid, " + order_search_text("new.") + "); END");
    connection.exec("CREATE TRIGGER IF NOT EXISTS " + sqlite::quote_identifier(name + "_delete") +
                    " AFTER DELETE ON \"sales_orders\" BEGIN DELETE FROM " + table + " WHERE rowid = old.rowid; END");
    std::string changed = "old.rowid IS NOT new.rowid";
    for (const std::string_view column : kOrderSearchColumns) {
        const std::string quoted = sqlite::quote_identifier(column);
        changed += " OR old." + quoted + " IS NOT new." + quoted;
    }
    // Saves that leave the searched columns alone (payments, totals) pay only
    // for this test.
    connection.exec("CREATE TRIGGER IF NOT EXISTS " + sqlite::quote_identifier(name + "_update") +
                    " AFTER UPDATE ON \"sales_orders\" WHEN " + changed + " BEGIN DELETE FROM " + table +
                    " WHERE rowid = old.rowid; INSERT OR REPLACE INTO " + table + " (rowid, body) VALUES (new.rowid, " +
                    order_search_text("new.") + "); END");
}

void fill_order_search(sqlite::Connection& connection) {
    connection.exec("INSERT INTO " + order_search_table() + " (rowid, body) SELECT rowid, " + order_search_text("") +
                    " FROM \"sales_orders\"");
}

// An index whose table cannot even be opened (a shadow table lost) cannot be
// dropped the ordinary way: its shadow tables go first, then its schema row.
void remove_order_search(sqlite::Connection& connection) {
    const std::string name(kSalesOrderSearchTable);
    try {
        connection.exec("DROP TABLE IF EXISTS " + order_search_table());
        return;
    } catch (const store::StoreError&) {
    }
    for (const std::string_view shadow : kOrderSearchShadows)
        connection.exec("DROP TABLE IF EXISTS " + sqlite::quote_identifier(name + "_" + std::string(shadow)));
    connection.exec("PRAGMA writable_schema = ON");
    connection.exec("DELETE FROM sqlite_master WHERE type = 'table' AND name = '" + name + "'");
    connection.exec("PRAGMA writable_schema = RESET");
}

// The index agrees when it opens and holds one entry per sales order; any
// failure to read it counts as disagreement. Its entries are counted in its
// size table, which a count can walk without reading each entry's text.
bool order_search_agrees(sqlite::Connection& connection) {
    if (!connection.table_exists(kSalesOrderSearchTable)) return false;
    const std::string sizes = sqlite::quote_identifier(std::string(kSalesOrderSearchTable) + "_docsize");
    try {
        return connection.query_int("SELECT (SELECT COUNT(*) FROM " + order_search_table() +
                                    " WHERE rowid = 0) >= 0 AND (SELECT COUNT(*) FROM " + sizes +
                                    ") = (SELECT COUNT(*) FROM \"sales_orders\")") == 1;
    } catch (const store::StoreError&) {
        return false;
    }
}

bool order_search_triggers_exist(sqlite::Connection& connection) {
    const std::string name(kSalesOrderSearchTable);
    for (const char* suffix : {"_insert", "_delete", "_update"})
        if (!connection.object_exists(name + suffix, "trigger")) return false;
    return true;
}

}  // namespace

void ensure_sales_order_search(sqlite::Connection& connection) {
    if (!connection.table_exists("sales_orders")) return;
    const bool agrees = order_search_agrees(connection);
    if (agrees && order_search_triggers_exist(connection)) return;
    schema::SchemaTransaction transaction(connection);
    if (!agrees) remove_order_search(connection);
    create_order_search_objects(connection);
    if (!agrees) fill_order_search(connection);
    transaction.commit();
}

void drop_sales_order_search(sqlite::Connection& connection) {
    const std::string name(kSalesOrderSearchTable);
    for (const char* suffix : {"_insert", "_delete", "_update"})
        connection.exec("DROP TRIGGER IF EXISTS " + sqlite::quote_identifier(name + suffix));
    remove_order_search(connection);
}

}  // namespace orvik_store::list_query
