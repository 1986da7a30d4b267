#include "orvik_store/schema/schema.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "support/workspace_snapshot.hpp"

namespace orvik_store::schema {
namespace {

using test_support::snapshot_schema;

struct ExpectedTable {
    const char* name;
    std::size_t columns;
    bool version_default;  // "version" defaults to 1
};

// Table order, column counts and the default of "version", as designed.
constexpr ExpectedTable kExpectedTables[] = {
    {"products", 38, true},
    {"product_images", 18, true},
    {"customers", 22, true},
    {"suppliers", 17, true},
    {"sales_orders", 25, true},
    {"sales_order_lines", 26, true},
    {"product_categories", 10, true},
    {"locations", 9, true},
    {"stock_movements", 31, true},
    {"invoices", 14, true},
    {"purchase_orders", 20, true},
    {"purchase_order_lines", 20, true},
    {"sublocations", 11, true},
    {"sales_quotes", 17, true},
    {"sales_quote_lines", 23, true},
    {"customer_payments", 28, true},
    {"supplier_payments", 18, true},
    {"audit_logs", 12, true},
    {"company_settings", 11, true},
    {"app_users", 10, true},
    {"local_credentials", 15, true},
    {"pending_mutations", 8, false},
    {"pos_shifts", 19, true},
    {"cash_movements", 12, true},
    {"loyalty_accounts", 11, true},
    {"loyalty_transactions", 13, true},
    {"time_entries", 11, true},
    {"shipments", 21, true},
    {"sales_order_revisions", 13, true},
    {"restaurant_areas", 9, true},
    {"restaurant_tables", 18, true},
    {"restaurant_table_states", 9, true},
    {"restaurant_orders", 40, true},
    {"restaurant_order_lines", 22, true},
    {"restaurant_kitchen_items", 20, true},
    {"tax_codes", 12, true},
    {"digital_receipt_deliveries", 18, true},
    {"pos_approval_requests", 37, true},
    {"reservations", 19, true},
    {"shift_stock_reports", 15, false},
    {"shift_stock_report_lines", 14, false},
    {"purchase_requisitions", 16, false},
    {"purchase_requisition_lines", 17, false},
    {"replenishment_command_receipts", 12, false},
    {"expense_categories", 8, false},
    {"expenses", 23, false},
    {"expense_payments", 18, false},
    {"expense_evidence", 14, false},
    {"expense_command_receipts", 11, false},
    {"approval_policies", 12, false},
    {"operation_authorities", 14, false},
    {"inventory_balances", 13, false},
    {"backoffice_operation_receipts", 12, false},
    {"product_bom_components", 11, false},
    {"price_levels", 16, false},
    {"product_units", 15, false},
    {"product_prices", 15, false},
};

TEST(SchemaCatalogue, HasTheDesignedTablesInOrderWithTheirColumnCounts) {
    auto all = tables();
    ASSERT_EQ(all.size(), 57u);
    std::size_t total = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(kExpectedTables[i].name);
        EXPECT_EQ(all[i].name, kExpectedTables[i].name);
        EXPECT_EQ(all[i].columns.size(), kExpectedTables[i].columns);
        total += all[i].columns.size();
    }
    EXPECT_EQ(total, 963u);
}

TEST(SchemaCatalogue, EveryTableIsKeyedByIdAndNamesAreUnique) {
    std::set<std::string_view> table_names;
    for (const TableSpec& t : tables()) {
        SCOPED_TRACE(std::string(t.name));
        EXPECT_TRUE(table_names.insert(t.name).second);
        ASSERT_EQ(t.key.size(), 1u);
        EXPECT_EQ(t.key[0], "id");
        std::set<std::string_view> column_names;
        for (const ColumnSpec& c : t.columns) EXPECT_TRUE(column_names.insert(c.name).second) << c.name;
    }
}

TEST(SchemaCatalogue, CommonColumnsLeadEveryTableButTheOutbox) {
    for (std::size_t i = 0; i < tables().size(); ++i) {
        const TableSpec& t = tables()[i];
        SCOPED_TRACE(std::string(t.name));
        if (t.name == "pending_mutations") continue;
        ASSERT_GE(t.columns.size(), 6u);
        const char* names[] = {"id", "company_id", "created_at", "updated_at", "version", "deleted_at"};
        for (int c = 0; c < 6; ++c) EXPECT_EQ(t.columns[c].name, names[c]);
        for (int c : {0, 1, 2, 3, 5}) EXPECT_EQ(t.columns[c].sql_type, "TEXT");
        for (int c : {0, 1, 2, 3}) EXPECT_FALSE(t.columns[c].nullable);
        EXPECT_TRUE(t.columns[5].nullable);
        const ColumnSpec& version = t.columns[4];
        EXPECT_EQ(version.sql_type, "INTEGER");
        EXPECT_FALSE(version.nullable);
        if (kExpectedTables[i].version_default) {
            ASSERT_NE(version.default_sql, nullptr);
            EXPECT_STREQ(version.default_sql, "1");
        } else {
            EXPECT_EQ(version.default_sql, nullptr);
        }
    }
}

TEST(SchemaCatalogue, OutboxHasItsOwnLayout) {
    const TableSpec* outbox = table("pending_mutations");
    ASSERT_NE(outbox, nullptr);
    std::vector<std::string> names;
    for (const ColumnSpec& c : outbox->columns) names.emplace_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"id", "company_id", "table", "operation", "record_id", "payload",
                                               "created_at", "sequence"}));
    EXPECT_TRUE(outbox->column("sequence")->nullable);
}

