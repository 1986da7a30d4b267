#include "orvik_core/restaurant/order_totals.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace restaurant = orvik_core::restaurant;
using nlohmann::json;

namespace {

restaurant::RestaurantOrderLine line(const char* id, json quantity, json price, json cancelled = 0, json sent = 0) {
    return {id, "p-" + std::string(id), "Dish", "SKU", quantity, price, cancelled, sent, "", std::nullopt, 0};
}

restaurant::TaxSettings exclusive(double rate) {
    restaurant::TaxSettings settings;
    settings.enabled = true;
    settings.mode = "exclusive";
    settings.rate_percent = rate;
    return settings;
}

TEST(RestaurantOrderTotals, LinesAreNormalisedAndPricedInCents) {
    const std::vector<restaurant::RestaurantOrderLine> lines{
        line("a", 3, 2500, 1),          // 2 left at 2,500
        line("b", 3, 100, 5, 9),        // cancelled and sent capped at the quantity
        line("c", 2, -40),              // a negative price is stored as 0
        line("d", "1,5", "10.005"),     // typed texts read by their digits
        line("e", -2, 10, -1, nullptr)  // a negative quantity is 0
    };
    const auto got = restaurant::calculate_restaurant_order_totals(lines, std::nullopt, false, 0, 0);
    ASSERT_EQ(got.lines.size(), 5u);
    EXPECT_DOUBLE_EQ(got.lines[0].line_total, 5000);
    EXPECT_EQ(got.lines[1].cancelled_quantity, json(3.0));
    EXPECT_EQ(got.lines[1].sent_quantity, json(3.0));
    EXPECT_DOUBLE_EQ(got.lines[1].line_total, 0);
    EXPECT_EQ(got.lines[2].unit_price, json(0.0));
    EXPECT_EQ(got.lines[3].quantity, json(15.0));
    EXPECT_DOUBLE_EQ(got.lines[3].line_total, 150.08);
    EXPECT_EQ(got.lines[4].quantity, json(0.0));
    EXPECT_EQ(got.lines[4].cancelled_quantity, json(0.0));
    EXPECT_EQ(got.lines[4].sent_quantity, json(0.0));
    EXPECT_EQ(got.lines[0].description, "Dish");
    EXPECT_DOUBLE_EQ(got.subtotal, 5150.08);
    EXPECT_DOUBLE_EQ(got.total, 5150.08);
}

TEST(RestaurantOrderTotals, DeliveryFeeIsTaxedOnlyWhenTheSettingsChargeTax) {
    const std::vector<restaurant::RestaurantOrderLine> lines{line("a", 4, 2500)};
    const struct {
        const char* name;
        std::optional<restaurant::TaxSettings> settings;
        bool fee_taxed;
        double fee;
        double tax, total, fee_tax, fee_net;
        bool marked_taxed;
    } cases[] = {
        {"tax off, untaxed fee", std::nullopt, false, 2000, 0, 12000, 0, 2000, false},
        {"exclusive tax, fee taxed", exclusive(18), true, 2000, 2160, 14160, 360, 2000, true},
        {"exclusive tax, fee untaxed", exclusive(18), false, 2000, 1800, 13800, 0, 2000, false},
        {"fee taxed but tax disabled", restaurant::TaxSettings{}, true, 2000, 0, 12000, 0, 2000, false},
        {"negative fee", exclusive(18), true, -50, 1800, 11800, 0, 0, false},
        {"infinite fee", exclusive(18), true, std::numeric_limits<double>::infinity(), 1800, 11800, 0, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto got = restaurant::calculate_restaurant_order_totals(lines, c.settings, c.fee_taxed, c.fee, 0);
        EXPECT_DOUBLE_EQ(got.subtotal, 10000);
        EXPECT_DOUBLE_EQ(got.tax, c.tax);
        EXPECT_DOUBLE_EQ(got.total, c.total);
        EXPECT_DOUBLE_EQ(got.delivery_fee_tax, c.fee_tax);
        EXPECT_DOUBLE_EQ(got.delivery_fee_net, c.fee_net);
        EXPECT_EQ(got.delivery_fee_taxed, c.marked_taxed);
    }
}

TEST(RestaurantOrderTotals, InclusiveTaxAndDiscountComeFromTheSaleTotals) {
    restaurant::TaxSettings inclusive = exclusive(18);
    inclusive.mode = "inclusive";
    const std::vector<restaurant::RestaurantOrderLine> lines{line("a", 1, 12800)};
    const auto got = restaurant::calculate_restaurant_order_totals(lines, inclusive, true, 1180, 1000);
    EXPECT_DOUBLE_EQ(got.discount, 1000);
    EXPECT_DOUBLE_EQ(got.subtotal, 10000);  // 11,800 less the tax it holds
    EXPECT_DOUBLE_EQ(got.delivery_fee_net, 1000);
    EXPECT_DOUBLE_EQ(got.delivery_fee_tax, 180);
    EXPECT_DOUBLE_EQ(got.tax, 1980);
    EXPECT_DOUBLE_EQ(got.total, 12980);
}

TEST(DeliveryFeeTotals, TaxedOrPassedThrough) {
    EXPECT_EQ(restaurant::delivery_fee_totals(exclusive(18), true, 2000),
              (restaurant::DeliveryFeeTotals{true, 2000, 360, 2360}));
    EXPECT_EQ(restaurant::delivery_fee_totals(exclusive(18), false, 2000),
              (restaurant::DeliveryFeeTotals{false, 2000, 0, 2000}));
    EXPECT_EQ(restaurant::delivery_fee_totals(exclusive(18), true, std::numeric_limits<double>::quiet_NaN()),
              (restaurant::DeliveryFeeTotals{false, 0, 0, 0}));
    // A rate so small that the fee's tax rounds to nothing leaves the fee untaxed.
    EXPECT_EQ(restaurant::delivery_fee_totals(exclusive(0.01), true, 10),
              (restaurant::DeliveryFeeTotals{false, 10, 0, 10}));
}

}  // namespace
