#include "orvik_store/list_query/functions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "list_query/statements.hpp"
#include "list_query/request.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace {

using namespace orvik_store;
using namespace orvik_store::list_query;
using nlohmann::json;

class ListFunctionsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = sqlite::Connection::open(":memory:");
        register_functions(db);
    }

    sqlite::Value value(const std::string& expression) {
        Sql sql;
        sql.push("SELECT ").push(expression);
        const auto rows = run(db, sql);
        return rows.at(0).at(0);
    }

    sqlite::Connection db;
};

struct FunctionCase {
    const char* expression;
    sqlite::Value expected;
};

TEST_F(ListFunctionsTest, FunctionsAnswerAsTheRulesSay) {
    const FunctionCase cases[] = {
        {"orvik_lower(NULL)", std::string()},
        {"orvik_lower(12)", std::string()},
        {"orvik_lower(X'41')", std::string()},
        {"orvik_lower('ÄBC')", std::string("äbc")},
        {"orvik_lower(CAST(X'C328' AS TEXT))", std::string()},  // not UTF-8
        {"orvik_so_balance(NULL, 'open', 80)", 80.0},
        {"orvik_so_balance(100, 'open', 80)", 0.0},
        {"orvik_so_balance(10, 'void', 80)", 0.0},
        {"orvik_so_balance(10, 'Void', 80)", 70.0},
        {"orvik_so_balance(10.5, NULL, 80)", 69.5},
        {"orvik_so_balance(0, 'draft', NULL)", 0.0},
        {"orvik_is_pos_receipt('pos-17', '')", std::int64_t{1}},
        {"orvik_is_pos_receipt('pos-17', 'POS credit 30 days')", std::int64_t{0}},
        {"orvik_is_pos_sale('pos-17', 'POS credit 30 days')", std::int64_t{1}},
        {"orvik_is_pos_receipt('SO-9', '  pos RECEIPT  ')", std::int64_t{1}},
        {"orvik_is_pos_receipt(NULL, NULL)", std::int64_t{0}},
        {"orvik_is_pos_sale('SO-9', 'Net 30')", std::int64_t{0}},
    };
    for (const FunctionCase& c : cases) EXPECT_EQ(value(c.expression), c.expected) << c.expression;
}

TEST_F(ListFunctionsTest, TextAmountFailsTheStatement) {
    for (const char* expression : {"orvik_so_balance('10', 'open', 80)", "orvik_so_balance(10, 'open', X'00')"}) {
        try {
            value(expression);
            FAIL() << expression;
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
            EXPECT_NE(std::string(e.what()).find("Invalid function parameter type"), std::string::npos) << e.what();
        }
    }
    try {
        value("orvik_so_balance(1, 'open', 'x')");
        FAIL();
    } catch (const store::StoreError& e) {
        EXPECT_NE(std::string(e.what()).find("at index 2"), std::string::npos) << e.what();
    }
}

TEST_F(ListFunctionsTest, FunctionsAreDeterministicSoIndexesMayUseThem) {
    // SQLite refuses non-deterministic functions in index expressions.
    EXPECT_NO_THROW(db.exec("CREATE TABLE t(a TEXT); CREATE INDEX t_lower ON t(orvik_lower(a))"));
}

TEST_F(ListFunctionsTest, RunChecksTheParameterCount) {
    Sql three;
    three.push("SELECT ?, ?, ?");
    three.parameters = {std::int64_t{1}, std::int64_t{2}};
    Sql two;
    two.push("SELECT ?, ?");
    two.parameters = {std::int64_t{1}, std::int64_t{2}, std::int64_t{3}};
    for (const Sql* sql : {&three, &two}) {
        try {
            run(db, *sql);
            FAIL() << sql->text;
        } catch (const store::StoreError& e) {
            EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
            EXPECT_NE(std::string(e.what()).find("Wrong number of parameters"), std::string::npos);
        }
    }
    Sql ok;
    ok.push("SELECT ").bind(std::int64_t{7}).push(", ").bind(std::string("x")).push(", ").bind(std::monostate{});
    const auto rows = run(db, ok);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (ResultRow{std::int64_t{7}, std::string("x"), std::monostate{}}));
}

class ListPageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        db = sqlite::Connection::open(":memory:");
        schema::create_schema(db);
        register_functions(db);
        db.exec(
            "INSERT INTO sales_orders (id, company_id, created_at, updated_at, number, date, customer_id, customer, "
            "total) VALUES ('a', 'c1', 'x', 'x', 'SO-1', '2024-05-01', 'k', 'K', 12.5), "
            "('b', 'c1', 'x', 'x', 'SO-2', '2024-05-02', 'k', 'K', 3)");
    }

    PageRows page(const std::string& columns, std::size_t keys) {
        const Request request = parse("c1", json::parse(R"({"list": "sales_orders", "collapsed": ["2024-05-01"]})"));
        Sql sql;
        sql.push("SELECT t.*, ").push(columns).push(R"( FROM "sales_orders" t ORDER BY t."id")");
        return read_page(db, request, sql, keys);
    }

    sqlite::Connection db;
};

TEST_F(ListPageTest, ReadsRowsFactsKeysStubsAndCursors) {
    const PageRows rows =
        page(R"(1e999 AS lq_f0, X'00' AS lq_f1, 'x' AS lq_f2, t."total" AS lq_f3, t."date" AS lq_k0, t."id" AS lq_k1, )"
             R"(CASE WHEN t."id" = 'a' THEN t."date" END AS lq_g)",
             2);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0]["id"], "a");
    EXPECT_EQ(rows.rows[0]["total"], 12.5);
    EXPECT_EQ(rows.facts[0], json::parse(R"({"refunded": null, "balance": null, "payment": "x", "channel": 12.5})"));
    EXPECT_EQ(rows.keys[0], "2024-05-01");
    EXPECT_EQ(rows.keys[1], json());
    EXPECT_EQ(rows.stubs, (std::vector<bool>{true, false}));
    EXPECT_EQ(rows.cursors[1], json::parse(R"(["2024-05-02", "b"])"));
}

TEST_F(ListPageTest, MissingComputedColumnFailsThePage) {
    try {
        page(R"(1 AS lq_f0, 2 AS lq_f1, 3 AS lq_f2, 4 AS lq_f3, t."id" AS lq_k0)", 1);
        FAIL();
    } catch (const store::StoreError& e) {
        EXPECT_EQ(e.kind(), store::StoreError::Kind::Sqlite);
        EXPECT_NE(std::string(e.what()).find("lq_g"), std::string::npos);
    }
    EXPECT_THROW(page(R"(1 AS lq_f0, 2 AS lq_f1, 3 AS lq_f2, 4 AS lq_f3, NULL AS lq_g)", 1), store::StoreError);
}

TEST(ListJsonTest, SqlValuesBecomeJson) {
    EXPECT_EQ(to_json(std::monostate{}), json());
    EXPECT_EQ(to_json(std::int64_t{-3}), json(-3));
    EXPECT_EQ(to_json(2.5), json(2.5));
    EXPECT_EQ(to_json(INFINITY), json());
    EXPECT_EQ(to_json(NAN), json());
    EXPECT_EQ(to_json(std::string("é")), json("é"));
    EXPECT_EQ(to_json(std::string("a\xff")), json("a\xef\xbf\xbd"));
    EXPECT_EQ(to_json(sqlite::Blob{"ab"}), json());
}

}  // namespace