TEST(SchemaCatalogue, OnlyBooleansCarryAnExtraClauseAndItIsTheirCheck) {
    std::size_t booleans = 0;
    for (const TableSpec& t : tables()) {
        for (const ColumnSpec& c : t.columns) {
            SCOPED_TRACE(std::string(t.name) + "." + std::string(c.name));
            EXPECT_TRUE(c.sql_type == "TEXT" || c.sql_type == "INTEGER" || c.sql_type == "REAL");
            if (!c.extra) {
                EXPECT_FALSE(c.is_boolean());
                continue;
            }
            ++booleans;
            EXPECT_EQ(c.sql_type, "INTEGER");
            EXPECT_TRUE(c.is_boolean());
            EXPECT_EQ(std::string(c.extra), "CHECK (\"" + std::string(c.name) + "\" IN (0, 1))");
        }
    }
    EXPECT_GT(booleans, 0u);
}

TEST(SchemaCatalogue, NewColumnsCanBeAddedToExistingRows) {
    // Columns that upgrades add must be nullable or have a default.
    const std::pair<const char*, const char*> added[] = {
        {"customers", "tin"},
        {"stock_movements", "source_metadata"},
        {"products", "sell_at_pos"},
        {"pending_mutations", "sequence"},
        {"sales_order_lines", "source_location_id"},
    };
    for (auto [t, c] : added) {
        const ColumnSpec* desc = table(t)->column(c);
        ASSERT_NE(desc, nullptr) << t << "." << c;
        EXPECT_TRUE(desc->nullable || desc->default_sql) << t << "." << c;
    }
}

TEST(SchemaCatalogue, BothCommandReceiptTablesShareOneLayout) {
    const TableSpec* backoffice = table("backoffice_operation_receipts");
    const TableSpec* replenishment = table("replenishment_command_receipts");
    ASSERT_NE(backoffice, nullptr);
    ASSERT_NE(replenishment, nullptr);
    ASSERT_EQ(backoffice->columns.size(), 12u);
    ASSERT_EQ(replenishment->columns.size(), 12u);
    for (std::size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(std::string(backoffice->columns[i].name));
        EXPECT_EQ(backoffice->columns[i].definition_sql(), replenishment->columns[i].definition_sql());
    }
}

TEST(SchemaLookup, TableAndColumnNamesMatchExactly) {
    ASSERT_NE(table("products"), nullptr);
    EXPECT_EQ(table("products")->name, "products");
    EXPECT_EQ(table("product_prices"), &tables().back());
    for (const char* name : {"Products", "products ", " products", "", "product", "sqlite_master"})
        EXPECT_EQ(table(name), nullptr) << '"' << name << '"';

    const TableSpec& customers = *table("customers");
    ASSERT_NE(customers.column("company_id"), nullptr);
    EXPECT_EQ(customers.column("company_id")->name, "company_id");
    EXPECT_EQ(customers.column("Company_id"), nullptr);
    EXPECT_EQ(customers.column("sku"), nullptr);
    EXPECT_EQ(table("pending_mutations")->column("deleted_at"), nullptr);
}

