#include "orvik_ui/table/table_fit_columns.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using orvik_ui::table::OrvikFitColumn;
using orvik_ui::table::orvikFitColumns;

namespace {

struct FitCase {
    const char* name;
    std::vector<OrvikFitColumn> columns;
    double available, reserved;
    std::vector<double> widths;
};

TEST(OrvikFitColumnsTest, ShrinkFirstThenLeaveOutLowestPrioritiesFirst) {
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<FitCase> cases{
        {"fits as declared", {{100, 60, 1}, {100, std::nullopt, std::nullopt}}, 300, 50, {100, 100}},
        {"no minimum, no priority: declared widths however narrow",
         {{100, std::nullopt, std::nullopt}, {100, std::nullopt, std::nullopt}},
         50,
         0,
         {100, 100}},
        // Overflow 40 over slack 40 + 20: each gives in proportion to its room.
        {"proportional shrink",
         {{100, 60, std::nullopt}, {100, 80, std::nullopt}, {50, std::nullopt, 1}},
         210,
         0,
         {100 - 40 * 40 / 60.0, 100 - 20 * 40 / 60.0, 50}},
        {"all at their minimums before anything goes",
         {{100, 60, std::nullopt}, {100, 80, std::nullopt}, {50, std::nullopt, 1}},
         190,
         0,
         {60, 80, 50}},
        {"then the lowest priority goes",
         {{100, 60, 2}, {100, 80, std::nullopt}, {50, std::nullopt, 1}},
         180,
         0,
         {100 - 40 * 20 / 60.0, 100 - 20 * 20 / 60.0, 0}},  // 200 over 180: shrink again
        {"equal priorities drop in column order", {{100, std::nullopt, 1}, {100, std::nullopt, 1}}, 150, 0, {0, 100}},
        {"nothing fits: every prioritised column out, the rest at minimum",
         {{100, 50, std::nullopt}, {100, std::nullopt, 3}},
         10,
         0,
         {50, 0}},
        {"reserved room counts", {{100, std::nullopt, 1}, {100, std::nullopt, std::nullopt}}, 250, 100, {0, 100}},
        {"infinite width", {{100, 60, 1}}, inf, 0, {100}},
        {"not a number", {{100, 60, 1}}, std::nan(""), 0, {100}},
    };
    for (const auto& c : cases) {
        const auto widths = orvikFitColumns(c.columns, c.available, c.reserved);
        ASSERT_EQ(widths.size(), c.widths.size()) << c.name;
        for (size_t i = 0; i < widths.size(); ++i) EXPECT_NEAR(widths[i], c.widths[i], 1e-9) << c.name << " #" << i;
    }
}

}  // namespace
