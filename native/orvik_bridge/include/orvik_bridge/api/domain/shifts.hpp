#pragma once
// Till shifts and the cash drawer, payment methods, and the employees' time
// clock. Every operation here answers every input.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

// A row of "pos_shifts".
struct DomainPosShift {
    std::string id;
    std::string device_id;  // the device the shift was opened on
    std::string status;     // "open" while the shift runs
    std::optional<std::string> deleted_at;

    bool operator==(const DomainPosShift&) const = default;
};

// A pay-in or pay-out of the cash drawer.
struct DomainCashMovement {
    std::string id;
    std::string shift_id;
    std::string movement_type;  // "pay_in" or "pay_out"
    DomainJsValue amount;
    std::optional<std::string> deleted_at;

    bool operator==(const DomainCashMovement&) const = default;
};

// A customer payment taken during a shift (voided ones are left out by the App).
struct DomainShiftCustomerPayment {
    std::string id;
    std::string method;  // payment method id
    DomainJsValue amount;
    std::optional<std::string> pos_shift_id;
    std::optional<std::string> deleted_at;

    bool operator==(const DomainShiftCustomerPayment&) const = default;
};

// A payment recorded against a sales order.
struct DomainCustomerPayment {
    std::string id;
    std::string sales_order_id;
    double amount = 0;
    std::string payment_date;  // sortable text

    bool operator==(const DomainCustomerPayment&) const = default;
};

// The cash count of a shift; every figure in hundredths.
struct DomainPosShiftReconciliation {
    double cash_sales = 0;  // cash taken in customer payments
    std::optional<double> counted_cash;
    std::optional<double> difference;  // counted minus expected, with a count only
    double expected_cash = 0;          // opening float + cash sales + pay-ins - pay-outs
    double opening_float = 0;
    double pay_ins = 0;
    double pay_outs = 0;

    bool operator==(const DomainPosShiftReconciliation&) const = default;
};

struct DomainPaymentMethodOption {
    std::string id;
    std::string label;

    bool operator==(const DomainPaymentMethodOption&) const = default;
};

// A row of "time_entries".
struct DomainTimeEntry {
    std::string id;
    std::string user_id;
    std::string user_name;
    std::string clocked_in_at;
    std::optional<std::string> clocked_out_at;  // absent while clocked in
    std::optional<std::string> deleted_at;
    std::string note;

    bool operator==(const DomainTimeEntry&) const = default;
};

// The first undeleted shift of the device whose status is exactly "open".
std::optional<DomainPosShift> domain_open_shift_for_device(const std::string& device_id,
                                                           const std::vector<DomainPosShift>& shifts);
std::vector<DomainShiftCustomerPayment> domain_payments_for_shift(
    const std::string& shift_id, const std::vector<DomainShiftCustomerPayment>& payments);
std::vector<DomainCashMovement> domain_cash_movements_for_shift(const std::string& shift_id,
                                                                const std::vector<DomainCashMovement>& movements);
// Sums what it is given: pick the shift's rows with the two filters above first.
DomainPosShiftReconciliation domain_reconcile_pos_shift(const std::optional<DomainJsValue>& counted,
                                                        const std::vector<DomainCashMovement>& movements,
                                                        double opening_float,
                                                        const std::vector<DomainShiftCustomerPayment>& payments);
// The order's positive payments by payment date (stable).
std::vector<DomainCustomerPayment> domain_payments_for_sale(const std::vector<DomainCustomerPayment>& payments,
                                                            const std::string& order_id);

// labels: custom names by method id, from the settings document.
std::string domain_payment_method_label(const std::map<std::string, std::string>& labels, const std::string& method_id);
std::vector<std::string> domain_payment_method_catalog(const std::vector<std::string>& extra_ids);
std::vector<DomainPaymentMethodOption> domain_payment_method_options(const std::vector<std::string>& method_ids,
                                                                     const std::map<std::string, std::string>& labels);
std::string domain_payment_method_id_from_label(const std::string& label, const std::vector<std::string>& existing_ids);
bool domain_is_built_in_payment_method(const std::string& method_id);

// Times are read in the device's local time zone.
double domain_entry_hours(const DomainTimeEntry& entry, const std::string& now);
std::vector<DomainTimeEntry> domain_time_entries_in_range(const std::vector<DomainTimeEntry>& entries,
                                                          const std::string& from_day, const std::string& to_day);
std::optional<DomainTimeEntry> domain_open_time_entry_for_user(const std::string& user_id,
                                                               const std::vector<DomainTimeEntry>& entries);

}  // namespace orvik_bridge::api::domain
