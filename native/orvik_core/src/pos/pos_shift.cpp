#include "orvik_core/pos/pos_shift.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::pos {

namespace {

bool shift_row_deleted(const std::optional<std::string>& deleted_at) { return deleted_at && !deleted_at->empty(); }

double number(const nlohmann::json& value) { return text::js_to_number(value, 0); }

}  // namespace

nlohmann::json PosShiftReconciliation::to_json() const {
    nlohmann::json out = {{"cashSales", cash_sales},
                          {"expectedCash", expected_cash},
                          {"openingFloat", opening_float},
                          {"payIns", pay_ins},
                          {"payOuts", pay_outs}};
    if (counted_cash) out["countedCash"] = *counted_cash;
    if (difference) out["difference"] = *difference;
    return out;
}

std::optional<PosShift> open_shift_for_device(std::string_view device_id, std::span<const PosShift> shifts) {
    for (const auto& shift : shifts)
        if (shift.device_id == device_id && shift.status == "open" && !shift_row_deleted(shift.deleted_at))
            return shift;
    return std::nullopt;
}

std::vector<ShiftCustomerPayment> payments_for_shift(std::string_view shift_id,
                                                     std::span<const ShiftCustomerPayment> payments) {
    std::vector<ShiftCustomerPayment> out;
    for (const auto& p : payments)
        if (p.shift_id && *p.shift_id == shift_id && !shift_row_deleted(p.deleted_at)) out.push_back(p);
    return out;
}

std::vector<CashMovement> cash_movements_for_shift(std::string_view shift_id, std::span<const CashMovement> movements) {
    std::vector<CashMovement> out;
    for (const auto& m : movements)
        if (m.shift_id == shift_id && !shift_row_deleted(m.deleted_at)) out.push_back(m);
    return out;
}

PosShiftReconciliation reconcile_pos_shift(const std::optional<nlohmann::json>& counted_cash,
                                           std::span<const CashMovement> movements,
                                           std::span<const ShiftCustomerPayment> payments, double opening_float) {
    PosShiftReconciliation r;
    r.opening_float = money::round_half_away_after_nudge_saturating(std::max(opening_float, 0.0), 2);
    double sales = 0;
    for (const auto& p : payments)
        if (p.method == "cash") sales += number(p.amount);
    r.cash_sales = money::round_half_away_after_nudge_saturating(sales, 2);
    double ins = 0, outs = 0;
    for (const auto& m : movements) {
        if (m.type == "pay_in")
            ins += std::max(number(m.amount), 0.0);
        else if (m.type == "pay_out")
            outs += std::max(number(m.amount), 0.0);
    }
    r.pay_ins = money::round_half_away_after_nudge_saturating(ins, 2);
    r.pay_outs = money::round_half_away_after_nudge_saturating(outs, 2);
    r.expected_cash =
        money::round_half_away_after_nudge_saturating(r.opening_float + r.cash_sales + r.pay_ins - r.pay_outs, 2);
    if (counted_cash && !counted_cash->is_null()) {
        r.counted_cash = money::round_half_away_after_nudge_saturating(std::max(number(*counted_cash), 0.0), 2);
        r.difference = money::round_half_away_after_nudge_saturating(*r.counted_cash - r.expected_cash, 2);
    }
    return r;
}

}  // namespace orvik_core::pos
