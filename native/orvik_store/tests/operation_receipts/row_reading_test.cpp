#include "orvik_store/operation_receipts/row_reading.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

namespace {

using namespace orvik_store::operation_receipts;
using nlohmann::json;

TEST(RowReadingTest, RowsReadLenientlyAndLiveRowsOfTheCompanyCount) {
    const json row = {{"id", "a"},         {"name", 5}, {"total", 12u}, {"paid", "3"}, {"deleted_at", nullptr},
                      {"company_id", "co"}};
    EXPECT_EQ(text_of(row, "id"), "a");
    EXPECT_EQ(text_of(row, "name"), "");
    EXPECT_EQ(number_of(row, "total"), 12.0);
    EXPECT_EQ(number_of(row, "paid"), 0.0);
    EXPECT_TRUE(live_owned_row(row, "co").has_value());
    EXPECT_FALSE(live_owned_row(row, "other").has_value());
    json gone = row;
    gone["deleted_at"] = "2026-01-01";
    EXPECT_FALSE(live_row(gone).has_value());
    const std::vector<json> rows{{{"id", 1}}, {{"id", "b"}}, {{"x", 1}}};
    EXPECT_EQ(row_by_id(rows, "b"), &rows[1]);
    EXPECT_EQ(row_by_id(rows, ""), &rows[0]);
    EXPECT_EQ(row_by_id(rows, "z"), nullptr);
}

TEST(RowReadingTest, MoneyRoundsToCentsAndVersionsRise) {
    const struct {
        double value, round2, money;  // round2 has no nudge: 1.005 is 1.00499... and stays 1.0
    } cases[] = {
        {1.005, 1.0, 1.01},  {2.675, 2.68, 2.68},    {-1.005, -1.0, -1.01}, {-2.5, -2.5, -2.5},
        {0.125, 0.13, 0.13}, {-0.125, -0.13, -0.13}, {10.0, 10.0, 10.0},    {0.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(round2(c.value), c.round2) << c.value;
        EXPECT_DOUBLE_EQ(round_money(c.value), c.money) << c.value;
    }
    EXPECT_FALSE(std::signbit(round_money(-0.001)));
    EXPECT_EQ(next_version({{"version", 4}}), 5);
    EXPECT_EQ(next_version({{"version", 4.0}}), 1);
    EXPECT_EQ(next_version({{"version", "4"}}), 1);
    EXPECT_EQ(next_version(json::object()), 1);
}

}  // namespace
