#include "orvik_core/pos_discounts.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace pd = orvik_core::pos_discounts;

namespace {

pd::DiscountSettings settings(std::optional<double> max_amount = std::nullopt, double max_percent = 20) {
    pd::DiscountSettings s;
    s.max_custom_amount = max_amount;
    s.max_custom_percent = max_percent;
    s.presets = {{"p10", "10%", "percent", 10, true}, {"fixed", "1500", "amount", 1500, true},
                 {"neg", "-20", "amount", -20, true}, {"off", "off", "percent", 5, false},
                 {"p10", "dup", "percent", 50, true}, {"", "empty id", "amount", 7, true}};
    return s;
}

TEST(PosDiscounts, SelectionValues) {
    EXPECT_EQ(pd::discount_preset_selection("disc-5"), "preset:disc-5");
    EXPECT_EQ(pd::selected_preset_id("preset:"), "");
    EXPECT_EQ(pd::selected_preset_id("preset:x"), "x");
    EXPECT_FALSE(pd::selected_preset_id("custom").has_value());
    EXPECT_FALSE(pd::selected_preset_id("Preset:x").has_value());
}

TEST(PosDiscounts, Amounts) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* selection;
        pd::DiscountSettings settings;
        const char* custom_type;
        double subtotal;
        double custom_value;
        double expected;
    };
    const Case cases[] = {
        {"preset:p10", settings(), "amount", 1000, 0, 100},
        {"preset:fixed", settings(), "amount", 1000, 0, 1000},
        {"preset:neg", settings(), "amount", 1000, 0, -20},
        {"preset:off", settings(), "amount", 1000, 0, 50},
        {"preset:", settings(), "amount", 1000, 0, 7},
        {"preset:missing", settings(), "amount", 1000, 0, 0},
        {"custom", settings(), "amount", 1000, 300, 200},
        {"custom", settings(150), "amount", 1000, 300, 150},
        {"custom", settings(), "amount", 1000, -50, 0},
        {"custom", settings(), "percent", 1000, 50, 200},
        {"custom", settings(std::nullopt, kNaN), "amount", 1000, 300, 0},
        {"custom", settings(std::nullopt, kInf), "amount", 1000, 300, 0},
        {"custom", settings(), "amount", 1000, kNaN, 0},
        {"custom ", settings(), "amount", 1000, 300, 0},
        {"CUSTOM", settings(), "amount", 1000, 300, 0},
        {"", settings(), "amount", 1000, 300, 0},
        {"preset:fixed", settings(), "amount", -500, 0, -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " " + std::to_string(c.custom_value));
        EXPECT_DOUBLE_EQ(pd::pos_discount_amount(c.selection, c.settings, c.custom_type, c.subtotal, c.custom_value),
                         c.expected);
    }
}

TEST(PosDiscounts, CapPassesOverNaN) {
    EXPECT_DOUBLE_EQ(pd::cap_custom_discount(settings(), 300, std::numeric_limits<double>::quiet_NaN()), 300);
    EXPECT_DOUBLE_EQ(pd::cap_custom_discount(settings(50), 300, 1000), 50);
}

}  // namespace
