#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_domain/money/money_format.hpp"

namespace orvik_domain::money {
namespace {

namespace core = orvik_bridge::api::domain;

class MoneyFormatTest : public ::testing::Test {
  protected:
    void SetUp() override { setShopCurrency("TZS"); }
    void TearDown() override { setShopCurrency("TZS"); }
};

// The Part's worked examples: the App's own formatting of finite amounts.
TEST_F(MoneyFormatTest, FormatsAmountsAsTheExamplesSay) {
    struct Case {
        double amount;
        std::optional<std::string> currency;
        const char* text;
    };
    const std::vector<Case> cases = {
        {1234567.891, "KES", "KSh 1,234,567.89"},
        {100, "KES", "KSh 100.00"},
        {-1234.56, "KES", "KSh -1,234.56"},
        {1234.5, std::nullopt, "TSh 1,235"},
        {2.5, std::nullopt, "TSh 3"},
        {-2.5, std::nullopt, "TSh -2"},
        {-0.3, std::nullopt, "TSh -0"},
        {-0.6, std::nullopt, "TSh -1"},
        {2.4999999, std::nullopt, "TSh 2"},
        {-0.0, std::nullopt, "TSh 0"},
        {2.675, "USD", "USD 2.68"},
        {1.005, "USD", "USD 1.01"},
        {-1.005, "USD", "USD -1.01"},
        {-0.004, "USD", "USD 0.00"},
        {999.995, "USD", "USD 1,000.00"},
        {0.1 + 0.2, "USD", "USD 0.30"},
        {12, "ZAR", "R 12.00"},
        {1234.5, "XYZ", "XYZ 1,235"},
        {1234567, "UGX", "USh 1,234,567"},
        {1000, "", " 1,000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(formatMoney(c.amount, c.currency), c.text);
    }
}

// Every finite amount the App formats itself reads as the core's text.
TEST_F(MoneyFormatTest, AgreesWithTheCoreOnEveryCurrency) {
    const std::vector<double> amounts = {0,     -0.0,  0.004,         0.005,     -0.005,  0.5,    -0.5,
                                         -0.49, 1.005, 2.675,         -2.675,    999.995, 1234.5, -1234.5,
                                         1e15,  -1e15, 123456789.987, 0.1 + 0.2, 1e20,    -1e-9,  42};
    for (const std::string code : {"TZS", "KES", "UGX", "RWF", "BIF", "USD", "EUR", "GBP", "ZAR", "XYZ"}) {
        for (const double amount : amounts) {
            SCOPED_TRACE(code + " " + std::to_string(amount));
            EXPECT_EQ(formatMoney(amount, code), core::domain_format_money(amount, code));
            EXPECT_EQ(formatMoneyDigits(amount, code), core::domain_format_money_digits(amount, code));
        }
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const double odd : {nan, inf, -inf}) {
        EXPECT_EQ(formatMoney(odd, std::string("KES")), core::domain_format_money(odd, std::string("KES")));
        EXPECT_EQ(formatMoneyDigits(odd, std::string("KES")), core::domain_format_money_digits(odd, "KES"));
        EXPECT_EQ(formatMoney(odd), core::domain_format_money(odd, std::string("TZS")));
    }
}

TEST_F(MoneyFormatTest, ShopCurrencyIsTrimmedAndDefaultsToShillings) {
    setShopCurrency("  KES ");
    EXPECT_EQ(shopCurrency(), "KES");
    EXPECT_EQ(formatMoney(1234.5), "KSh 1,234.50");
    EXPECT_EQ(formatMoneyDigits(1234.5), "1,234.50");
    EXPECT_EQ(formatMoney(1000, std::string()), " 1,000.00") << "an empty code uses the shop currency's decimals";
    setShopCurrency("   ");
    EXPECT_EQ(shopCurrency(), "TZS");
    EXPECT_EQ(formatMoneyDigits(1234.5, std::string("KES")), "1,234.50");
    EXPECT_EQ(formatMoneyDigits(1234.5, std::string("")), "1,235");
}

TEST_F(MoneyFormatTest, NumberConversionsAreTheCoreAnswers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> values = {0, 1, -2.5, 2.5, 0.1 + 0.2, 1e21, -1e21, 1234567.891, nan, inf, -inf, 9.3e18};
    for (const double value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(jsRound(value), core::domain_js_round(value));
        EXPECT_EQ(jsNumberToString(value), core::domain_js_number_to_string(value));
        EXPECT_EQ(jsToNumber(value), core::domain_js_to_number("number", value, std::nullopt, 0));
        EXPECT_EQ(compactMoney(value, std::string("KES")), core::domain_compact_money(value, std::string("KES")));
        EXPECT_EQ(compactMoney(value, std::nullopt), core::domain_compact_money(value, std::nullopt));
    }
    EXPECT_EQ(jsToNumber(nan), 0);
    EXPECT_EQ(jsRound(-2.5), -2);
    EXPECT_EQ(jsRound(2.5), 3);
    EXPECT_EQ(jsNumberToString(0.1 + 0.2), "0.30000000000000004");
    EXPECT_EQ(jsNumberToString(1e21), "1e+21");
    EXPECT_EQ(compactMoney(1500000, std::nullopt), "TSh 1.5M");
    EXPECT_EQ(compactMoney(12000, std::string("KES")), "KSh 12K");
    EXPECT_EQ(jsToLocaleString(-1234567), "-1,234,567");
    EXPECT_EQ(jsToLocaleString(999), "999");
    EXPECT_EQ(jsToLocaleString(1000), "1,000");
}

}  // namespace
}  // namespace orvik_domain::money
