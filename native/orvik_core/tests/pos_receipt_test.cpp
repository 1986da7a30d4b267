#include "orvik_core/pos_receipt.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace orvik_core::pos_receipt;

struct PosCase {
    std::string number;
    std::string terms;
    bool receipt;
    bool credit;
    bool sale;
};

class PosReceiptTest : public ::testing::TestWithParam<PosCase> {};

TEST_P(PosReceiptTest, ClassifiesTheOrder) {
    const PosCase& c = GetParam();
    EXPECT_EQ(is_pos_receipt(c.number, c.terms), c.receipt) << c.number << " / " << c.terms;
    EXPECT_EQ(is_pos_credit_sale(c.terms), c.credit) << c.terms;
    EXPECT_EQ(is_pos_sale(c.number, c.terms), c.sale) << c.number << " / " << c.terms;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosReceiptTest,
    ::testing::Values(
        PosCase{"pos-17", "", true, false, true},
        PosCase{"pos-17", "POS credit 30 days", false, true, true},
        PosCase{"SO-9", "  pos RECEIPT  ", true, false, true},
        PosCase{"SO-9", "POS receipt", true, false, true},
        PosCase{"SO-9", "POS receipts", false, false, false},
        PosCase{"SO-9", "Net 30", false, false, false},
        PosCase{"  POS-1", "Net 30", true, false, true},
        PosCase{"POS1", "", false, false, false},
        PosCase{"XPOS-1", "", false, false, false},
        PosCase{"SO-1", "\tpos credit", false, true, true},
        PosCase{"SO-1", "pos cred", false, false, false},
        PosCase{"", "", false, false, false},
        // The trim is ECMAScript's: the byte-order mark goes, U+0085 stays.
        PosCase{"SO-1", "\xEF\xBB\xBFPOS receipt", true, false, true},
        PosCase{"SO-1", "\xC2\x85POS receipt", false, false, false},
        // Receipt terms win even over a credit-looking number prefix.
        PosCase{"POS-3", " Pos Receipt\n", true, false, true}));

}  // namespace
