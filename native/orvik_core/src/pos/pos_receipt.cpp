#include "orvik_core/pos/pos_receipt.hpp"

#include <string>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::pos {

namespace {

std::string folded_terms(std::string_view terms) { return text::lower(text::trim_ecma(terms)); }

}  // namespace

bool is_pos_credit_sale(std::string_view terms) { return folded_terms(terms).starts_with("pos credit"); }

bool is_pos_receipt(std::string_view number, std::string_view terms) {
    if (folded_terms(terms) == "pos receipt") return true;
    const std::string upper_number = text::upper(text::trim_ecma(number));
    return upper_number.starts_with("POS-") && !is_pos_credit_sale(terms);
}

bool is_pos_sale(std::string_view number, std::string_view terms) {
    return is_pos_receipt(number, terms) || is_pos_credit_sale(terms);
}

}  // namespace orvik_core::pos
