#include "orvik_bridge/api/domain/money.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

constexpr double kMoneyNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMoneyInf = std::numeric_limits<double>::infinity();
constexpr std::int64_t kMoneyInt64Max = std::numeric_limits<std::int64_t>::max();

const domain_walk::WalkGroup kMoneyWalk{
    "money", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_cash_round", [] { return std::isinf(domain_cash_round(kMoneyInf, "TZS")); }},
            {"domain_compact_money", [] { return domain_compact_money(kMoneyNaN, std::nullopt) == "TSh 0"; }},
            {"domain_format_money", [] { return domain_format_money(kMoneyNaN, std::nullopt) == "TSh 0"; }},
            {"domain_format_money_digits", [] { return domain_format_money_digits(kMoneyNaN, "") == "0"; }},
            {"domain_js_locale_compare", [] { return domain_js_locale_compare("", "") == 0; }},
            {"domain_js_number", [] { return std::isnan(domain_js_number("abc")); }},
            {"domain_js_number_to_string", [] { return domain_js_number_to_string(kMoneyNaN) == "NaN"; }},
            {"domain_js_round", [] { return domain_js_round(kMoneyNaN) == 0; }},
            {"domain_js_to_locale_string", [] { return domain_js_to_locale_string(kMoneyNaN) == "0"; }},
            {"domain_js_to_number", [] { return domain_js_to_number("number", kMoneyNaN, std::nullopt, 7) == 7; }},
            {"domain_round_money", [] { return domain_round_money(kMoneyNaN, "up") == 0; }},
            {"domain_round_to_currency", [] { return std::isnan(domain_round_to_currency(kMoneyNaN, "USD")); }},
        };
    }};

// Same value and same sign of zero; NaN matches NaN.
void money_expect_same(double got, double expected, const std::string& what) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << what << ": " << got;
        return;
    }
    EXPECT_EQ(got, expected) << what;
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << what << ": sign of " << got;
}

TEST(MoneyOperationsTest, JsNumberReadsAWholeTrimmedText) {
    const struct {
        const char* text;
        double expected;
    } cases[] = {
        {" 12.5 ", 12.5},
        {"", 0},
        {"   ", 0},
        {"1e3", 1000},
        {"12,5", kMoneyNaN},
        {"abc", kMoneyNaN},
        {"Infinity", kMoneyInf},
        {"-infinity", -kMoneyInf},
        {"\u00a012\u2003", 12},
        {".5", 0.5},
        {"5.", 5},
        {".", kMoneyNaN},
        {"0x10", kMoneyNaN},
    };
    for (const auto& c : cases) money_expect_same(domain_js_number(c.text), c.expected, c.text);
}

TEST(MoneyOperationsTest, JsToNumberIsLenientWithAFallback) {
    const struct {
        const char* kind;
        std::optional<double> number;
        std::optional<std::string> text;
        double expected;
    } cases[] = {
        {"string", std::nullopt, "TSh 1,234.50", 1234.5},
        {"string", std::nullopt, "abc", 0},
        {"string", std::nullopt, "5.", 5},
        {"string", std::nullopt, ".5", 0.5},
        {"string", std::nullopt, "-", -1},
        {"string", std::nullopt, ".", -1},
        {"string", std::nullopt, "1-2", -1},
        {"string", std::nullopt, "1.2.3", -1},
        {"string", std::nullopt, "1e5", 15},
        {"string", std::nullopt, std::nullopt, -1},
        {"number", 12.25, std::nullopt, 12.25},
        {"number", kMoneyInf, std::nullopt, -1},
        {"number", kMoneyNaN, std::nullopt, -1},
        {"number", std::nullopt, "12", -1},
        {"null", 3.0, "3", -1},
        {"Number", 3.0, std::nullopt, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_js_to_number(c.kind, c.number, c.text, -1), c.expected)
            << c.kind << " " << c.text.value_or("(no text)");
}

TEST(MoneyOperationsTest, NumberTextsFollowTheEcmaScriptRules) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.30000000000000004"},
        {1e21, "1e+21"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {-0.0, "0"},
        {1.5, "1.5"},
        {100, "100"},
        {kMoneyNaN, "NaN"},
        {-kMoneyInf, "-Infinity"},
        {123456789012345680000.0, "123456789012345683968"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_js_number_to_string(c.value), c.text) << c.text;

    const struct {
        double value;
        const char* text;
    } grouped[] = {
        {1234.5, "1,235"},
        {999999.5, "1,000,000"},
        {-2.5, "-2"},
        {-0.4, "-0"},
        {-0.0, "0"},
        {kMoneyNaN, "0"},
        {1e300, "9,223,372,036,854,775,807"},
    };
    for (const auto& c : grouped) EXPECT_EQ(domain_js_to_locale_string(c.value), c.text) << c.value;
}

TEST(MoneyOperationsTest, JsRoundSendsHalvesUpAndSaturates) {
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -2},
        {-0.5, 0},
        {kMoneyNaN, 0},
        {1e300, kMoneyInt64Max},
        {-kMoneyInf, std::numeric_limits<std::int64_t>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_js_round(c.value), c.expected) << c.value;
}

