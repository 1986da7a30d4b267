#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "orvik_core/money/format_money.hpp"
#include "orvik_core/money/compact_money.hpp"
#include "orvik_core/money/money_amount.hpp"

namespace money = orvik_core::money;
using orvik_core::money::compact_money;

namespace {

struct AmountCase {
    unsigned decimals;
    double amount;
    const char* text;
};

TEST(MoneyAmount, FormatAmountRoundsHalfAwayAfterNudge) {
    const AmountCase cases[] = {
        {2, 0.005, "0.01"},     {2, -0.005, "-0.01"},      {2, 0.015, "0.02"},
        {2, 1.005, "1.01"},     {2, 1234.565, "1,234.57"}, {2, -1234.565, "-1,234.57"},
        {2, -0.004, "0.00"},    {2, -0.0, "0.00"},         {2, 1000000, "1,000,000.00"},
        {2, 0.1 + 0.2, "0.30"}, {1, 12.25, "12.3"},        {2, 7, "7.00"},
        {2, 0.05, "0.05"},      {0, 1250.5, "1,251"},      {0, -0.3, "-0"},
        {2, std::nan(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(money::format_amount(c.decimals, c.amount), c.text) << c.amount << " @" << c.decimals;
}

TEST(MoneyAmount, LargeAmountsKeepTheirLastDigit) {
    // In the tens of trillions a cents value divided by 100 and scaled back can
    // land on the next cent; the digits must come from the whole cents.
    EXPECT_EQ(money::format_amount(2, 35433601537590.125), "35,433,601,537,590.13");
    EXPECT_EQ(money::format_amount(2, 35309843944392.445), "35,309,843,944,392.45");
    EXPECT_EQ(money::format_money("KES", 35433601537590.125), "KSh 35,433,601,537,590.13");
}

TEST(MoneyAmount, StepsOfHalfACentAllRoundAwayFromZero) {
    // Every k * 0.005 with odd k lies on a half cent; its text must round away.
    for (int k = 1; k < 2000; k += 2) {
        const double x = k * 0.005;
        const long cents = (k + 1) / 2;
        char expected[64];
        std::snprintf(expected, sizeof expected, "%ld.%02ld", cents / 100, cents % 100);
        std::string grouped = money::format_amount(2, x);
        EXPECT_EQ(grouped, expected) << x;
        EXPECT_EQ(money::format_amount(2, -x), std::string("-") + expected) << -x;
    }
}

TEST(MoneyAmount, FormatMoneyAgreesWithDigitsAndAmount) {
    const char* codes[] = {"TZS", "KES", "UGX", "USD", "ZAR", "XYZ", ""};
    const double amounts[] = {0, -0.0, 1250.5, -1250.505, 0.005, 999999.995, 1e15, -0.3, 1e21, 35433601537590.125};
    for (const char* code : codes)
        for (double a : amounts)
            EXPECT_EQ(money::format_money(code, a),
                      money::format_money(code, 0).substr(0, money::format_money(code, 0).find(' ') + 1) +
                          money::format_money_digits(code, a))
                << code << " " << a;
}

TEST(MoneyAmount, DigitsAndLocaleString) {
    EXPECT_EQ(money::format_money_digits("KES", 1250.5), "1,250.50");
    EXPECT_EQ(money::format_money_digits("TZS", 1250.5), "1,251");
    EXPECT_EQ(money::format_money_digits("XYZ", 1250.6), "1,251");
    EXPECT_EQ(money::js_to_locale_string(-1234567), "-1,234,567");
    EXPECT_EQ(money::js_to_locale_string(0), "0");
    EXPECT_EQ(money::js_to_locale_string(999), "999");
}

TEST(MoneyAmount, LocaleStringRoundsHalfUpAndSaturates) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1234.5, "1,235"},
        {999999.5, "1,000,000"},
        {-2.5, "-2"},
        {-0.4, "-0"},
        {-0.0, "0"},
        {std::nan(""), "0"},
        {1e300, "9,223,372,036,854,775,807"},
        {-std::numeric_limits<double>::infinity(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(money::js_to_locale_string(c.value), c.text) << c.value;
}

TEST(MoneyAmount, FormatMoneyEdgeCases) {
    EXPECT_EQ(money::format_money("TZS", 1250.5), "TSh 1,251");
    EXPECT_EQ(money::format_money("KES", 1250.5), "KSh 1,250.50");
    EXPECT_EQ(money::format_money(std::nullopt, 0), "TSh 0");
    EXPECT_EQ(money::format_money("USD", -0.004), "USD 0.00");
    EXPECT_EQ(money::format_money("USD", -0.005), "USD -0.01");
    EXPECT_EQ(money::format_money("TZS", -0.3), "TSh -0");
    EXPECT_EQ(money::format_money("XYZ", 1250.6), "XYZ 1,251");
    EXPECT_EQ(money::format_money("", 5), " 5");
    EXPECT_EQ(money::group_thousands(999.5), "1,000");
    EXPECT_EQ(money::group_thousands(-1000.5), "-1,000");
    EXPECT_EQ(money::group_thousands(123), "123");
}

TEST(CompactMoney, MagnitudeBands) {
    const struct {
        std::optional<std::string_view> code;
        double amount;
        const char* text;
    } cases[] = {
        {std::nullopt, 1'300'000, "TSh 1.3M"},
        {"KES", 2'500'000'000, "KSh 2.5B"},
        {"TZS", 12'500, "TSh 13K"},
        {"USD", 950, "USD 950"},
        {"TZS", 999'999, "TSh 1000K"},
        {"TZS", 999'999'999, "TSh 1000.0M"},
        {"TZS", 1'500, "TSh 2K"},
        {"TZS", 1'499, "TSh 1K"},
        {"TZS", -1'500, "TSh -2K"},
        {"TZS", -0.5, "TSh 0"},
        {"TZS", 999.5, "TSh 1000"},
        {"TZS", std::nan(""), "TSh 0"},
        {"XYZ", 5, "XYZ 5"},
        {"TZS", 1e21, "TSh 1000000000000.0B"},
    };
    for (const auto& c : cases) EXPECT_EQ(compact_money(c.code, c.amount), c.text) << c.amount;
}

}  // namespace
