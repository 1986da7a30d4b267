#include "support/old_workspace.hpp"

#include <string>

#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/list_query/search.hpp"

namespace orvik_store::test_support {
namespace {

struct Since {
    std::string_view table;
    std::string_view column;  // empty for the table itself
    int version;
};

// Kept apart from the upgrade code on purpose: this is the history as released.
constexpr Since kHistory[] = {
    {"app_users", "", 2},
    {"local_credentials", "", 2},
    {"pending_mutations", "", 4},
    {"pos_shifts", "", 5},
    {"cash_movements", "", 5},
    {"loyalty_accounts", "", 6},
    {"loyalty_transactions", "", 6},
    {"time_entries", "", 7},
    {"shipments", "", 8},
    {"sales_order_revisions", "", 9},
    {"restaurant_areas", "", 10},
    {"restaurant_tables", "", 10},
    {"restaurant_table_states", "", 10},
    {"restaurant_orders", "", 10},
    {"restaurant_order_lines", "", 10},
    {"restaurant_kitchen_items", "", 10},
    {"sales_orders", "terms", 11},
    {"sales_orders", "customer_reference", 12},
    {"sales_order_lines", "discount_type", 13},
    {"sales_order_lines", "discount_value", 13},
    {"purchase_order_lines", "discount_type", 13},
    {"purchase_order_lines", "discount_value", 13},
    {"product_images", "", 14},
    {"tax_codes", "", 15},
    {"sales_orders", "tax_code_id", 15},
    {"restaurant_order_lines", "modifier_labels", 16},
    {"sales_orders", "valid_until", 17},
    {"purchase_orders", "ship_to_location_id", 17},
    {"purchase_orders", "tax_code_id", 17},
    {"stock_movements", "sublocation_id", 17},
    {"sales_orders", "sales_rep_id", 20},
    {"customer_payments", "currency", 21},
    {"customer_payments", "evidence_source", 21},
    {"customer_payments", "provider_label", 21},
    {"customer_payments", "card_last_four", 21},
    {"customer_payments", "lifecycle_status", 21},
    {"customer_payments", "recorded_by_user_id", 21},
    {"customer_payments", "recorded_by", 21},
    {"customer_payments", "original_payment_id", 21},
    {"customer_payments", "voided_at", 21},
    {"customer_payments", "voided_by_user_id", 21},
    {"customer_payments", "voided_by", 21},
    {"digital_receipt_deliveries", "", 21},
    {"pos_approval_requests", "", 21},
    {"reservations", "", 22},
    {"shift_stock_reports", "", 23},
    {"shift_stock_report_lines", "", 23},
    {"purchase_requisitions", "", 23},
    {"purchase_requisition_lines", "", 23},
    {"replenishment_command_receipts", "", 23},
    {"expense_categories", "", 24},
    {"expenses", "", 24},
    {"expense_payments", "", 24},
    {"expense_evidence", "", 24},
    {"expense_command_receipts", "", 24},
    {"approval_policies", "", 25},
    {"operation_authorities", "", 25},
    {"pos_approval_requests", "request_kind", 25},
    {"pos_approval_requests", "channel", 25},
    {"pos_approval_requests", "policy_version", 25},
    {"pos_approval_requests", "authority", 25},
    {"pos_approval_requests", "target_revision", 25},
    {"pos_approval_requests", "evidence_ids", 25},
    {"pos_approval_requests", "execution_receipt_id", 25},
    {"pos_approval_requests", "execution_status", 25},
    {"inventory_balances", "", 27},
    {"operation_authorities", "authority_incarnation", 27},
    {"pos_approval_requests", "location_id", 28},
    {"pos_approval_requests", "request_reason", 28},
    {"pos_approval_requests", "authority_epoch", 28},
    {"pos_approval_requests", "policy_context_json", 29},
    {"backoffice_operation_receipts", "", 30},
    {"customer_payments", "allocations_json", 31},
    {"supplier_payments", "allocations_json", 31},
    {"supplier_payments", "voided_at", 31},
    {"supplier_payments", "voided_by_user_id", 31},
    {"supplier_payments", "voided_by", 31},
    {"products", "sell_at_pos", 32},
    {"products", "recipe_mode", 32},
    {"products", "recipe_yield", 32},
    {"product_bom_components", "", 32},
    {"restaurant_orders", "promised_at", 33},
    {"restaurant_orders", "wanted_at", 33},
    {"restaurant_orders", "rider_name", 33},
    {"product_categories", "color", 34},
    {"product_categories", "icon", 34},
    {"restaurant_orders", "delivery_fee_taxed", 35},
    {"price_levels", "", 36},
    {"product_units", "", 36},
    {"product_prices", "", 36},
    {"products", "unit_plural", 36},
    {"products", "stock_unit_id", 36},
    {"sales_orders", "price_level_id", 36},
    {"sales_order_lines", "product_unit_id", 36},
    {"sales_order_lines", "unit_name", 36},
    {"sales_order_lines", "unit_factor", 36},
    {"sales_order_lines", "price_overridden", 36},
    {"sales_order_lines", "price_source", 36},
    {"sales_order_lines", "standard_unit_price", 36},
    {"sales_order_lines", "list_unit_price", 36},
    {"sales_order_lines", "break_unit_price", 36},
    {"sales_order_lines", "price_reason", 36},
    {"sales_quote_lines", "product_unit_id", 36},
    {"sales_quote_lines", "unit_name", 36},
    {"sales_quote_lines", "unit_factor", 36},
    {"sales_quote_lines", "price_overridden", 36},
    {"sales_quote_lines", "price_source", 36},
    {"sales_quote_lines", "standard_unit_price", 36},
    {"sales_quote_lines", "list_unit_price", 36},
    {"sales_quote_lines", "break_unit_price", 36},
    {"sales_quote_lines", "price_reason", 36},
    {"purchase_order_lines", "product_unit_id", 36},
    {"purchase_order_lines", "unit_name", 36},
    {"purchase_order_lines", "unit_factor", 36},
    {"products", "picture_id", 37},
    {"stock_movements", "cost_lots", 38},
    {"stock_movements", "cost_status", 38},
    {"stock_movements", "related_document_line_id", 39},
    {"restaurant_order_lines", "product_unit_id", 40},
    {"restaurant_order_lines", "unit_name", 40},
    {"restaurant_order_lines", "unit_factor", 40},
    {"restaurant_order_lines", "standard_unit_price", 40},
    {"restaurant_orders", "rider_phone", 42},
    {"pending_mutations", "sequence", 43},
    {"operation_authorities", "scope_location_id", 44},
    {"sales_order_lines", "source_location_id", 45},
    {"customers", "payment_terms_days", 46},
    {"customers", "default_discount_percent", 46},
    {"customers", "tin", 46},
    {"customers", "vrn", 46},
    {"suppliers", "payment_terms_days", 46},
    {"stock_movements", "recorded_by_user_id", 46},
    {"stock_movements", "recorded_by", 46},
    {"stock_movements", "reason_code", 46},
    {"stock_movements", "occurred_at", 46},
    {"stock_movements", "quantity_before", 46},
    {"stock_movements", "quantity_after", 46},
    {"stock_movements", "source_system", 46},
    {"stock_movements", "source_id", 46},
    {"stock_movements", "source_metadata", 46},
};

constexpr int kSearchSince = 18;
constexpr int kStockMovementIndexSince = 38;
constexpr int kOnlineOrderTablesSince = 41;
constexpr int kOutboxIndexesSince = 43;
constexpr int kColumnRefreshSince = 46;

std::string quoted(std::string_view name) { return "\"" + std::string(name) + "\""; }

bool is_missing(const std::vector<ColumnName>& missing, std::string_view table, std::string_view column) {
    for (const ColumnName& m : missing)
        if (m.table == table && m.column == column) return true;
    return false;
}

std::string old_create_sql(const schema::TableSpec& desc, int version, const std::vector<ColumnName>& missing) {
    std::string body;
    for (const schema::ColumnSpec& c : desc.columns) {
        if (column_since(desc.name, c.name) > version) continue;
        if (is_missing(missing, desc.name, c.name)) continue;
        body += c.definition_sql() + ", ";
    }
    body += "PRIMARY KEY (\"id\")";
    return "CREATE TABLE " + quoted(desc.name) + " (" + body + ")";
}

// The relay's tables as their release wrote them; same shape as today's.
constexpr const char* kOnlineOrderTables =
    "CREATE TABLE online_order_inbox (envelope_id TEXT NOT NULL PRIMARY KEY, event_seq INTEGER "
    "NOT NULL, outcome TEXT NOT NULL, reason TEXT, order_id TEXT, order_table TEXT, received_at "
    "TEXT NOT NULL, applied_at TEXT NOT NULL);"
    "CREATE TABLE online_order_status_outbox (id TEXT NOT NULL PRIMARY KEY, envelope_id TEXT NOT "
    "NULL, order_id TEXT NOT NULL, seq INTEGER NOT NULL, stage TEXT NOT NULL, payload TEXT NOT "
    "NULL, created_at TEXT NOT NULL, sent_at TEXT, UNIQUE (envelope_id, seq));"
    "CREATE TABLE online_shop_config (section TEXT NOT NULL PRIMARY KEY, rev INTEGER NOT NULL "
    "DEFAULT 0, value TEXT NOT NULL, pending_value TEXT, pending_base_rev INTEGER, edited_at "
    "TEXT);"
    "CREATE TABLE relay_state (key TEXT NOT NULL PRIMARY KEY, value TEXT NOT NULL);";

}  // namespace

int table_since(std::string_view table) {
    for (const Since& s : kHistory)
        if (s.table == table && s.column.empty()) return s.version;
    return 1;
}

int column_since(std::string_view table, std::string_view column) {
    for (const Since& s : kHistory)
        if (s.table == table && s.column == column) return s.version;
    return table_since(table);
}

void build_workspace_at(sqlite::Connection& connection, int version, const std::vector<ColumnName>& missing) {
    connection.exec("BEGIN");
    for (const schema::TableSpec& desc : schema::tables())
        if (table_since(desc.name) <= version) connection.exec(old_create_sql(desc, version, missing));
    if (version >= kSearchSince) list_query::create_workspace_search(connection);
    if (version >= kStockMovementIndexSince) schema::create_stock_movements_index(connection);
    if (version >= kOnlineOrderTablesSince) connection.exec(kOnlineOrderTables);
    if (version >= kOutboxIndexesSince) schema::create_outbox_indexes(connection);
    if (version >= kColumnRefreshSince) column_refresh::create_table(connection);
    connection.exec("PRAGMA user_version = " + std::to_string(version));
    connection.exec("COMMIT");
}

sqlite::Connection create_workspace_at(const std::string& path, int version, const std::vector<ColumnName>& missing) {
    sqlite::Connection connection = sqlite::Connection::open(path);
    build_workspace_at(connection, version, missing);
    return connection;
}

}  // namespace orvik_store::test_support
