#include "orvik_core/sales/document_list_filters.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace {

using orvik_core::sales::sales_order_balance;

struct BalanceCase {
    std::string name;
    std::string status;
    double paid;
    double total;
    double expected;
};

void PrintTo(const BalanceCase& c, std::ostream* os) {
    *os << c.name << ": \"" << c.status << "\" paid " << c.paid << " total " << c.total;
}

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
    ::testing::Values(BalanceCase{"open_unpaid", "open", 0, 80, 80}, BalanceCase{"open_overpaid", "open", 100, 80, 0},
                      BalanceCase{"open_part_paid", "open", 30.5, 80, 49.5}, BalanceCase{"void", "void", 10, 80, 0},
                      BalanceCase{"cancelled", "cancelled", 10, 80, 0}, BalanceCase{"draft", "draft", 0, 80, 0},
                      // The status test is exact: other spellings owe their balance.
                      BalanceCase{"capitalised_void", "Void", 10, 80, 70},
                      BalanceCase{"padded_draft", " draft", 0, 80, 80}, BalanceCase{"complete", "complete", 80, 80, 0},
                      BalanceCase{"paid_not_a_number", "open", kNaN, 80, 0},
                      BalanceCase{"total_not_a_number", "open", 0, kNaN, 0},
                      BalanceCase{"infinite_paid_and_total", "open", kInf, kInf, 0}),
    [](const ::testing::TestParamInfo<BalanceCase>& info) { return info.param.name; });

}  // namespace
