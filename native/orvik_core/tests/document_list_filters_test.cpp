#include "orvik_core/document_list_filters.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using orvik_core::document_list_filters::sales_order_balance;

struct BalanceCase {
    std::string status;
    double paid;
    double total;
    double expected;
};

class SalesOrderBalanceTest : public ::testing::TestWithParam<BalanceCase> {};

TEST_P(SalesOrderBalanceTest, OwesThePositivePartOfTheRest) {
    const BalanceCase& c = GetParam();
    EXPECT_DOUBLE_EQ(sales_order_balance(c.status, c.paid, c.total), c.expected)
        << c.status << " paid " << c.paid << " total " << c.total;
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Cases, SalesOrderBalanceTest,
    ::testing::Values(BalanceCase{"open", 0, 80, 80}, BalanceCase{"open", 100, 80, 0},
                      BalanceCase{"open", 30.5, 80, 49.5}, BalanceCase{"void", 10, 80, 0},
                      BalanceCase{"cancelled", 10, 80, 0}, BalanceCase{"draft", 0, 80, 0},
                      // The status test is exact: other spellings owe their balance.
                      BalanceCase{"Void", 10, 80, 70}, BalanceCase{" draft", 0, 80, 80},
                      BalanceCase{"complete", 80, 80, 0}, BalanceCase{"open", kNaN, 80, 0},
                      BalanceCase{"open", 0, kNaN, 0}, BalanceCase{"open", kInf, kInf, 0}));

}  // namespace
