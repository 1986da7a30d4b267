#include "orvik_core/restaurant/configured_sale_totals.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace restaurant = orvik_core::restaurant;

namespace {

restaurant::TaxSettings tax(const char* mode, double rate, const char* rounding = "nearest") {
    restaurant::TaxSettings settings;
    settings.enabled = true;
    settings.mode = mode;
    settings.rate_percent = rate;
    settings.rounding = rounding;
    return settings;
}

TEST(ConfiguredSaleTotals, RoundingSettingChoosesTheCent) {
    const struct {
        double amount;
        const char* rounding;
        double expected;
    } cases[] = {
        {1.005, "nearest", 1.01},  // typed 1.005 is 1.00499... in binary
        {2.344, "nearest", 2.34},
        {2.345, "nearest", 2.35},
        {-2.345, "nearest", -2.35},
        {2.349, "down", 2.34},
        {-2.341, "down", -2.35},
        {2.341, "up", 2.35},
        {2.34, "up", 2.34},  // a whole cent is not raised by binary error
        {0.1 + 0.2, "up", 0.3},
        {-2.349, "up", -2.34},
        {7.777, "sideways", 7.78},
        {0, "up", 0},
        {std::numeric_limits<double>::quiet_NaN(), "nearest", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.amount) + " " + c.rounding);
        const double got = restaurant::round_by_setting(c.amount, c.rounding);
        EXPECT_DOUBLE_EQ(got, c.expected);
        EXPECT_FALSE(std::signbit(got) && got == 0);
    }
}

TEST(ConfiguredSaleTotals, TaxModesTakeOutOrAddTheTax) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* name;
        restaurant::TaxSettings settings;
        double subtotal;
        double discount;
        restaurant::ConfiguredSaleTotals expected;  // discount, line, order subtotal, tax, included, total
    } cases[] = {
        {"defaults charge no tax", {}, 1000, 100, {100, 1000, 900, 0, false, 900}},
        {"exclusive adds", tax("exclusive", 18), 10000, 0, {0, 10000, 10000, 1800, false, 11800}},
        {"any other mode adds", tax("sales", 10), 50, 0, {0, 50, 50, 5, false, 55}},
        {"inclusive takes out", tax("inclusive", 18), 11800, 0, {0, 11800, 10000, 1800, true, 11800}},
        {"discount before tax", tax("exclusive", 18), 1000, 200, {200, 1000, 800, 144, false, 944}},
        {"discount capped at subtotal", tax("exclusive", 18), 500, 800, {500, 500, 0, 0, false, 0}},
        {"mode disabled", tax("disabled", 18), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"switched off",
         [] {
             auto s = tax("exclusive", 18);
             s.enabled = false;
             return s;
         }(),
         1000,
         0,
         {0, 1000, 1000, 0, false, 1000}},
        {"zero rate", tax("exclusive", 0), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"infinite rate", tax("exclusive", inf), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"unusable amounts count nothing", tax("exclusive", 18), -5, inf, {0, 0, 0, 0, false, 0}},
        {"NaN subtotal", tax("exclusive", 18), std::numeric_limits<double>::quiet_NaN(), 0, {0, 0, 0, 0, false, 0}},
        {"down rounding of tax", tax("exclusive", 18, "down"), 10.05, 0, {0, 10.05, 10.05, 1.8, false, 11.85}},
        {"up rounding of tax", tax("exclusive", 18, "up"), 10.05, 0, {0, 10.05, 10.05, 1.81, false, 11.86}},
        {"inclusive rounds its share", tax("inclusive", 18), 100, 0, {0, 100, 84.75, 15.25, true, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = restaurant::calculate_configured_sale_totals(c.settings, c.subtotal, c.discount);
        EXPECT_DOUBLE_EQ(got.discount_amount, c.expected.discount_amount);
        EXPECT_DOUBLE_EQ(got.line_subtotal, c.expected.line_subtotal);
        EXPECT_DOUBLE_EQ(got.order_subtotal, c.expected.order_subtotal);
        EXPECT_DOUBLE_EQ(got.tax_amount, c.expected.tax_amount);
        EXPECT_EQ(got.tax_included, c.expected.tax_included);
        EXPECT_DOUBLE_EQ(got.total, c.expected.total);
    }
}

}  // namespace
