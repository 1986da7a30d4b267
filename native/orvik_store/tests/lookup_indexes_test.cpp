#include "orvik_store/lookup_indexes.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "orvik_store/error.hpp"
#include "orvik_store/schema.hpp"
#include "orvik_store/sqlite.hpp"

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
    orvik_store::lookup_indexes::create_lookup_indexes(db);
    auto first = index_names(db);
    EXPECT_EQ(first.size(), 26u);  // 22 plain + 5 partial, minus the kitchen one
    EXPECT_EQ(std::count(first.begin(), first.end(), "restaurant_kitchen_items_by_order"), 0);
    EXPECT_EQ(std::count(first.begin(), first.end(), "restaurant_order_lines_by_order"), 1);

    orvik_store::lookup_indexes::create_lookup_indexes(db);
    EXPECT_EQ(index_names(db), first);
}

TEST_F(LookupIndexes, IndexTextsQuoteNamesAndKeepPartialConditions) {
    orvik_store::lookup_indexes::create_lookup_indexes(db);
    EXPECT_EQ(index_sql(db, "invoices_by_customer"),
              R"(CREATE INDEX "invoices_by_customer" ON "invoices" ("company_id", "customer_id"))");
    EXPECT_EQ(index_sql(db, "sales_orders_awaiting_payment"),
              R"(CREATE INDEX "sales_orders_awaiting_payment" ON "sales_orders" ("company_id", "date" DESC) WHERE "deleted_at" IS NULL AND "paid" < "total")");
    EXPECT_EQ(index_sql(db, "sales_orders_by_date"),
              R"(CREATE INDEX "sales_orders_by_date" ON "sales_orders" ("company_id", "date" DESC, "created_at" DESC, "id" DESC) WHERE "deleted_at" IS NULL)");
}

TEST(LookupIndexesEmpty, EmptyDatabaseGetsNoIndex) {
    Connection db = Connection::open(":memory:");
    orvik_store::lookup_indexes::create_lookup_indexes(db);
    EXPECT_TRUE(index_names(db).empty());
}

TEST(LookupIndexesEmpty, FirstFailureStopsAndKeepsEarlierIndexes) {
    Connection db = Connection::open(":memory:");
    db.exec("CREATE TABLE sales_order_lines (company_id TEXT, sales_order_id TEXT);"
            "CREATE TABLE sales_quote_lines (company_id TEXT, sales_quote_id TEXT);"
            "CREATE TABLE purchase_order_lines (company_id TEXT, purchase_order_id TEXT);"
            // A name clash makes the second index fail.
            "CREATE TABLE sales_quote_lines_by_quote (x TEXT);");
    try {
        orvik_store::lookup_indexes::create_lookup_indexes(db);
        FAIL() << "expected an error";
    } catch (const orvik_store::StoreError& error) {
        EXPECT_EQ(error.kind(), orvik_store::StoreError::Kind::Sqlite);
    }
    EXPECT_EQ(index_names(db), std::vector<std::string>{"sales_order_lines_by_order"});
}

}  // namespace
