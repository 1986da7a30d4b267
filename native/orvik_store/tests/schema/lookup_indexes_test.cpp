#include "schema/lookup_indexes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace {

using orvik_store::sqlite::Connection;

std::vector<std::string> index_names(Connection& db) {
    auto statement = db.prepare(
        "SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite_%' "
        "ORDER BY name");
    std::vector<std::string> names;
    while (statement.step()) names.push_back(statement.column_text(0));
    return names;
}

std::string index_sql(Connection& db, const std::string& name) {
    auto statement = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'index' AND name = ?1");
    statement.bind(1, name);
    return statement.step() ? statement.column_text(0) : std::string();
}

class LookupIndexes : public ::testing::Test {
  protected:
    void SetUp() override {
        db = Connection::open(":memory:");
        for (const auto& table : orvik_store::schema::tables()) {
            if (table.name == "restaurant_kitchen_items") continue;
            db.exec(table.create_sql());
        }
    }
    Connection db;
};

TEST_F(LookupIndexes, SkipsMissingTablesAndIsIdempotent) {
    orvik_store::schema::create_lookup_indexes(db);
    auto first = index_names(db);
    EXPECT_EQ(first.size(), 26u);  // 22 plain + 5 partial, minus the kitchen one
    EXPECT_EQ(std::count(first.begin(), first.end(), "restaurant_kitchen_items_by_order"), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), "restaurant_order_lines_by_order"), 1);

    orvik_store::schema::create_lookup_indexes(db);
    EXPECT_EQ(index_names(db), first);
}

TEST_F(LookupIndexes, IndexTextsQuoteNamesAndKeepPartialConditions) {
    orvik_store::schema::create_lookup_indexes(db);
    EXPECT_EQ(index_sql(db, "invoices_by_customer"),
              R"(CREATE INDEX "invoices_by_customer" ON "invoices" ("company_id", "customer_id"))");
    EXPECT_EQ(
        index_sql(db, "sales_orders_awaiting_payment"),
        R"(CREATE INDEX "sales_orders_awaiting_payment" ON "sales_orders" ("company_id", "date" DESC) WHERE "deleted_at" IS NULL AND "paid" < "total")");
    EXPECT_EQ(
        index_sql(db, "sales_orders_by_date"),
        R"(CREATE INDEX "sales_orders_by_date" ON "sales_orders" ("company_id", "date" DESC, "created_at" DESC, "id" DESC) WHERE "deleted_at" IS NULL)");
}

struct LookupIndexCase {
    const char* index;
    const char* table;
    const char* tail;  // column list, and the condition of a partial index
};

void PrintTo(const LookupIndexCase& c, std::ostream* os) { *os << c.index; }

const LookupIndexCase kLookupIndexCases[] = {
    {"sales_order_lines_by_order", "sales_order_lines", R"(("company_id", "sales_order_id"))"},
    {"sales_quote_lines_by_quote", "sales_quote_lines", R"(("company_id", "sales_quote_id"))"},
    {"purchase_order_lines_by_order", "purchase_order_lines", R"(("company_id", "purchase_order_id"))"},
    {"purchase_requisition_lines_by_requisition", "purchase_requisition_lines", R"(("company_id", "requisition_id"))"},
    {"restaurant_order_lines_by_order", "restaurant_order_lines", R"(("company_id", "restaurant_order_id"))"},
    {"restaurant_kitchen_items_by_order", "restaurant_kitchen_items", R"(("company_id", "restaurant_order_id"))"},
    {"shift_stock_report_lines_by_report", "shift_stock_report_lines", R"(("company_id", "report_id"))"},
    {"customer_payments_by_order", "customer_payments", R"(("company_id", "sales_order_id"))"},
    {"customer_payments_by_customer", "customer_payments", R"(("company_id", "customer_id"))"},
    {"customer_payments_by_shift", "customer_payments", R"(("company_id", "pos_shift_id"))"},
    {"invoices_by_order", "invoices", R"(("company_id", "sales_order_id"))"},
    {"invoices_by_customer", "invoices", R"(("company_id", "customer_id"))"},
    {"sales_orders_by_customer", "sales_orders", R"(("company_id", "customer_id"))"},
    {"stock_movements_by_document", "stock_movements", R"(("company_id", "related_document_id"))"},
    {"shipments_by_order", "shipments", R"(("company_id", "sales_order_id"))"},
    {"supplier_payments_by_order", "supplier_payments", R"(("company_id", "purchase_order_id"))"},
    {"loyalty_transactions_by_customer", "loyalty_transactions", R"(("company_id", "customer_id"))"},
    {"cash_movements_by_shift", "cash_movements", R"(("company_id", "shift_id"))"},
    {"digital_receipt_deliveries_by_order", "digital_receipt_deliveries", R"(("company_id", "sales_order_id"))"},
    {"sales_order_revisions_by_order", "sales_order_revisions", R"(("company_id", "sales_order_id"))"},
    {"product_units_by_product", "product_units", R"(("company_id", "product_id"))"},
    {"product_prices_by_product", "product_prices", R"(("company_id", "product_id"))"},
    {"sales_orders_by_date", "sales_orders",
     R"(("company_id", "date" DESC, "created_at" DESC, "id" DESC) WHERE "deleted_at" IS NULL)"},
    {"sales_orders_by_status", "sales_orders", R"(("company_id", "status", "date" DESC) WHERE "deleted_at" IS NULL)"},
    {"sales_orders_by_rep", "sales_orders",
     R"(("company_id", "sales_rep_id", "date" DESC) WHERE "deleted_at" IS NULL)"},
    {"sales_orders_awaiting_payment", "sales_orders",
     R"(("company_id", "date" DESC) WHERE "deleted_at" IS NULL AND "paid" < "total")"},
    {"customer_payments_refunds", "customer_payments",
     R"(("company_id", "sales_order_id") WHERE "amount" < 0 AND "deleted_at" IS NULL)"},
};

