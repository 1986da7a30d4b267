#pragma once
// How a sales order tells that it was rung up at the till: by its terms, or by
// the "POS-" number the till gives it.

#include <string_view>

namespace orvik_core::pos {

// Terms "POS receipt" (any case, surrounding white space ignored), or a number
// starting "POS-" whose terms are not a till credit sale.
bool is_pos_receipt(std::string_view number, std::string_view terms);

// Terms starting "POS credit" (any case, after trimming).
bool is_pos_credit_sale(std::string_view terms);

// A till receipt or a till credit sale.
bool is_pos_sale(std::string_view number, std::string_view terms);

}  // namespace orvik_core::pos
