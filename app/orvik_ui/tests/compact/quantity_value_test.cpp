#include "compact/quantity_value.hpp"

#include <gtest/gtest.h>

using namespace orvik_ui::compact;

namespace {

TEST(QuantityText, ParseTable) {
    const struct {
        const char* text;
        int decimals;
        std::optional<double> want;
    } cases[] = {
        {"1,250.5", 3, 1250.5},
        {" 12 ", 0, 12},
        {"1.2345", 3, std::nullopt},
        {"1.5", 0, std::nullopt},
        {"-", 3, std::nullopt},
        {"", 3, std::nullopt},
        {"5.", 2, 5},
        {".5", 2, 0.5},
        {".", 2, std::nullopt},
        {"-.", 2, std::nullopt},
        {"-7", 0, -7},
        {"1 000", 0, 1000},
        {"abc", 2, std::nullopt},
        {"1.2.3", 3, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(OrvikQuantityText::parse(c.text, c.decimals), c.want) << c.text;
}

TEST(QuantityText, PlainAndGrouped) {
    const struct {
        double v;
        int decimals;
        const char *plain, *grouped;
    } cases[] = {
        {1.5, 3, "1.5", "1.5"},
        {0.1 + 0.2, 3, "0.3", "0.3"},
        {2.5, 0, "3", "3"},
        {7.0, 3, "7", "7"},
        {1.2, 3, "1.2", "1.2"},
        {-0.5, 0, "-1", "-1"},
        {1000, 0, "1000", "1,000"},
        {-1234.5, 2, "-1234.5", "-1,234.5"},
        {1234567.25, 3, "1234567.25", "1,234,567.25"},
        {-1234, 0, "-1234", "-1,234"},
        {999, 0, "999", "999"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OrvikQuantityText::plainText(c.v, c.decimals), c.plain) << c.v;
        EXPECT_EQ(OrvikQuantityText::grouped(c.v, c.decimals), c.grouped) << c.v;
    }
}

OrvikEditingValue at(const QString& text, int caret) { return {text, caret, caret}; }

TEST(AmountFormatter, TypingRules) {
    const OrvikAmountFormatter three(3, false), none(0, false), negative(3, true);
    // A comma types the point.
    EXPECT_EQ(three.formatEditUpdate(at("12", 2), at("12,", 3)), at("12.", 3));
    EXPECT_EQ(none.formatEditUpdate(at("12", 2), at("12.", 3)), at("12", 2));            // no decimals
    EXPECT_EQ(three.formatEditUpdate(at("1.2", 3), at("1.2.", 4)), at("1.2", 3));        // a second point
    EXPECT_EQ(three.formatEditUpdate(at("1.234", 5), at("1.2345", 6)), at("1.234", 5));  // a fourth digit
    EXPECT_EQ(three.formatEditUpdate(at("", 0), at("-", 1)), at("", 0));                 // no negatives
    EXPECT_EQ(negative.formatEditUpdate(at("", 0), at("-", 1)), at("-", 1));
    EXPECT_EQ(three.formatEditUpdate(at("0", 1), at("05", 2)), at("5", 1));  // not "05"
    EXPECT_EQ(negative.formatEditUpdate(at("-0", 2), at("-07", 3)), at("-7", 2));
    EXPECT_EQ(three.formatEditUpdate(at("", 0), at("1 234", 5)), at("1234", 4));  // paste, caret moved back
    EXPECT_EQ(three.formatEditUpdate(at("12", 2), at("123", 3)), at("123", 3));
    // The point goes where the caret is, replacing a selection.
    EXPECT_EQ(three.formatEditUpdate({"1234", 2, 4}, at("12.", 3)), at("12.", 3));
}

TEST(AmountFormatter, TypedKey) {
    EXPECT_EQ(OrvikAmountFormatter::typedKey(at("12", 1), at("172", 2)), QChar('7'));
    EXPECT_EQ(OrvikAmountFormatter::typedKey({"1234", 1, 3}, at("194", 2)), QChar('9'));
    EXPECT_FALSE(OrvikAmountFormatter::typedKey(at("12", 2), at("1", 1)).has_value());     // deletion
    EXPECT_FALSE(OrvikAmountFormatter::typedKey(at("12", 2), at("1234", 4)).has_value());  // paste
    EXPECT_FALSE(OrvikAmountFormatter::typedKey({"12", -1, -1}, at("123", 3)).has_value());
}

TEST(QuantityModel, BoundsDisableThePlusAndSettleClamps) {
    std::vector<double> reported;
    OrvikQuantityModel m(5, {.onChanged = [&](double v) { reported.push_back(v); }, .min = 1, .max = 5, .decimals = 0});
    EXPECT_FALSE(m.increment());
    m.setFocused(true);
    m.typed("9");
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(m.quantity(), 5);
    m.setFocused(false);
    EXPECT_TRUE(reported.empty());  // clamped to 5, which is no change
    EXPECT_EQ(m.text(), "5");
    m.setFocused(true);
    m.typed("3");
    EXPECT_EQ(reported, std::vector<double>{3});
}

TEST(QuantityModel, RemoveButtonAtTheBottom) {
    int removed = 0;
    OrvikQuantityModel m(1, {.onChanged = [](double) {}, .min = 1, .decimals = 0, .onRemove = [&] { ++removed; }});
    ASSERT_TRUE(m.decrement());
    m.decrement()();
    EXPECT_EQ(removed, 1);
    OrvikQuantityModel empty(std::nullopt,
                             {.onChanged = [](double) {}, .min = 1, .decimals = 0, .onRemove = [&] { ++removed; }});
    empty.decrement()();
    EXPECT_EQ(removed, 2);
    OrvikQuantityModel plain(1, {.onChanged = [](double) {}, .min = 1, .decimals = 0});
    EXPECT_FALSE(plain.decrement());
}

TEST(QuantityModel, ClearingWithAndWithoutOnCleared) {
    int cleared = 0;
    OrvikQuantityModel withClear(4, {.onChanged = [](double) {}, .onCleared = [&] { ++cleared; }, .decimals = 0});
    withClear.setFocused(true);
    withClear.typed("");
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(withClear.quantity().has_value());
    withClear.setFocused(false);
    EXPECT_EQ(withClear.text(), "");

    OrvikQuantityModel noClear(4, {.onChanged = [](double) {}, .decimals = 0});
    noClear.setFocused(true);
    noClear.typed("");
    EXPECT_EQ(noClear.quantity(), 4);
    noClear.setFocused(false);
    EXPECT_EQ(noClear.text(), "4");
}

TEST(QuantityModel, StepsAreWholeUnits) {
    OrvikQuantityModel zero(std::nullopt, {.onChanged = [](double) {}, .min = 0});
    zero.increment()();
    EXPECT_EQ(zero.quantity(), 1);
    OrvikQuantityModel three(std::nullopt, {.onChanged = [](double) {}, .min = 3});
    three.increment()();
    EXPECT_EQ(three.quantity(), 3);
    OrvikQuantityModel frac(0.25, {.onChanged = [](double) {}, .min = 0, .decimals = 3});
    frac.increment()();
    EXPECT_EQ(frac.quantity(), 1.25);
    frac.decrement()();
    EXPECT_EQ(frac.quantity(), 0.25);
    frac.decrement()();
    EXPECT_EQ(frac.quantity(), 0);
    EXPECT_EQ(frac.text(), "0");
    EXPECT_FALSE(frac.decrement());
    EXPECT_EQ(frac.clamp(2.34567), 2.346);
}

TEST(QuantityModel, OwnerValuesRewriteTheText) {
    OrvikQuantityModel m(2, {.onChanged = [](double) {}, .decimals = 0});
    m.setValue(7);
    EXPECT_EQ(m.text(), "7");
    m.setText("7");
    m.setValue(7);
    EXPECT_EQ(m.text(), "7");
    OrvikQuantityModel off(2, {.onChanged = [](double) {}, .enabled = false});
    EXPECT_FALSE(off.increment());
    EXPECT_FALSE(off.decrement());
    OrvikQuantityModel readOnly(2, {});
    EXPECT_FALSE(readOnly.editable());
    EXPECT_FALSE(readOnly.increment());
}

}  // namespace