TEST(SchemaSql, ColumnDefinitions) {
    struct Case {
        const char* table;
        const char* column;
        const char* sql;
    };
    const Case cases[] = {
        {"products", "is_active", "\"is_active\" INTEGER NOT NULL DEFAULT 1 CHECK (\"is_active\" IN (0, 1))"},
        {"products", "barcode", "\"barcode\" TEXT NULL"},
        {"products", "description", "\"description\" TEXT NOT NULL DEFAULT ''"},
        {"products", "type", "\"type\" TEXT NOT NULL DEFAULT 'stocked'"},
        {"products", "on_hand", "\"on_hand\" REAL NOT NULL DEFAULT 0.0"},
        {"products", "id", "\"id\" TEXT NOT NULL"},
        {"products", "version", "\"version\" INTEGER NOT NULL DEFAULT 1"},
        {"expenses", "version", "\"version\" INTEGER NOT NULL"},
        {"expense_categories", "is_active", "\"is_active\" INTEGER NOT NULL CHECK (\"is_active\" IN (0, 1))"},
        {"pending_mutations", "sequence", "\"sequence\" INTEGER NULL"},
        {"product_images", "status", "\"status\" TEXT NOT NULL DEFAULT 'active'"},
    };
    for (const Case& c : cases) {
        const ColumnSpec* desc = table(c.table)->column(c.column);
        ASSERT_NE(desc, nullptr) << c.table << "." << c.column;
        EXPECT_EQ(desc->definition_sql(), c.sql) << c.table << "." << c.column;
    }
}

TEST(SchemaSql, CreateTableOfExpenseCategories) {
    EXPECT_EQ(table("expense_categories")->create_sql(),
              "CREATE TABLE IF NOT EXISTS \"expense_categories\" ("
              "\"id\" TEXT NOT NULL, "
              "\"company_id\" TEXT NOT NULL, "
              "\"created_at\" TEXT NOT NULL, "
              "\"updated_at\" TEXT NOT NULL, "
              "\"version\" INTEGER NOT NULL, "
              "\"deleted_at\" TEXT NULL, "
              "\"name\" TEXT NOT NULL, "
              "\"is_active\" INTEGER NOT NULL CHECK (\"is_active\" IN (0, 1)), "
              "PRIMARY KEY (\"id\"));");
}

TEST(SchemaSql, EveryCreateStatementIsValidSql) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    for (const TableSpec& t : tables()) {
        SCOPED_TRACE(std::string(t.name));
        db.exec(t.create_sql());
        db.exec(t.create_sql());  // IF NOT EXISTS
        sqlite::Statement info = db.prepare("SELECT count(*) FROM pragma_table_info(?1)");
        info.bind(1, t.name);
        ASSERT_TRUE(info.step());
        EXPECT_EQ(static_cast<std::size_t>(info.column_int(0)), t.columns.size());
    }
}

std::int64_t count_objects(sqlite::Connection& db, const char* type, const char* name) {
    sqlite::Statement q = db.prepare("SELECT count(*) FROM sqlite_master WHERE type = ?1 AND name = ?2");
    q.bind(1, type).bind(2, name);
    q.step();
    return q.column_int(0);
}

TEST(CreateSchema, BuildsEveryObjectOfANewWorkspace) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    create_schema(db);
    EXPECT_EQ(db.query_int("PRAGMA user_version"), 46);
    for (const TableSpec& t : tables()) EXPECT_EQ(count_objects(db, "table", std::string(t.name).c_str()), 1) << t.name;
    for (const char* relay : {"online_order_inbox", "online_order_status_outbox", "online_shop_config", "relay_state",
                              "sync_column_refresh", "workspace_search"})
        EXPECT_EQ(count_objects(db, "table", relay), 1) << relay;
    for (const char* index : {"stock_movements_by_product", "pending_mutations_by_company_sequence",
                              "pending_mutations_by_sequence", "sales_order_lines_by_order"})
        EXPECT_EQ(count_objects(db, "index", index), 1) << index;
    // A new workspace asks for no column refresh.
    EXPECT_EQ(db.query_int("SELECT count(*) FROM sync_column_refresh"), 0);
}

TEST(CreateSchema, IndexesCoverTheDesignedColumns) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    create_schema(db);
    struct Case {
        const char* index;
        std::vector<std::string> columns;
    };
    const Case cases[] = {
        {"stock_movements_by_product", {"company_id", "product_id"}},
        {"pending_mutations_by_company_sequence", {"company_id", "sequence"}},
        {"pending_mutations_by_sequence", {"sequence"}},
    };
    for (const Case& c : cases) {
        sqlite::Statement info = db.prepare("SELECT name FROM pragma_index_info(?1) ORDER BY seqno");
        info.bind(1, c.index);
        std::vector<std::string> columns;
        while (info.step()) columns.push_back(info.column_text(0));
        EXPECT_EQ(columns, c.columns) << c.index;
    }
}

