#include "orvik_store/schema/schema.hpp"

#include <sqlite3.h>

#include <string>

#include "schema/online_order_tables.hpp"
#include "orvik_store/column_refresh/column_refresh.hpp"
#include "schema/lookup_indexes.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/list_query/sales_order_search.hpp"
#include "orvik_store/list_query/search.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "schema/schema_transaction.hpp"

namespace orvik_store::schema {

std::string ColumnSpec::definition_sql() const {
    std::string sql = sqlite::quote_identifier(name);
    sql += ' ';
    sql += sql_type;
    sql += nullable ? " NULL" : " NOT NULL";
    if (default_sql) {
        sql += " DEFAULT ";
        sql += default_sql;
    }
    if (extra) {
        sql += ' ';
        sql += extra;
    }
    return sql;
}

const ColumnSpec* TableSpec::column(std::string_view column_name) const {
    for (const ColumnSpec& c : columns)
        if (c.name == column_name) return &c;
    return nullptr;
}

std::string TableSpec::create_sql() const {
    std::string body;
    for (const ColumnSpec& c : columns) {
        body += c.definition_sql();
        body += ", ";
    }
    body += "PRIMARY KEY (";
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (i) body += ", ";
        body += sqlite::quote_identifier(key[i]);
    }
    body += ')';
    return "CREATE TABLE IF NOT EXISTS " + sqlite::quote_identifier(name) + " (" + body + ");";
}

const TableSpec* table(std::string_view name) {
    for (const TableSpec& t : tables())
        if (t.name == name) return &t;
    return nullptr;
}

void create_stock_movements_index(sqlite::Connection& connection) {
    connection.exec(
        "CREATE INDEX IF NOT EXISTS \"stock_movements_by_product\" "
        "ON \"stock_movements\" (\"company_id\", \"product_id\")");
}

void create_outbox_indexes(sqlite::Connection& connection) {
    connection.exec(
        "CREATE INDEX IF NOT EXISTS \"pending_mutations_by_company_sequence\" "
        "ON \"pending_mutations\" (\"company_id\", \"sequence\")");
    connection.exec(
        "CREATE INDEX IF NOT EXISTS \"pending_mutations_by_sequence\" "
        "ON \"pending_mutations\" (\"sequence\")");
}

void create_schema(sqlite::Connection& connection) {
    SchemaTransaction transaction(connection);
    for (const TableSpec& t : tables()) connection.exec(t.create_sql());
    list_query::create_workspace_search(connection);
    create_stock_movements_index(connection);
    schema::create_lookup_indexes(connection);
    list_query::ensure_sales_order_search(connection);
    create_outbox_indexes(connection);
    create_online_order_tables(connection);
    column_refresh::create_table(connection);
    authority::prepare_connection(connection);
    connection.exec("PRAGMA user_version = " + std::to_string(kSchemaVersion));
    transaction.commit();
}

}  // namespace orvik_store::schema