TEST(MoneyOperationsTest, LocaleCompareAnswersMinusOneZeroOrOne) {
    const struct {
        const char* left;
        const char* right;
        std::int64_t expected;
    } cases[] = {
        {"apple", "Apple", -1}, {"Apple", "apple", 1}, {"a", "B", -1}, {"a", "a b", -1},      {"caf\u00e9", "cafz", 1},
        {"10", "9", -1},        {"same", "same", 0},   {"", "a", -1},  {"zebra", "apple", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_js_locale_compare(c.left, c.right), c.expected) << c.left << " / " << c.right;
}

TEST(MoneyOperationsTest, MoneyTextsUseTheCurrencyTable) {
    const struct {
        double amount;
        std::optional<std::string> currency;
        const char* text;
    } cases[] = {
        {1234.5, "KES", "KSh 1,234.50"}, {1234.5, "TZS", "TSh 1,235"},
        {5, std::nullopt, "TSh 5"},      {5, "XYZ", "XYZ 5"},
        {-0.001, "USD", "USD 0.00"},     {-1234.567, "USD", "USD -1,234.57"},
        {2.5, "ZAR", "R 2.50"},          {1000000, "UGX", "USh 1,000,000"},
        {-0.5, "USD", "USD -0.50"},      {kMoneyNaN, "KES", "KSh 0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(domain_format_money(c.amount, c.currency), c.text) << c.amount;
        // The digits are the money text after its symbol and space.
        const std::string text = c.text;
        EXPECT_EQ(domain_format_money_digits(c.amount, c.currency.value_or("TZS")), text.substr(text.find(' ') + 1))
            << c.amount;
    }

    const struct {
        double amount;
        std::optional<std::string> currency;
        const char* text;
    } compact[] = {
        {1500, std::nullopt, "TSh 2K"}, {2500000, "KES", "KSh 2.5M"},     {1200000000, std::nullopt, "TSh 1.2B"},
        {999, "USD", "USD 999"},        {-1500, std::nullopt, "TSh -2K"}, {999.5, "TZS", "TSh 1000"},
    };
    for (const auto& c : compact) EXPECT_EQ(domain_compact_money(c.amount, c.currency), c.text) << c.amount;
}

TEST(MoneyOperationsTest, RoundMoneyByMode) {
    const struct {
        double amount;
        const char* mode;
        double expected;
    } cases[] = {
        {1.005, "", 1.01},           {1.001, "up", 1.01}, {1.00000001, "up", 1.0}, {1.009, "down", 1.0},
        {-1.005, "", -1.01},         {-0.001, "", 0.0},   {-0.001, "up", 0.0},     {-0.001, "down", -0.01},
        {2.345, "Up", 2.35},         {2.344, "UP", 2.34}, {kMoneyNaN, "", 0.0},    {kMoneyNaN, "down", 0.0},
        {12.3456, "nearest", 12.35},
    };
    for (const auto& c : cases)
        money_expect_same(domain_round_money(c.amount, c.mode), c.expected, std::to_string(c.amount) + " " + c.mode);
}

TEST(MoneyOperationsTest, CurrencyAndCashRounding) {
    const struct {
        double amount;
        const char* currency;
        double expected;
    } to_currency[] = {
        {1234.5, "TZS", 1235}, {1.005, "USD", 1.01}, {1.5, "XYZ", 2}, {-0.4, "TZS", 0.0}, {kMoneyInf, "USD", kMoneyInf},
    };
    for (const auto& c : to_currency)
        money_expect_same(domain_round_to_currency(c.amount, c.currency), c.expected, c.currency);

    const struct {
        double amount;
        const char* currency;
        double expected;
    } cash[] = {
        {1225, "TZS", 1250}, {1224, "TZS", 1200}, {-75, "TZS", -50}, {10.04, "USD", 10.04},
        {17.3, "KES", 17},   {149, "UGX", 100},   {2.5, "XYZ", 3},   {kMoneyNaN, "TZS", kMoneyNaN},
    };
    for (const auto& c : cash) money_expect_same(domain_cash_round(c.amount, c.currency), c.expected, c.currency);
}

}  // namespace