TEST(CreateSchema, RelayTablesHaveTheirKeysAndDefaults) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    create_schema(db);
    db.exec("INSERT INTO online_shop_config(section, value) VALUES ('hours', '{}')");
    EXPECT_EQ(db.query_int("SELECT rev FROM online_shop_config WHERE section = 'hours'"), 0);
    db.exec(
        "INSERT INTO online_order_status_outbox(id, envelope_id, order_id, seq, stage, payload, created_at)"
        " VALUES ('a', 'e1', 'o1', 1, 'accepted', '{}', 't')");
    EXPECT_THROW(db.exec("INSERT INTO online_order_status_outbox(id, envelope_id, order_id, seq, stage, payload,"
                         " created_at) VALUES ('b', 'e1', 'o1', 1, 'accepted', '{}', 't')"),
                 store::StoreError);
    EXPECT_THROW(db.exec("INSERT INTO relay_state(key, value) VALUES (NULL, 'x')"), store::StoreError);
    EXPECT_THROW(db.exec("INSERT INTO online_order_inbox(envelope_id, event_seq, outcome, received_at)"
                         " VALUES ('e', 1, 'applied', 't')"),
                 store::StoreError);
}

TEST(CreateSchema, BooleanColumnsRefuseOtherValues) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    create_schema(db);
    db.exec(
        "INSERT INTO expense_categories(id, company_id, created_at, updated_at, version, name, is_active)"
        " VALUES ('c1', 'co', 't', 't', 1, 'Rent', 1)");
    try {
        db.exec(
            "INSERT INTO expense_categories(id, company_id, created_at, updated_at, version, name, is_active)"
            " VALUES ('c2', 'co', 't', 't', 1, 'Fuel', 2)");
        FAIL() << "a boolean column took 2";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.sqlite_code(), SQLITE_CONSTRAINT_CHECK);
    }
}

// Only the first 39 tables fill "version" in themselves; the others refuse a
// row that does not say it.
TEST(CreateSchema, VersionMustBeGivenWhereItHasNoDefault) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    create_schema(db);
    for (const ExpectedTable& expected : kExpectedTables) {
        const std::string name = expected.name;
        if (name == "pending_mutations") continue;
        SCOPED_TRACE(name);
        const std::string insert =
            "INSERT INTO \"" + name + "\"(id, company_id, created_at, updated_at) VALUES ('r1', 'co', 't', 't')";
        std::string failure;
        try {
            db.exec(insert);
        } catch (const store::StoreError& e) {
            failure = e.what();
        }
        if (expected.version_default) {
            EXPECT_EQ(failure.find(name + ".version"), std::string::npos) << failure;
            if (failure.empty()) {
                EXPECT_EQ(db.query_int("SELECT version FROM \"" + name + "\" WHERE id = 'r1'"), 1);
            }
        } else {
            EXPECT_EQ(failure, "NOT NULL constraint failed: " + name + ".version");
        }
    }
}

TEST(CreateSchema, SecondRunChangesNothing) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    create_schema(db);
    db.exec(
        "INSERT INTO products(id, company_id, created_at, updated_at, sku, name)"
        " VALUES ('p1', 'co', 't', 't', 'SKU1', 'Latte')");
    auto before = snapshot_schema(db);
    create_schema(db);
    EXPECT_EQ(snapshot_schema(db), before);
    EXPECT_EQ(db.query_int("SELECT count(*) FROM products"), 1);
    EXPECT_EQ(db.query_int("SELECT count(*) FROM workspace_search"), 1);
}

TEST(CreateSchema, FailureLeavesTheDatabaseAsItWas) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    // An index already holding a catalogue table's name makes that CREATE TABLE fail.
    db.exec("CREATE TABLE notes(x); CREATE INDEX customers ON notes(x);");
    auto before = snapshot_schema(db);
    try {
        create_schema(db);
        FAIL() << "create_schema succeeded over a conflicting index";
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
        EXPECT_NE(std::string(e.what()).find("customers"), std::string::npos) << e.what();
    }
    EXPECT_EQ(snapshot_schema(db), before);
    EXPECT_EQ(count_objects(db, "table", "products"), 0);
    // The connection is usable and outside any transaction afterwards.
    EXPECT_NE(sqlite3_get_autocommit(db.handle()), 0);
}

TEST(CreateSchema, InsideACallersTransactionItRollsBackOnlyItsOwnWork) {
    sqlite::Connection db = sqlite::Connection::open(":memory:");
    db.exec("CREATE TABLE notes(x); CREATE INDEX customers ON notes(x);");
    db.exec("BEGIN; INSERT INTO notes VALUES (1);");
    EXPECT_THROW(create_schema(db), store::StoreError);
    EXPECT_EQ(sqlite3_get_autocommit(db.handle()), 0);
    db.exec("COMMIT");
    EXPECT_EQ(db.query_int("SELECT count(*) FROM notes"), 1);
    EXPECT_EQ(count_objects(db, "table", "products"), 0);
}

}  // namespace
}  // namespace orvik_store::schema
