#pragma once
// Checking the tenders of a till sale against its total and splitting the
// total over them, with the change due.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace orvik_core::pos {

struct PosTender {
    std::string method;
    std::optional<std::string> reference;
    double amount = 0;
};

// The part of the sale total one tender pays.
struct AppliedTender {
    std::string method;
    std::string reference;  // trimmed; empty when there was none
    double amount = 0;
};

struct PosTenderPlan {
    std::vector<AppliedTender> tenders;
    double change_due = 0;  // never negative
};

// A recorded payment as the sale's payment list sees it.
struct CustomerPayment {
    std::string payment_id;
    std::string sales_order_id;
    double amount = 0;
    std::string recorded_at;  // ISO-8601
};

// The plan, or the user's refusal sentence.
std::variant<PosTenderPlan, std::string> plan_pos_tenders(std::span<const std::string> enabled_methods,
                                                          std::span<const PosTender> tenders, double total);

// Whether the tendered sum covers the total once both are whole units
// (floor of the amount plus one half, a NaN as 0): short by less than half a
// unit still covers. The tender plan refuses by the same comparison.
bool covers_total(double tendered, double total);

// Total minus every finite tender (negatives included), at least 0.
double remaining_to_tender(std::span<const PosTender> tenders, double total);

// The positive payments of one order, by recorded time (stable).
std::vector<CustomerPayment> payments_for_sale(std::span<const CustomerPayment> payments,
                                               std::string_view sales_order_id);

}  // namespace orvik_core::pos
