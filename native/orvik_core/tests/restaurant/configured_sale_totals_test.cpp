#include "orvik_core/restaurant/configured_sale_totals.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace restaurant = orvik_core::restaurant;

namespace {

constexpr double kTotalsNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTotalsInf = std::numeric_limits<double>::infinity();

restaurant::TaxSettings totals_tax(const char* mode, double rate, const char* rounding = "nearest",
                                   bool enabled = true) {
    return {enabled, "VAT", mode, rate, "", rounding};
}

TEST(ConfiguredSaleTotals, RoundsCentsByTheSetting) {
    const struct {
        double amount;
        const char* rounding;
        double cents;
    } cases[] = {
        {10.001, "up", 10.01},
        {10.001, "down", 10},
        {10.001, "nearest", 10},
        {10.005, "nearest", 10.01},
        {1.005, "nearest", 1.01},
        {1.005, "other", 1.01},
        {10.0, "up", 10},
        {-1.005, "nearest", -1.01},
        {-1.001, "down", -1.01},
        {-1.001, "up", -1},
        {kTotalsNaN, "nearest", 0},
        {kTotalsNaN, "up", 0},
        {kTotalsInf, "down", 92233720368547758.07},
        {-kTotalsInf, "nearest", -92233720368547758.08},
    };
    for (const auto& c : cases)
        EXPECT_EQ(restaurant::round_by_setting(c.amount, c.rounding), c.cents) << c.amount << " " << c.rounding;
}

TEST(ConfiguredSaleTotals, TakesTaxOutOrAddsIt) {
    using Totals = restaurant::ConfiguredSaleTotals;
    const struct {
        const char* name;
        restaurant::TaxSettings settings;
        double subtotal, discount;
        Totals totals;  // discount, line subtotal, order subtotal, totals_tax, included, total
    } cases[] = {
        {"inclusive", totals_tax("inclusive", 18), 1180, 0, {0, 1180, 1000, 180, true, 1180}},
        {"exclusive", totals_tax("exclusive", 18), 1000, 0, {0, 1000, 1000, 180, false, 1180}},
        {"any other mode adds", totals_tax("added", 10), 100, 0, {0, 100, 100, 10, false, 110}},
        {"discount first", totals_tax("exclusive", 10), 200, 50, {50, 200, 150, 15, false, 165}},
        {"discount capped", totals_tax("exclusive", 18), 30, 50, {30, 30, 0, 0, false, 0}},
        {"rounded up", totals_tax("disabled", 0, "up"), 10.001, 0, {0, 10.01, 10.01, 0, false, 10.01}},
        {"rounded down", totals_tax("disabled", 0, "down"), 10.001, 0, {0, 10, 10, 0, false, 10}},
        {"totals_tax rounded up", totals_tax("exclusive", 15, "up"), 10.01, 0, {0, 10.01, 10.01, 1.51, false, 11.52}},
        {"switched off", totals_tax("exclusive", 18, "nearest", false), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"mode disabled", totals_tax("disabled", 18), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"rate zero", totals_tax("inclusive", 0), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"rate not a number", totals_tax("exclusive", kTotalsNaN), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"rate infinite", totals_tax("exclusive", kTotalsInf), 1000, 0, {0, 1000, 1000, 0, false, 1000}},
        {"unreadable amounts", totals_tax("exclusive", 18), kTotalsNaN, kTotalsInf, {0, 0, 0, 0, false, 0}},
        {"negative amounts", totals_tax("exclusive", 18), -100, -5, {0, 0, 0, 0, false, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(restaurant::calculate_configured_sale_totals(c.settings, c.subtotal, c.discount), c.totals) << c.name;
}

TEST(ConfiguredSaleTotals, InclusivePartsAddUpToTheTotal) {
    // Whatever the rate, the totals_tax taken out and what is left make the amount paid.
    for (double rate : {5.0, 7.5, 16.0, 18.0, 25.0})
        for (double subtotal : {0.01, 0.99, 10.0, 99.99, 1234.56}) {
            const auto t = restaurant::calculate_configured_sale_totals(totals_tax("inclusive", rate), subtotal, 0);
            EXPECT_NEAR(t.order_subtotal + t.tax_amount, t.total, 1e-9) << rate << " " << subtotal;
            EXPECT_EQ(t.total, subtotal);
        }
}

}  // namespace
