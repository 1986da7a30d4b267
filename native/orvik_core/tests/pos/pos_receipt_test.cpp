#include "orvik_core/pos/pos_receipt.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace pos = orvik_core::pos;

namespace {

struct PosCase {
    std::string name;
    std::string number;
    std::string terms;
    bool receipt;
    bool credit;
    bool sale;
};

// Control and non-ASCII bytes as \xHH, so a case reads on one line.
std::string escaped(const std::string& text) {
    std::string out;
    for (unsigned char ch : text) {
        if (ch >= 0x20 && ch < 0x7F) {
            out.push_back(static_cast<char>(ch));
        } else {
            constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out.push_back(kHex[ch >> 4]);
            out.push_back(kHex[ch & 0xF]);
        }
    }
    return out;
}

void PrintTo(const PosCase& c, std::ostream* os) {
    *os << c.name << ": number \"" << escaped(c.number) << "\", terms \"" << escaped(c.terms) << "\"";
}

class PosReceiptTest : public ::testing::TestWithParam<PosCase> {};

TEST_P(PosReceiptTest, ClassifiesTheOrder) {
    const PosCase& c = GetParam();
    EXPECT_EQ(pos::is_pos_receipt(c.number, c.terms), c.receipt) << c.number << " / " << c.terms;
    EXPECT_EQ(pos::is_pos_credit_sale(c.terms), c.credit) << c.terms;
    EXPECT_EQ(pos::is_pos_sale(c.number, c.terms), c.sale) << c.number << " / " << c.terms;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PosReceiptTest,
    ::testing::Values(PosCase{"lower_case_pos_number", "pos-17", "", true, false, true},
                      PosCase{"pos_number_with_credit_terms", "pos-17", "POS credit 30 days", false, true, true},
                      PosCase{"receipt_terms_any_case_padded", "SO-9", "  pos RECEIPT  ", true, false, true},
                      PosCase{"receipt_terms", "SO-9", "POS receipt", true, false, true},
                      PosCase{"receipts_is_not_receipt", "SO-9", "POS receipts", false, false, false},
                      PosCase{"net_terms", "SO-9", "Net 30", false, false, false},
                      PosCase{"pos_number_after_spaces", "  POS-1", "Net 30", true, false, true},
                      PosCase{"pos_without_dash", "POS1", "", false, false, false},
                      PosCase{"pos_inside_number", "XPOS-1", "", false, false, false},
                      PosCase{"credit_terms_after_tab", "SO-1", "\tpos credit", false, true, true},
                      PosCase{"cut_credit_terms", "SO-1", "pos cred", false, false, false},
                      PosCase{"empty", "", "", false, false, false},
                      // The trim is ECMAScript's: the byte-order mark goes, U+0085 stays.
                      PosCase{"receipt_terms_after_byte_order_mark", "SO-1", "\xEF\xBB\xBFPOS receipt", true, false,
                              true},
                      PosCase{"receipt_terms_after_next_line", "SO-1", "\xC2\x85POS receipt", false, false, false},
                      // Receipt terms win even over a credit-looking number prefix.
                      PosCase{"receipt_terms_on_pos_number", "POS-3", " Pos Receipt\n", true, false, true}),
    [](const ::testing::TestParamInfo<PosCase>& info) { return info.param.name; });

}  // namespace
