#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "support/list_fixture.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/list_query/list_query.hpp"

namespace {

using namespace orvik_store;
using nlohmann::json;
using Lines = std::vector<std::string>;

bool any_line(const Lines& lines, std::string_view part) {
    for (const auto& line : lines)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

std::string joined(const Lines& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

class ListExplainTest : public ::testing::Test {
  protected:
    void SetUp() override { store = test_support::sample_store(); }

    Lines page(const char* request) { return list_query::explain_page(*store, json::parse(request)); }
    Lines count(const char* request) { return list_query::explain_count(*store, json::parse(request)); }

    std::unique_ptr<store::Store> store;
};

// The refunds join is a subquery aliased r, which SQLite materializes.
TEST_F(ListExplainTest, PageAlwaysJoinsRefundsCountOnlyWhenItsWhereNeedsThem) {
    struct Case {
        const char* request;
        bool page_join;
        bool count_join;
    };
    const Case cases[] = {
        {R"({"list": "sales_orders"})", true, false},
        {R"({"list": "sales_orders", "want": {"totals": true}})", true, false},
        {R"({"list": "sales_orders", "filters": {"payment": {"any": ["paid"]}}})", true, true},
        {R"({"list": "order_payments"})", false, false},
    };
    for (const Case& c : cases) {
        const Lines page_plan = page(c.request);
        const Lines count_plan = count(c.request);
        ASSERT_FALSE(page_plan.empty()) << c.request;
        ASSERT_FALSE(count_plan.empty()) << c.request;
        EXPECT_EQ(any_line(page_plan, "MATERIALIZE r"), c.page_join) << c.request << "\n" << joined(page_plan);
        EXPECT_EQ(any_line(count_plan, "MATERIALIZE r"), c.count_join) << c.request << "\n" << joined(count_plan);
    }
}

TEST_F(ListExplainTest, PageWithoutSortFollowsTheRowOrder) {
    // With a search the company term is not indexed, so the table is scanned
    // in rowid order and the natural order needs no sorting step.
    const Lines natural = page(R"({"list": "order_payments", "search": "pay"})");
    EXPECT_FALSE(any_line(natural, "USE TEMP B-TREE")) << joined(natural);
    const Lines sorted = page(R"({"list": "order_payments", "search": "pay", "sort": {"field": "at"}})");
    EXPECT_TRUE(any_line(sorted, "USE TEMP B-TREE FOR ORDER BY")) << joined(sorted);
}

TEST_F(ListExplainTest, ErrorsComeBackUnchanged) {
    const auto kind_of = [](const std::function<void()>& work) -> std::optional<store::StoreError::Kind> {
        try {
            work();
        } catch (const store::StoreError& e) {
            return e.kind();
        }
        return std::nullopt;
    };
    EXPECT_EQ(kind_of([&] { page(R"({"list": "nope"})"); }), store::StoreError::Kind::ListQuery);
    EXPECT_EQ(kind_of([&] { count(R"({"list": "sales_orders", "filters": {"nope": {}}})"); }),
              store::StoreError::Kind::ListQuery);
    store->connection().exec("DROP TABLE customer_payments");
    EXPECT_EQ(kind_of([&] { count(R"({"list": "order_payments"})"); }), store::StoreError::Kind::Sqlite);
}

}  // namespace
