#include "orvik_store/list_query/search.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace {

using orvik_store::sqlite::Connection;
using orvik_store::store::StoreError;
namespace list_query = orvik_store::list_query;

std::vector<std::string> sorted(std::vector<std::string> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

class WorkspaceSearch : public ::testing::Test {
  protected:
    void SetUp() override {
        db = Connection::open(":memory:");
        db.exec(
            "CREATE TABLE products (id TEXT PRIMARY KEY, company_id TEXT, name TEXT, sku TEXT, "
            "barcode TEXT, brand TEXT, category TEXT, description TEXT, deleted_at TEXT);"
            "CREATE TABLE customers (id TEXT PRIMARY KEY, company_id TEXT, name TEXT, "
            "contact_name TEXT, phone TEXT, email TEXT, billing_address TEXT, deleted_at TEXT);"
            "CREATE TABLE suppliers (id TEXT PRIMARY KEY, company_id TEXT, name TEXT, contact TEXT, "
            "phone TEXT, email TEXT, address TEXT, deleted_at TEXT);");
        list_query::create_workspace_search(db);
    }

    void product(const std::string& id, const std::string& name, const char* barcode = nullptr,
                 const std::string& company = "c1") {
        auto statement = db.prepare(
            "INSERT INTO products (id, company_id, name, sku, barcode, brand, category, "
            "description) VALUES (?1, ?2, ?3, 'SKU-' || ?1, ?4, 'Acme', 'Drinks', 'Tasty')");
        statement.bind(1, id).bind(2, company).bind(3, name);
        if (barcode)
            statement.bind(4, barcode);
        else
            statement.bind_null(4);
        statement.execute();
    }

    void customer(const std::string& id, const std::string& name, const std::string& company) {
        auto statement =
            db.prepare("INSERT INTO customers (id, company_id, name, phone) VALUES (?1, ?2, ?3, '555-0100')");
        statement.bind(1, id).bind(2, company).bind(3, name);
        statement.execute();
    }

    std::vector<std::string> find(const std::string& type, const std::string& query,
                                  const std::string& company = "c1") {
        return sorted(list_query::search_ids(db, company, type, query));
    }

    Connection db;
};

TEST(SearchExpression, BuildsCoalescedConcatenation) {
    std::array<std::string_view, 2> two = {"sku", "barcode"};
    std::array<std::string_view, 1> one = {"description"};
    EXPECT_EQ(list_query::search_expression(two, "new."), "coalesce(new.sku, '') || ' ' || coalesce(new.barcode, '')");
    EXPECT_EQ(list_query::search_expression(one, ""), "coalesce(description, '')");
}

TEST(SearchQueryText, MatchExpressionTable) {
    struct Case {
        const char* lowered;
        const char* expected;
    };
    const Case
        cases[] =
            {
                {"red  shoe", "\"red\"* AND \"shoe\"*"},
                {"\tred\xC2\xA0shoe ", "\"red\"* AND \"shoe\"*"},  // no-break space separates too
                {"say \"hi\"", "\"say\"* AND \"\"\"hi\"\"\"*"},
                {"a OR b", "\"a\"* AND \"or\"* AND \"b\"*"},
                {"", ""},
            };
    for (const auto& c : cases) {
        std::string lowered = c.lowered;
        // The query reaches match_expression already lowered.
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
        EXPECT_EQ(list_query::match_expression(lowered), c.expected) << c.lowered;
    }
}

TEST(SearchQueryText, LikePatternEscapesWildcards) {
    EXPECT_EQ(list_query::like_pattern("50_off"), "%50\\_off%");
    EXPECT_EQ(list_query::like_pattern("100%"), "%100\\%%");
    EXPECT_EQ(list_query::like_pattern("a\\b"), "%a\\\\b%");
}

TEST_F(WorkspaceSearch, FindsByTokenPrefixIgnoringCaseAndDiacritics) {
    product("p1", "Café Latte");
    product("p2", "Green Tea");
    EXPECT_EQ(find("product", "Ca"), std::vector<std::string>{"p1"});
    EXPECT_EQ(find("product", "cafe"), std::vector<std::string>{"p1"});
    EXPECT_EQ(find("product", "  LAT  caf "), std::vector<std::string>{"p1"});
    EXPECT_EQ(find("product", "CAFÉ"), std::vector<std::string>{"p1"});
    EXPECT_EQ(find("product", "latté"), std::vector<std::string>{"p1"});
    EXPECT_EQ(find("product", "acme"), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(find("product", "tasty"), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(find("product", "coffee").empty());
}

TEST_F(WorkspaceSearch, SubstringBranchFindsInsideWords) {
    product("p1", "Supersonic");
    EXPECT_EQ(find("product", "erson"), std::vector<std::string>{"p1"});
}

TEST_F(WorkspaceSearch, BlankQueryIsEmptyWithoutTouchingTheDatabase) {
    Connection bare = Connection::open(":memory:");  // no index at all
    EXPECT_TRUE(list_query::search_ids(bare, "c1", "product", " \t\n ").empty());
    EXPECT_TRUE(list_query::search_ids(bare, "c1", "product", "").empty());
}

TEST_F(WorkspaceSearch, MissingIndexFailsWithSqliteError) {
    Connection bare = Connection::open(":memory:");
    try {
        list_query::search_ids(bare, "c1", "product", "tea");
        FAIL() << "expected an error";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite);
        EXPECT_NE(std::string(error.what()).find("no such table"), std::string::npos);
    }
}

TEST_F(WorkspaceSearch, LikeWildcardsMatchOnlyThemselves) {
    product("p1", "50xoff");
    product("p2", "Promo 50_off");
    product("p3", "Take 100%");
    EXPECT_EQ(find("product", "50_off"), std::vector<std::string>{"p2"});
    EXPECT_EQ(find("product", "0%"), std::vector<std::string>{"p3"});
}

TEST_F(WorkspaceSearch, QueryTextNeverChangesTheStatement) {
    product("p1", "Say \"hi\" mug");
    product("p2", "Other");
    EXPECT_EQ(find("product", "\"hi"), std::vector<std::string>{"p1"});
    EXPECT_NO_THROW(find("product", "\""));
    EXPECT_NO_THROW(find("product", "a OR b NOT c NEAR(d)"));
    EXPECT_NO_THROW(find("product", "name:x* ^y"));
    EXPECT_TRUE(find("product", "x' OR '1'='1").empty());
    EXPECT_TRUE(find("product", "') OR 1=1 --").empty());
    // The products are untouched by any of it.
    EXPECT_EQ(db.query_int("SELECT count(*) FROM products"), 2);
}

TEST_F(WorkspaceSearch, SoftDeleteLeavesAndReturnsToTheIndex) {
    customer("k1", "Zawadi Traders", "c1");
    EXPECT_EQ(find("customer", "zawadi"), std::vector<std::string>{"k1"});
    db.exec("UPDATE customers SET deleted_at = '2026-01-01T00:00:00.000Z' WHERE id = 'k1'");
    EXPECT_TRUE(find("customer", "zawadi").empty());
    db.exec("UPDATE customers SET deleted_at = NULL WHERE id = 'k1'");
    EXPECT_EQ(find("customer", "zawadi"), std::vector<std::string>{"k1"});
    db.exec("DELETE FROM customers WHERE id = 'k1'");
    EXPECT_TRUE(find("customer", "zawadi").empty());
}

TEST_F(WorkspaceSearch, KeepsCompaniesAndEntityTypesApart) {
    customer("k1", "Baraka", "c1");
    customer("k2", "Baraka", "c2");
    product("p1", "Baraka Beans");
    EXPECT_EQ(find("customer", "baraka"), std::vector<std::string>{"k1"});
    EXPECT_EQ(find("customer", "baraka", "c2"), std::vector<std::string>{"k2"});
    EXPECT_EQ(find("product", "baraka"), std::vector<std::string>{"p1"});
    EXPECT_TRUE(find("supplier", "baraka").empty());
}

TEST_F(WorkspaceSearch, NullBarcodeIsIndexedAsEmpty) {
    product("p1", "Mug", nullptr);
    EXPECT_EQ(db.query_int("SELECT count(*) FROM workspace_search WHERE entity_id = 'p1' AND "
                           "secondary = 'SKU-p1  Acme Drinks'"),
              1);
    EXPECT_EQ(find("product", "sku-p1"), std::vector<std::string>{"p1"});
}

TEST_F(WorkspaceSearch, RebuildLeavesOneEntryPerLiveRecord) {
    product("p1", "Mug");
    product("p2", "Plate");
    customer("k1", "Amani", "c1");
    db.exec("INSERT INTO suppliers (id, company_id, name) VALUES ('s1', 'c1', 'Shamba')");
    db.exec("INSERT INTO suppliers (id, company_id, name, deleted_at) VALUES ('s2', 'c1', 'Gone', 'x')");
    // Stale and duplicate entries.
    db.exec(
        "INSERT INTO workspace_search(entity_type, entity_id, company_id, name) VALUES "
        "('product', 'ghost', 'c1', 'Ghost'), ('product', 'p1', 'c1', 'Mug')");
    list_query::create_workspace_search(db);
    auto statement = db.prepare("SELECT entity_type || ':' || entity_id FROM workspace_search ORDER BY 1");
    std::vector<std::string> entries;
    while (statement.step()) entries.push_back(statement.column_text(0));
    EXPECT_EQ(entries, (std::vector<std::string>{"customer:k1", "product:p1", "product:p2", "supplier:s1"}));
}

TEST_F(WorkspaceSearch, ExistingTriggersAreKept) {
    db.exec("DROP TRIGGER products_search_insert");
    db.exec("CREATE TRIGGER products_search_insert AFTER INSERT ON products BEGIN SELECT 1; END");
    list_query::create_workspace_search(db);
    auto statement = db.prepare("SELECT sql FROM sqlite_master WHERE name = 'products_search_insert'");
    ASSERT_TRUE(statement.step());
    EXPECT_NE(statement.column_text(0).find("SELECT 1"), std::string::npos);
}

}  // namespace
