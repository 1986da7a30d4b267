#include "features/shared/line_editor/general_discount.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace {

using namespace orvik_app::shared;

EditableLine grossLine(double quantity, double unitPrice) {
    return {quantity, unitPrice, std::nullopt, 0, quantity * unitPrice};
}
EditableLine percentLine(double quantity, double unitPrice, double percent) {
    return {quantity, unitPrice, QString("percent"), percent, quantity * unitPrice * (100 - percent) / 100};
}

TEST(GeneralDiscountTest, AnOrderDiscountIsReadBackFromItsLines) {
    const struct {
        const char* name;
        std::vector<EditableLine> lines;
        GeneralDiscount expected;
    } cases[] = {
        {"no lines", {}, {"amount", 0}},
        {"one percent on every line",
         {percentLine(1, 10, 10), percentLine(2, 5, 10), percentLine(3, 7, 10)},
         {"percent", 10}},
        // 10 % of 10.00 and 5 % of 33.33: 1.00 + 1.6665 = 2.6665, rounded 2.67.
        {"two percents", {percentLine(1, 10, 10), percentLine(1, 33.33, 5)}, {"amount", 2.67}},
        {"a plain first line", {grossLine(1, 10), percentLine(1, 20, 10), percentLine(1, 30, 10)}, {"amount", 5}},
        {"amount lines",
         {{2, 10, QString("amount"), 3, 17}, {1, 5, QString("amount"), 1.005, 3.995}},
         {"amount", 4.01}},
        {"a line above its gross adds nothing",
         {{1, 10, QString("amount"), 0, 12}, {1, 10, std::nullopt, 0, 9}},
         {"amount", 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(inferGeneralDiscount(c.lines), c.expected) << c.name;
}

TEST(GeneralDiscountTest, TheAmountNeverExceedsTheGross) {
    const std::vector<EditableLine> lines{grossLine(1, 100), grossLine(2, 10)};  // gross 120
    const struct {
        const char* mode;
        double value;
        double expected;
    } cases[] = {
        {"percent", 150, 120},     {"amount", 500, 120},  {"amount", -5, 0},
        {"amount", 0, 0},          {"percent", 12.5, 15}, {"amount", std::numeric_limits<double>::infinity(), 0},
        {"amount", 10.005, 10.01},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(generalDiscountAmount(lines, c.mode, c.value), c.expected) << c.value;
    EXPECT_EQ(generalDiscountAmount({}, "amount", 10), 0);
}

TEST(GeneralDiscountTest, AmountsSpreadByGrossWithTheRemainderOnTheLastLine) {
    auto spread = allocateGeneralDiscount({grossLine(1, 5), grossLine(1, 15)}, "amount", 10);
    EXPECT_EQ(spread, (std::vector<AllocatedLine>{{2.5, "amount", 2.5}, {7.5, "amount", 7.5}}));
    spread = allocateGeneralDiscount({grossLine(1, 10), grossLine(1, 10), grossLine(1, 10)}, "amount", 10);
    EXPECT_EQ(spread,
              (std::vector<AllocatedLine>{{6.67, "amount", 3.33}, {6.67, "amount", 3.33}, {6.66, "amount", 3.34}}));
    // A percent rounds each line on its own.
    spread = allocateGeneralDiscount({grossLine(3, 9.99)}, "percent", 12.5);
    ASSERT_EQ(spread.size(), 1u);
    EXPECT_DOUBLE_EQ(spread[0].lineTotal, 26.22);
    EXPECT_EQ(spread[0].type, std::optional<QString>("percent"));
    EXPECT_EQ(spread[0].value, std::optional<double>(12.5));
    // No discount gives each line its plain gross, clearing earlier line discounts.
    spread = allocateGeneralDiscount({percentLine(2, 0.1, 10), grossLine(1, 3)}, "amount", 0);
    EXPECT_EQ(spread,
              (std::vector<AllocatedLine>{{2 * 0.1, std::nullopt, std::nullopt}, {3, std::nullopt, std::nullopt}}));
    EXPECT_TRUE(allocateGeneralDiscount({}, "percent", 10).empty());
}

TEST(GeneralDiscountTest, TheGrossIsUnroundedAndIgnoresDiscounts) {
    EXPECT_EQ(editableLinesGross({}), 0);
    EXPECT_EQ(editableLinesGross({grossLine(2, 0.1)}), 2 * 0.1);
    EXPECT_EQ(editableLinesGross({percentLine(2, 0.1, 50), grossLine(3, 0.1)}), 2 * 0.1 + 3 * 0.1);
}

}  // namespace
