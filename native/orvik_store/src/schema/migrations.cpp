#include "orvik_store/schema/migrations.hpp"

#include <sqlite3.h>

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "schema/online_order_tables.hpp"
#include "orvik_core/replication/document_history.hpp"
#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/store/error.hpp"
#include "schema/lookup_indexes.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/list_query/sales_order_search.hpp"
#include "orvik_store/list_query/search.hpp"
#include "schema/schema_transaction.hpp"

namespace orvik_store::schema {
namespace {

using sqlite::Connection;

const schema::TableSpec& current_table(std::string_view name) {
    const schema::TableSpec* desc = schema::table(name);
    if (!desc) throw std::logic_error(std::string(name) + " is not a current table");
    return *desc;
}

bool has_column(Connection& connection, std::string_view table, std::string_view column) {
    std::string sql = "SELECT EXISTS(SELECT 1 FROM pragma_table_info('" + std::string(table) + "') WHERE name=?1)";
    sqlite::Statement query = connection.prepare(sql);
    query.bind(1, column);
    return query.step() && query.column_int(0) != 0;
}

void add_columns(Connection& connection, std::string_view table, std::initializer_list<std::string_view> columns) {
    for (std::string_view column : columns) add_column(connection, table, column);
}

void add_missing_columns(Connection& connection, std::string_view table,
                         std::initializer_list<std::string_view> columns) {
    for (std::string_view column : columns) add_missing_column(connection, table, column);
}

void create_tables(Connection& connection, std::initializer_list<std::string_view> tables) {
    for (std::string_view table : tables) create_table(connection, table);
}

// Rows queued before the outbox had a sequence get one after the largest
// existing sequence, oldest first; ties keep the order in which they were queued.
void number_outbox(Connection& connection) {
    connection.exec(R"sql(UPDATE pending_mutations
SET sequence = numbered.base + numbered.position
FROM (
    SELECT rowid AS row_id,
           ROW_NUMBER() OVER (ORDER BY created_at, rowid, id) AS position,
           (SELECT COALESCE(MAX(sequence), 0) FROM pending_mutations) AS base
    FROM pending_mutations
    WHERE sequence IS NULL
) AS numbered
WHERE pending_mutations.rowid = numbered.row_id)sql");
}

// The steps of an upgrade, in order. A step for "v < N" brings what version N
// introduced; a lower bound marks a column added to a table that existed before
// this run (a table created earlier in the run already has it).
void run_steps(Connection& connection, std::int64_t v) {
    auto between = [v](std::int64_t low, std::int64_t high) { return v >= low && v <= high; };

    if (v < 2) create_tables(connection, {"app_users", "local_credentials"});
    if (v < 4) create_table(connection, "pending_mutations");
    if (v < 5) create_tables(connection, {"pos_shifts", "cash_movements"});
    if (v < 6) create_tables(connection, {"loyalty_accounts", "loyalty_transactions"});
    if (v < 7) create_table(connection, "time_entries");
    if (v < 8) create_table(connection, "shipments");
    if (v < 9) create_table(connection, "sales_order_revisions");
    if (v < 10)
        create_tables(connection, {"restaurant_areas", "restaurant_tables", "restaurant_table_states",
                                   "restaurant_orders", "restaurant_order_lines", "restaurant_kitchen_items"});
    if (v < 11) add_column(connection, "sales_orders", "terms");
    if (v < 12) add_column(connection, "sales_orders", "customer_reference");
    if (v < 13) {
        add_columns(connection, "sales_order_lines", {"discount_type", "discount_value"});
        add_columns(connection, "purchase_order_lines", {"discount_type", "discount_value"});
    }
    if (v < 14) create_table(connection, "product_images");
    if (v < 15) {
        create_table(connection, "tax_codes");
        add_column(connection, "sales_orders", "tax_code_id");
    }
    if (between(10, 15)) add_column(connection, "restaurant_order_lines", "modifier_labels");
    if (v < 17) {
        add_column(connection, "sales_orders", "valid_until");
        add_columns(connection, "purchase_orders", {"ship_to_location_id", "tax_code_id"});
        add_column(connection, "stock_movements", "sublocation_id");
    }
    if (v < 18) list_query::create_workspace_search(connection);
    if (v < 20) add_column(connection, "sales_orders", "sales_rep_id");
    if (v < 21) {
        add_columns(connection, "customer_payments",
                    {"currency", "evidence_source", "provider_label", "card_last_four", "lifecycle_status",
                     "recorded_by_user_id", "recorded_by", "original_payment_id", "voided_at", "voided_by_user_id",
                     "voided_by"});
        create_tables(connection, {"digital_receipt_deliveries", "pos_approval_requests"});
    }
    if (v < 22) create_table(connection, "reservations");
    if (v < 23)
        create_tables(connection, {"shift_stock_reports", "shift_stock_report_lines", "purchase_requisitions",
                                   "purchase_requisition_lines", "replenishment_command_receipts"});
    if (v < 24)
        create_tables(connection, {"expense_categories", "expenses", "expense_payments", "expense_evidence",
                                   "expense_command_receipts"});
    if (v < 25) create_tables(connection, {"approval_policies", "operation_authorities"});
    if (between(21, 24))
        add_columns(connection, "pos_approval_requests",
                    {"request_kind", "channel", "policy_version", "authority", "target_revision", "evidence_ids",
                     "execution_receipt_id", "execution_status"});
    if (v < 27) create_table(connection, "inventory_balances");
    if (between(25, 26)) add_column(connection, "operation_authorities", "authority_incarnation");
    if (between(21, 27))
        add_columns(connection, "pos_approval_requests", {"location_id", "request_reason", "authority_epoch"});
    if (between(21, 28)) add_column(connection, "pos_approval_requests", "policy_context_json");
    if (v < 30) create_table(connection, "backoffice_operation_receipts");
    if (v < 31) {
        add_missing_column(connection, "customer_payments", "allocations_json");
        add_missing_columns(connection, "supplier_payments",
                            {"allocations_json", "voided_at", "voided_by_user_id", "voided_by"});
    }
    if (v < 32) {
        add_missing_columns(connection, "products", {"sell_at_pos", "recipe_mode", "recipe_yield"});
        create_table(connection, "product_bom_components");
    }
    if (v < 33) add_missing_columns(connection, "restaurant_orders", {"promised_at", "wanted_at", "rider_name"});
    if (v < 34) add_missing_columns(connection, "product_categories", {"color", "icon"});
    if (v < 35) add_missing_column(connection, "restaurant_orders", "delivery_fee_taxed");
    if (v < 36) {
        create_tables(connection, {"price_levels", "product_units", "product_prices"});
        add_missing_columns(connection, "products", {"unit_plural", "stock_unit_id"});
        add_missing_column(connection, "sales_orders", "price_level_id");
        for (std::string_view lines : {"sales_order_lines", "sales_quote_lines"})
            add_missing_columns(connection, lines,
                                {"product_unit_id", "unit_name", "unit_factor", "price_overridden", "price_source",
                                 "standard_unit_price", "list_unit_price", "break_unit_price", "price_reason"});
        add_missing_columns(connection, "purchase_order_lines", {"product_unit_id", "unit_name", "unit_factor"});
    }
    if (v < 37) add_missing_column(connection, "products", "picture_id");
    if (v < 38) {
        add_missing_columns(connection, "stock_movements", {"cost_lots", "cost_status"});
        schema::create_stock_movements_index(connection);
    }
    if (v < 39) add_missing_column(connection, "stock_movements", "related_document_line_id");
    if (v < 40)
        add_missing_columns(connection, "restaurant_order_lines",
                            {"product_unit_id", "unit_name", "unit_factor", "standard_unit_price"});
    if (v < 41) schema::create_online_order_tables(connection);
    if (v < 42) add_missing_column(connection, "restaurant_orders", "rider_phone");
    if (v < 43) {
        add_missing_column(connection, "pending_mutations", "sequence");
        number_outbox(connection);
        schema::create_outbox_indexes(connection);
    }
    if (between(25, 43)) add_missing_column(connection, "operation_authorities", "scope_location_id");
    if (v < 45) {
        add_missing_column(connection, "sales_order_lines", "source_location_id");
        backfill_send_from(connection);
    }
}

struct TableColumns {
    std::string_view table;
    std::initializer_list<std::string_view> columns;
};

// Columns that arrived late in the current version; some files claiming it lack them.
const TableColumns kV46Columns[] = {
    {"customers", {"payment_terms_days", "default_discount_percent", "tin", "vrn"}},
    {"suppliers", {"payment_terms_days"}},
    {"stock_movements",
     {"recorded_by_user_id", "recorded_by", "reason_code", "occurred_at", "quantity_before", "quantity_after",
      "source_system", "source_id", "source_metadata"}},
};

struct HistoryDocument {
    std::string company_id;
    std::string record_id;
};

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\n\r\f\v";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    std::size_t last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// The accepted head snapshot of one sales order, or nothing when its history
// cannot be read or resolved.
std::optional<nlohmann::json> accepted_head(sqlite::Statement& nodes, const HistoryDocument& document) {
    std::vector<orvik_core::replication::Event> events;
    try {
        nodes.reset();
        nodes.bind(1, document.company_id).bind(2, document.record_id);
        while (nodes.step()) {
            orvik_core::replication::Event event;
            event.operation_id = nodes.column_text(0);
            if (!nodes.is_null(1)) event.parent_id = nodes.column_text(1);
            event.snapshot = nodes.column_text(2);
            event.accepted = nodes.column_int(3) != 0;
            event.active = nodes.column_int(4) != 0;
            events.push_back(std::move(event));
        }
    } catch (const store::StoreError&) {
        return std::nullopt;
    }
    orvik_core::replication::Head head = orvik_core::replication::head(events, /*include_pending=*/false);
    if (head.refused() || !head.event) return std::nullopt;
    nlohmann::json snapshot = nlohmann::json::parse(head.event->snapshot, nullptr, false);
    if (snapshot.is_discarded() || !snapshot.is_object()) return std::nullopt;
    return snapshot;
}

// SQLite notices a damaged page only when it reads it, and an upgrade reads
// little: check the whole file before writing to it, so a damaged file is
// refused as it is instead of being built upon.
void require_intact_workspace_file(Connection& connection) {
    sqlite::Statement check = connection.prepare("PRAGMA quick_check");
    const bool intact = check.step() && check.column_text(0) == "ok" && !check.step();
    if (!intact) throw store::StoreError::sqlite(SQLITE_CORRUPT, sqlite3_errstr(SQLITE_CORRUPT));
}

}  // namespace

void create_table(Connection& connection, std::string_view table) {
    connection.exec(current_table(table).create_sql());
}

void add_column(Connection& connection, std::string_view table, std::string_view column) {
    const schema::TableSpec& desc = current_table(table);
    const schema::ColumnSpec* column_spec = desc.column(column);
    std::string qualified = std::string(table) + "." + std::string(column);
    if (!column_spec) throw std::logic_error(qualified + " is not a current column");
    if (!column_spec->nullable && !column_spec->default_sql)
        throw std::logic_error(qualified + " is NOT NULL with no default; SQLite cannot add it");
    connection.exec("ALTER TABLE \"" + std::string(table) + "\" ADD COLUMN " + column_spec->definition_sql());
}

bool add_missing_column(Connection& connection, std::string_view table, std::string_view column) {
    // Names come from the catalogue only, so the table name may sit in the text.
    current_table(table);
    if (has_column(connection, table, column)) return false;
    add_column(connection, table, column);
    return true;
}

void v46_columns(Connection& connection, bool refresh_all) {
    std::vector<std::string> grown;
    for (const TableColumns& entry : kV46Columns) {
        bool added = false;
        for (std::string_view column : entry.columns)
            added = add_missing_column(connection, entry.table, column) || added;
        if (added) grown.emplace_back(entry.table);
    }
    if (refresh_all) {
        column_refresh::request(connection, std::vector<std::string>{"customers", "suppliers", "stock_movements"});
    } else if (!grown.empty()) {
        column_refresh::request(connection, grown);
    }
}

void heal_v46(Connection& connection) { v46_columns(connection, false); }

void backfill_send_from(Connection& connection) {
    if (connection.query_int("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type='table' AND "
                             "name='sync_document_nodes')") == 0)
        return;
    std::vector<HistoryDocument> documents;
    {
        sqlite::Statement pairs = connection.prepare(
            "SELECT DISTINCT company_id, record_id FROM sync_document_nodes "
            "WHERE table_name = 'sales_orders'");
        while (pairs.step()) documents.push_back({pairs.column_text(0), pairs.column_text(1)});
    }
    sqlite::Statement nodes = connection.prepare(
        "SELECT operation_id, parent_id, snapshot, accepted, active FROM sync_document_nodes "
        "WHERE company_id = ?1 AND table_name = 'sales_orders' AND record_id = ?2");
    sqlite::Statement update = connection.prepare(
        "UPDATE sales_order_lines SET source_location_id = ?1 WHERE company_id = ?2 AND "
        "sales_order_id = ?3 AND id = ?4 AND (source_location_id IS NULL OR source_location_id = '')");
    for (const HistoryDocument& document : documents) {
        std::optional<nlohmann::json> snapshot = accepted_head(nodes, document);
        if (!snapshot) continue;
        auto lines = snapshot->find("lines");
        if (lines == snapshot->end() || !lines->is_array()) continue;
        for (const nlohmann::json& line : *lines) {
            if (!line.is_object()) continue;
            auto id = line.find("id");
            auto location = line.find("sourceLocationId");
            if (id == line.end() || !id->is_string()) continue;
            if (location == line.end() || !location->is_string()) continue;
            const std::string& source_location = location->get_ref<const std::string&>();
            if (trimmed(source_location).empty()) continue;
            update.reset();
            update.bind(1, source_location)
                .bind(2, document.company_id)
                .bind(3, document.record_id)
                .bind(4, id->get_ref<const std::string&>());
            update.execute();
        }
    }
}

void migrate(Connection& connection, std::int64_t stored_version) {
    authority::register_guard_functions(connection);
    schema::SchemaTransaction transaction(connection);
    run_steps(connection, stored_version);
    v46_columns(connection, true);
    column_refresh::create_table(connection);
    authority::prepare_connection(connection);
    schema::create_lookup_indexes(connection);
    connection.exec("PRAGMA user_version = " + std::to_string(schema::kSchemaVersion));
    transaction.commit();
}

sqlite::Connection open_workspace(const std::string& path) {
    Connection connection = Connection::open(path, sqlite::kOpenFlags);
    std::int64_t version = connection.query_int("PRAGMA user_version");
    if (version > schema::kSchemaVersion) {
        connection.close();
        throw store::StoreError::sqlite(SQLITE_ERROR, std::string(kNewerVersionMessage));
    }
    if (version == 0) {
        if (connection.query_int("SELECT COUNT(*) FROM sqlite_master") > 0) {
            connection.close();
            throw store::StoreError::sqlite(SQLITE_ERROR, std::string(kForeignDatabaseMessage));
        }
        schema::create_schema(connection);
    } else if (version == schema::kSchemaVersion) {
        // One transaction, so a failed refresh request leaves no column behind.
        schema::SchemaTransaction transaction(connection);
        const std::int64_t schema_before = connection.query_int("PRAGMA schema_version");
        heal_v46(connection);
        if (connection.query_int("PRAGMA schema_version") != schema_before) require_intact_workspace_file(connection);
        transaction.commit();
    } else {
        require_intact_workspace_file(connection);
        migrate(connection, version);
    }
    connection.exec("PRAGMA foreign_keys = ON");
    authority::prepare_connection(connection);
    schema::create_lookup_indexes(connection);
    list_query::ensure_sales_order_search(connection);
    return connection;
}

WorkspaceInfo inspect_workspace(const std::string& path) {
    Connection connection = Connection::open(path, SQLITE_OPEN_READONLY);
    WorkspaceInfo info{};
    info.schema_version = connection.query_int("PRAGMA user_version");
    info.table_count =
        connection.query_int("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'");
    return info;
}

}  // namespace orvik_store::schema
