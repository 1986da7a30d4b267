#pragma once
// A device's open till shift, the payments and cash movements of a shift, and
// the reconciliation of its cash drawer.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::pos {

struct PosShift {
    std::string id;
    std::string device_id;
    std::string status;  // "open" for an open shift
    std::optional<std::string> deleted_at;
};

struct CashMovement {
    std::string id;
    std::string shift_id;
    std::string type;  // "pay_in" or "pay_out"
    nlohmann::json amount;
    std::optional<std::string> deleted_at;
};

struct ShiftCustomerPayment {
    std::string id;
    std::string method;
    nlohmann::json amount;
    std::optional<std::string> shift_id;
    std::optional<std::string> deleted_at;
};

// Money in cents.
struct PosShiftReconciliation {
    std::optional<double> counted_cash;
    std::optional<double> difference;
    double cash_sales = 0;
    double expected_cash = 0;
    double opening_float = 0;
    double pay_ins = 0;
    double pay_outs = 0;

    // {"cashSales", "countedCash", "difference", "expectedCash", "openingFloat", "payIns", "payOuts"};
    // absent figures are left out.
    nlohmann::json to_json() const;
};

std::optional<PosShift> open_shift_for_device(std::string_view device_id, std::span<const PosShift> shifts);
std::vector<ShiftCustomerPayment> payments_for_shift(std::string_view shift_id,
                                                     std::span<const ShiftCustomerPayment> payments);
std::vector<CashMovement> cash_movements_for_shift(std::string_view shift_id, std::span<const CashMovement> movements);
// Deleted marks and shift ids are not looked at: the caller filters first.
PosShiftReconciliation reconcile_pos_shift(const std::optional<nlohmann::json>& counted_cash,
                                           std::span<const CashMovement> movements,
                                           std::span<const ShiftCustomerPayment> payments, double opening_float);

}  // namespace orvik_core::pos