// Every index needs the whole schema, the kitchen table included.
class LookupIndexesAll : public ::testing::TestWithParam<LookupIndexCase> {
  protected:
    void SetUp() override {
        db = Connection::open(":memory:");
        for (const auto& table : orvik_store::schema::tables()) db.exec(table.create_sql());
        orvik_store::schema::create_lookup_indexes(db);
    }
    Connection db;
};

TEST_P(LookupIndexesAll, HasItsTableAndColumns) {
    const auto& c = GetParam();
    EXPECT_EQ(index_sql(db, c.index), "CREATE INDEX \"" + std::string(c.index) + "\" ON \"" + c.table + "\" " + c.tail);
    // Every column named is a real column of its table.
    auto info = db.prepare("SELECT count(*) FROM pragma_index_xinfo(?1) WHERE key = 1 AND cid < 0");
    info.bind(1, c.index);
    ASSERT_TRUE(info.step());
    EXPECT_EQ(info.column_int(0), 0) << c.index << " names an expression, not a column";
}

INSTANTIATE_TEST_SUITE_P(Indexes, LookupIndexesAll, ::testing::ValuesIn(kLookupIndexCases),
                         [](const ::testing::TestParamInfo<LookupIndexCase>& info) {
                             return std::string(info.param.index);
                         });

TEST(LookupIndexesEmpty, TableOfARolledBackChangeIsSkipped) {
    Connection db = Connection::open(":memory:");
    db.exec("BEGIN; CREATE TABLE restaurant_kitchen_items (company_id TEXT, restaurant_order_id TEXT);");
    ASSERT_TRUE(db.table_exists("restaurant_kitchen_items"));
    // The rollback and the next change leave the schema cookie where it was
    // while the table existed.
    db.exec("ROLLBACK; CREATE TABLE cash_movements (company_id TEXT, shift_id TEXT);");
    EXPECT_NO_THROW(orvik_store::schema::create_lookup_indexes(db));
    EXPECT_EQ(index_names(db), std::vector<std::string>{"cash_movements_by_shift"});
}

TEST(LookupIndexesEmpty, EmptyDatabaseGetsNoIndex) {
    Connection db = Connection::open(":memory:");
    orvik_store::schema::create_lookup_indexes(db);
    EXPECT_TRUE(index_names(db).empty());
}

TEST(LookupIndexesEmpty, FirstFailureStopsAndKeepsEarlierIndexes) {
    Connection db = Connection::open(":memory:");
    db.exec(
        "CREATE TABLE sales_order_lines (company_id TEXT, sales_order_id TEXT);"
        "CREATE TABLE sales_quote_lines (company_id TEXT, sales_quote_id TEXT);"
        "CREATE TABLE purchase_order_lines (company_id TEXT, purchase_order_id TEXT);"
        // A name clash makes the second index fail.
        "CREATE TABLE sales_quote_lines_by_quote (x TEXT);");
    try {
        orvik_store::schema::create_lookup_indexes(db);
        FAIL() << "expected an error";
    } catch (const orvik_store::store::StoreError& error) {
        EXPECT_EQ(error.kind(), orvik_store::store::StoreError::Kind::Sqlite);
    }
    EXPECT_EQ(index_names(db), std::vector<std::string>{"sales_order_lines_by_order"});
}

}  // namespace
