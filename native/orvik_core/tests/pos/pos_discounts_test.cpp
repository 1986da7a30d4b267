#include "orvik_core/pos/pos_discounts.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace pos = orvik_core::pos;

namespace {

pos::DiscountSettings discount_settings(std::optional<double> max_amount = std::nullopt, double max_percent = 20) {
    pos::DiscountSettings s;
    s.max_custom_amount = max_amount;
    s.max_custom_percent = max_percent;
    s.presets = {{"p10", "10%", "percent", 10, true}, {"fixed", "1500", "amount", 1500, true},
                 {"neg", "-20", "amount", -20, true}, {"off", "off", "percent", 5, false},
                 {"p10", "dup", "percent", 50, true}, {"", "empty id", "amount", 7, true}};
    return s;
}

TEST(PosDiscounts, SelectionValues) {
    EXPECT_EQ(pos::discount_preset_selection("disc-5"), "preset:disc-5");
    EXPECT_EQ(pos::selected_preset_id("preset:"), "");
    EXPECT_EQ(pos::selected_preset_id("preset:x"), "x");
    EXPECT_FALSE(pos::selected_preset_id("custom").has_value());
    EXPECT_FALSE(pos::selected_preset_id("Preset:x").has_value());
}

TEST(PosDiscounts, Amounts) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* selection;
        pos::DiscountSettings settings;
        const char* custom_type;
        double subtotal;
        double custom_value;
        double expected;
    };
    const Case cases[] = {
        {"preset:p10", discount_settings(), "amount", 1000, 0, 100},
        {"preset:fixed", discount_settings(), "amount", 1000, 0, 1000},
        {"preset:neg", discount_settings(), "amount", 1000, 0, -20},
        {"preset:off", discount_settings(), "amount", 1000, 0, 50},
        {"preset:", discount_settings(), "amount", 1000, 0, 7},
        {"preset:missing", discount_settings(), "amount", 1000, 0, 0},
        {"custom", discount_settings(), "amount", 1000, 300, 200},
        {"custom", discount_settings(150), "amount", 1000, 300, 150},
        {"custom", discount_settings(), "amount", 1000, -50, 0},
        {"custom", discount_settings(), "percent", 1000, 50, 200},
        {"custom", discount_settings(std::nullopt, kNaN), "amount", 1000, 300, 0},
        {"custom", discount_settings(std::nullopt, kInf), "amount", 1000, 300, 0},
        {"custom", discount_settings(), "amount", 1000, kNaN, 0},
        {"custom ", discount_settings(), "amount", 1000, 300, 0},
        {"CUSTOM", discount_settings(), "amount", 1000, 300, 0},
        {"", discount_settings(), "amount", 1000, 300, 0},
        {"preset:fixed", discount_settings(), "amount", -500, 0, -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.selection) + " " + std::to_string(c.custom_value));
        EXPECT_DOUBLE_EQ(pos::pos_discount_amount(c.selection, c.settings, c.custom_type, c.subtotal, c.custom_value),
                         c.expected);
    }
}

TEST(PosDiscounts, CapPassesOverNaN) {
    EXPECT_DOUBLE_EQ(pos::cap_custom_discount(discount_settings(), 300, std::numeric_limits<double>::quiet_NaN()), 300);
    EXPECT_DOUBLE_EQ(pos::cap_custom_discount(discount_settings(50), 300, 1000), 50);
}

}  // namespace
