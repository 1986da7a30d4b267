#pragma once
// Shared by the customer and supplier statements: how one row is made and the
// small figure rules both summaries use.

#include <string>
#include <string_view>

#include "orvik_core/accounts/statements.hpp"

namespace orvik_core::accounts {

struct RowParty {
    std::string name;
    std::string id;
};

// A document's row; its amount is its total.
StatementRow document_row(std::string type, std::string date, std::string id, std::string number, RowParty party,
                          std::string remarks, std::string status, double total, double paid, double balance);

// A payment's row: the amount is what was paid; the method stands as its status.
StatementRow payment_row(std::string type, std::string date, std::string id, std::string number, RowParty party,
                         std::string remarks, std::string method, double amount);

// The name listed for the party, or the fallback.
std::string party_name(const PartyNames& names, std::string_view id, std::string_view fallback);

// Positive values only; NaN counts as 0.
double positive(double v);

// The larger of two sums; a side that is NaN gives way to the other.
double larger_of(double a, double b);

}  // namespace orvik_core::accounts
