#include "orvik_core/pos/pos_tenders.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::pos {

namespace {

// Whole units, halves up, held as a 64-bit integer: a NaN counts as 0 and a
// figure past the integer range as its end, so no amount compares as NaN.
std::int64_t tender_whole_units(double amount) {
    constexpr double kTop = 9223372036854775807.0;
    constexpr double kBottom = -9223372036854775808.0;
    const double units = money::round_half_up(amount);
    if (std::isnan(units)) return 0;
    if (units >= kTop) return std::numeric_limits<std::int64_t>::max();
    if (units <= kBottom) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(units);
}

}  // namespace

bool covers_total(double tendered, double total) { return tender_whole_units(tendered) >= tender_whole_units(total); }

std::variant<PosTenderPlan, std::string> plan_pos_tenders(std::span<const std::string> enabled_methods,
                                                          std::span<const PosTender> tenders, double total) {
    std::vector<const PosTender*> kept;
    for (const auto& tender : tenders)
        if (std::isfinite(tender.amount) && tender.amount > 0) kept.push_back(&tender);
    if (kept.empty()) return std::string("Add a payment before charging.");

    for (const PosTender* tender : kept) {
        if (std::find(enabled_methods.begin(), enabled_methods.end(), tender->method) == enabled_methods.end())
            return std::string("That payment method is disabled in POS settings.");
    }

    double tendered = 0;
    double non_cash = 0;
    for (const PosTender* tender : kept) {
        tendered += tender->amount;
        if (tender->method != "cash") non_cash += tender->amount;
    }
    // Compared in whole currency units so cents of rounding never block a sale.
    if (!covers_total(tendered, total)) return std::string("Tendered amount is less than the sale total.");
    if (tender_whole_units(non_cash) > tender_whole_units(total))
        return std::string("Only cash can be tendered above the sale total.");

    PosTenderPlan plan;
    if (total > 0) {
        double remaining = total;
        for (const PosTender* tender : kept) {
            const double share = std::min(tender->amount, remaining);
            if (!(share > 0)) continue;
            plan.tenders.push_back(AppliedTender{
                tender->method,
                tender->reference ? text::trim_white_space(*tender->reference) : std::string(),
                share,
            });
            remaining -= share;
            if (remaining <= 0) break;
        }
    }
    const double change = tendered - total;
    plan.change_due = change > 0 ? change : 0;
    return plan;
}

double remaining_to_tender(std::span<const PosTender> tenders, double total) {
    double sum = 0;
    for (const auto& tender : tenders)
        if (std::isfinite(tender.amount)) sum += tender.amount;
    const double left = total - sum;
    return left > 0 ? left : 0;
}

std::vector<CustomerPayment> payments_for_sale(std::span<const CustomerPayment> payments,
                                               std::string_view sales_order_id) {
    std::vector<CustomerPayment> out;
    for (const auto& payment : payments)
        if (payment.sales_order_id == sales_order_id && payment.amount > 0) out.push_back(payment);
    std::stable_sort(out.begin(), out.end(),
                     [](const CustomerPayment& a, const CustomerPayment& b) { return a.recorded_at < b.recorded_at; });
    return out;
}

}  // namespace orvik_core::pos
