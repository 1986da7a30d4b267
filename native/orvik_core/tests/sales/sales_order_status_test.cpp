#include "orvik_core/sales/sales_order_status.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using orvik_core::sales::is_selectable_sales_order_status;
using orvik_core::sales::resolve_sales_order_save_status;

struct StatusCase {
    std::optional<std::string> stored;
    const char* requested;
    const char* expected;
};

TEST(SalesOrderStatus, ResolveTable) {
    const std::vector<StatusCase> cases = {
        {std::nullopt, "complete", "open"}, {"draft", "complete", "draft"}, {"open", "cancelled", "cancelled"},
        {"fulfilled", "draft", "draft"},    {"fulfilled", "open", "open"},  {"fulfilled", "fulfilled", "fulfilled"},
        {std::string(), "complete", ""},    {std::nullopt, "", "open"},     {"paid", "Open", "paid"},  // case matters
        {std::nullopt, "draft", "draft"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(resolve_sales_order_save_status(c.stored, c.requested), c.expected)
            << c.stored.value_or("<none>") << " / " << c.requested;
    }
}

TEST(SalesOrderStatus, SelectableStatuses) {
    EXPECT_TRUE(is_selectable_sales_order_status("open"));
    EXPECT_TRUE(is_selectable_sales_order_status("cancelled"));
    EXPECT_TRUE(is_selectable_sales_order_status("draft"));
    EXPECT_FALSE(is_selectable_sales_order_status("void"));
    EXPECT_FALSE(is_selectable_sales_order_status(" open"));
}

}  // namespace

namespace {

TEST(SalesOrderStatus, DeadStatusesAreExactText) {
    using orvik_core::sales::is_dead_sales_order_status;
    for (const char* dead : {"draft", "cancelled", "void"}) EXPECT_TRUE(is_dead_sales_order_status(dead)) << dead;
    for (const char* live : {"Draft", "Void", " void", "voided", "canceled", "open", "fulfilled", ""})
        EXPECT_FALSE(is_dead_sales_order_status(live)) << live;
}

}  // namespace
