#include "orvik_core/money/format_money.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace money = orvik_core::money;

namespace {

TEST(FormatMoney, Table) {
    struct Case {
        const char* code;  // nullptr: no code
        double amount;
        const char* expected;
    };
    const Case cases[] = {{nullptr, 1234567.5, "TSh 1,234,568"},
                          {"KES", 1234.5, "KSh 1,234.50"},
                          {"KES", 2.675, "KSh 2.68"},
                          {"KES", -2.675, "KSh -2.68"},
                          {"USD", 0.005, "USD 0.01"},
                          {"USD", -1000000.005, "USD -1,000,000.01"},
                          {"XAF", 2.5, "XAF 3"},
                          {"TZS", -2.5, "TSh -2"},
                          {"ZAR", 0, "R 0.00"},
                          {"TZS", 1e21, "TSh 1,000,000,000,000,000,000,000"},
                          {"USD", -0.0, "USD 0.00"},
                          {"TZS", -0.2, "TSh -0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(money::format_money(c.code ? std::optional<std::string_view>(c.code) : std::nullopt, c.amount),
                  c.expected);
    }
}

TEST(FormatMoney, GroupThousands) {
    EXPECT_EQ(money::group_thousands(std::numeric_limits<double>::quiet_NaN()), "0");
    EXPECT_EQ(money::group_thousands(999.5), "1,000");
    EXPECT_EQ(money::group_thousands(-1500.5), "-1,500");
    EXPECT_EQ(money::group_thousands(-0.4), "-0");
    EXPECT_EQ(money::group_thousands(123), "123");
}

}  // namespace

namespace {

TEST(FormatMoney, HalfCentSteps) {
    for (int k = 0; k <= 400; ++k) {
        const int cents = (k + 1) / 2;
        const std::string digits =
            std::to_string(cents / 100) + "." + (cents % 100 < 10 ? "0" : "") + std::to_string(cents % 100);
        ASSERT_EQ(money::format_money("USD", k * 0.005), "USD " + digits) << k;
        if (cents != 0) {
            ASSERT_EQ(money::format_money("USD", -k * 0.005), "USD -" + digits) << k;
        }
    }
}

}  // namespace
