#include "orvik_ui/foundation/short_numbers.hpp"
#include "orvik_ui/foundation/typography.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orvik_ui::foundation;

namespace {

TEST(ShortNumber, WorkedValues) {
    const struct {
        double v;
        int digits;
        const char* want;
    } cases[] = {
        {1234, 3, "1.23k"},
        {12345, 3, "12.3k"},
        {123456, 3, "123k"},
        {999950, 3, "1M"},
        {1234567, 3, "1.23M"},
        {999.7, 3, "1k"},
        {2500000000, 3, "2.5B"},
        {999960000000, 3, "1,000B"},
        {-45600, 3, "-45.6k"},
        {0.0004, 3, "<0.001"},
        {-0.0004, 3, "-<0.001"},
        {950, 3, "950"},
        {12.345, 3, "12.3"},
        {1234, 4, "1.234k"},
        {0, 3, "0"},
        {999.96, 3, "1k"},
        {999999, 3, "1M"},
        {1000, 3, "1k"},
        {1234567000000, 3, "1,234.6B"},
        {1.2, 3, "1.2"},
        {0.0456, 3, "0.046"},
        {5, 3, "5"},
        {1200000000000, 3, "1,200B"},
    };
    for (const auto& c : cases) EXPECT_EQ(orvikShortNumber(c.v, c.digits), c.want) << c.v;
    EXPECT_EQ(orvikShortNumber(std::numeric_limits<double>::infinity()), "Infinity");
    EXPECT_EQ(orvikShortNumber(std::nan("")), "NaN");
}

TEST(ShortFigure, ShortensOnlyTheLargestNumber) {
    const struct {
        const char* text;
        std::optional<QString> want;
    } cases[] = {
        {"TSh 1,234,567.89", QString("TSh 1.23M")},
        {"Sales -12,500 today", QString("Sales -12.5k today")},
        {"950 items", std::nullopt},
        {"Paid 1,500 of 12,000", QString("Paid 1,500 of 12k")},
        {"no numbers", std::nullopt},
        {"2,000 and 2,000", QString("2k and 2,000")},
    };
    for (const auto& c : cases) EXPECT_EQ(orvikShortFigure(c.text), c.want) << c.text;
}

TEST(ShortFigureApart, AddsDigitsUntilTheyDiffer) {
    EXPECT_EQ(orvikShortFigureApart("1,234,000", "1,232,000"), QString("1.234M"));
    EXPECT_EQ(orvikShortFigureApart("TSh 1,234,001", "TSh 1,234,002"), QString("TSh 1,234,001"));
    EXPECT_EQ(orvikShortFigureApart("500", "600"), std::nullopt);
    EXPECT_EQ(orvikShortFigureApart("12,500", "12,500"), QString("12.5k"));
    EXPECT_EQ(orvikShortFigureApart("12,500", "98,000"), QString("12.5k"));
}

TEST(IsFigure, Table) {
    const std::pair<const char*, bool> cases[] = {
        {"TSh 12,500", true},   {"-45", true},        {"INV-2041", false}, {"2 items of 3", false},
        {"07123456789", false}, {"12,345,678", true}, {"A12", false},      {"", false},
        {"1234567", true},      {"(1,200)", true},    {"SKU-123", false},  {"12.5%", true},
    };
    for (auto [text, want] : cases) EXPECT_EQ(orvikIsFigure(text), want) << text;
}

TEST(TextWidth, MeasuresOneLine) {
    const OrvikTextStyle s = OrvikFontFace::outfit().style(14);
    EXPECT_GT(orvikTextWidth(nullptr, "Sales today", s), orvikTextWidth(nullptr, "Sales", s));
    EXPECT_EQ(orvikTextWidth(nullptr, "", s), 0);
}

}  // namespace
