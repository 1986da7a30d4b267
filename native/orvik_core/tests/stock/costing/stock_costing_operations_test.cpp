#include <gtest/gtest.h>

#include <functional>

#include "orvik_core/stock/costing/stock_costing_operations.hpp"

namespace stock = orvik_core::stock;

TEST(CostingOperationsTest, UnparsableArgumentsNameTheArgument) {
    try {
        stock::costing_overview_json("{", "not json either", "[]", "2024-01-01");
        FAIL() << "expected a failure";
    } catch (const stock::CostingOperationError& e) {
        const std::string text = e.what();
        EXPECT_EQ(text.rfind("invalid costing settings JSON\n\nCaused by:\n    ", 0), 0u) << text;
        EXPECT_NE(text.find("parse error"), std::string::npos);
    }
    EXPECT_THROW(stock::costing_line_costs_json("[]", "SO1", "[1,"), stock::CostingOperationError);
    try {
        stock::costing_receive_json("{}", "{}", "[]", "nope", "2024-01-01");
        FAIL();
    } catch (const stock::CostingOperationError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("invalid receive lines JSON", 0), 0u);
    }
}

// A number past a double's range is refused like any other text that does not read.
TEST(CostingOperationsTest, ANumberPastADoubleIsAnInvalidArgument) {
    const std::string huge = R"([{"qty":1e999}])";
    struct Case {
        const char* operation;
        std::function<void()> call;
        const char* argument;
    };
    const Case cases[] = {
        {"change method", [&] { stock::costing_change_method_json(huge, "fifo", "2025-01-01", "2025-01-01"); },
         "costing settings"},
        {"line costs", [&] { stock::costing_line_costs_json("[]", "SO1", huge); }, "lines"},
        {"overview", [&] { stock::costing_overview_json("{}", huge, "[]", "2024-01-01"); }, "movements"},
        {"preview", [&] { stock::costing_preview_json("{}", "[]", huge, 0); }, "movement"},
        {"product", [&] { stock::costing_product_json("{}", huge, "p", 0, "2024-01-01"); }, "movements"},
        {"receive", [&] { stock::costing_receive_json("{}", huge, "[]", "[]", "2024-01-01"); }, "catalog"},
        {"stock value", [&] { stock::costing_stock_value_json("{}", "[]", huge, "2024-01-01", 2); }, "products"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.operation << ": answered";
        } catch (const stock::CostingOperationError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("invalid ") + c.argument +
                                                 " JSON\n\nCaused by:\n    [json.exception.out_of_range.406] "
                                                 "number overflow parsing '1e999'")
                << c.operation;
        } catch (const std::exception& e) {
            ADD_FAILURE() << c.operation << ": escaped as " << e.what();
        }
    }
}

TEST(CostingOperationsTest, WritesCompactJson) {
    EXPECT_EQ(
        stock::costing_stock_value_json("{}", "null", "[]", "2024-01-03", 2),
        R"({"ageBands":[0.0,0.0,0.0,0.0],"atLatestPrice":0.0,"atSellingPrice":0.0,"costEntries":[],"costEntriesTotal":0.0,"costWentUp":[],"lots":0,"lotsBegan":null,"method":"fifo","olderThan60":{"lots":0,"value":0.0},"oldest":null,"products":0,"rows":[],"series":[{"date":"2024-01-02","value":0.0},{"date":"2024-01-03","value":0.0}],"since":null,"total":0.0})");
    EXPECT_EQ(stock::costing_line_costs_json("[]", "SO1", R"([{"id":"l1","productId":"p"}])"),
              R"([{"cost":null,"lineId":"l1","productId":"p"}])");
}

TEST(CostingOperationsTest, ChangeMethod) {
    EXPECT_EQ(
        stock::costing_change_method_json("{}", "weighted_average", "2025-01-01", "2025-01-01"),
        R"({"periods":[{"from":null,"method":"fifo"},{"from":"2025-01-01","method":"average"}],"roundTo":100.0,"suggestLower":false,"suggestPrices":true})");
    EXPECT_EQ(
        stock::costing_change_method_json("{}", "FIFO", "2025-01-01", "2025-01-01"),
        R"({"periods":[{"from":null,"method":"fifo"}],"roundTo":100.0,"suggestLower":false,"suggestPrices":true})");
    try {
        stock::costing_change_method_json("{}", "average", "2024-12-31", "2025-01-01");
        FAIL();
    } catch (const stock::CostingOperationError& e) {
        EXPECT_STREQ(e.what(), "The new method can start today or later, never on a day that has passed.");
    }
    EXPECT_EQ(stock::costing_suggest_price(69046, 1, 1, 100), 69000);
}
