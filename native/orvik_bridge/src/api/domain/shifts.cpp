// Shift, cash drawer, payment method and time clock operations.

#include "orvik_bridge/api/domain/shifts.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/accounts/payment_methods.hpp"
#include "orvik_core/pos/pos_shift.hpp"
#include "orvik_core/pos/pos_tenders.hpp"
#include "orvik_core/pos/time_clock.hpp"

namespace orvik_bridge::api::domain {

namespace {

namespace pos = orvik_core::pos;
namespace accounts = orvik_core::accounts;

pos::PosShift shifts_core(const DomainPosShift& s) { return {s.id, s.device_id, s.status, s.deleted_at}; }
DomainPosShift shifts_domain(const pos::PosShift& s) { return {s.id, s.device_id, s.status, s.deleted_at}; }

pos::CashMovement shifts_core(const DomainCashMovement& m) {
    return {m.id, m.shift_id, m.movement_type, m.amount.into_json(), m.deleted_at};
}
DomainCashMovement shifts_domain(const pos::CashMovement& m) {
    return {m.id, m.shift_id, m.type, DomainJsValue::from(m.amount), m.deleted_at};
}

pos::ShiftCustomerPayment shifts_core(const DomainShiftCustomerPayment& p) {
    return {p.id, p.method, p.amount.into_json(), p.pos_shift_id, p.deleted_at};
}
DomainShiftCustomerPayment shifts_domain(const pos::ShiftCustomerPayment& p) {
    return {p.id, p.method, DomainJsValue::from(p.amount), p.shift_id, p.deleted_at};
}

pos::CustomerPayment shifts_core(const DomainCustomerPayment& p) {
    return {p.id, p.sales_order_id, p.amount, p.payment_date};
}
DomainCustomerPayment shifts_domain(const pos::CustomerPayment& p) {
    return {p.payment_id, p.sales_order_id, p.amount, p.recorded_at};
}

pos::TimeEntry shifts_core(const DomainTimeEntry& e) {
    return {e.id, e.user_id, e.user_name, e.clocked_in_at, e.clocked_out_at, e.deleted_at, e.note};
}
DomainTimeEntry shifts_domain(const pos::TimeEntry& e) {
    return {e.id, e.user_id, e.user_name, e.clocked_in_at, e.clocked_out_at, e.deleted_at, e.note};
}

template <class From>
auto shifts_core_list(const std::vector<From>& items) {
    std::vector<decltype(shifts_core(items.front()))> out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(shifts_core(item));
    return out;
}

template <class From>
auto shifts_domain_list(const std::vector<From>& items) {
    std::vector<decltype(shifts_domain(items.front()))> out;
    out.reserve(items.size());
    for (const auto& item : items) out.push_back(shifts_domain(item));
    return out;
}

accounts::CustomLabels shifts_labels(const std::map<std::string, std::string>& labels) {
    return {labels.begin(), labels.end()};
}

}  // namespace

std::optional<DomainPosShift> domain_open_shift_for_device(const std::string& device_id,
                                                           const std::vector<DomainPosShift>& shifts) {
    return infallible([&]() -> std::optional<DomainPosShift> {
        const auto rows = shifts_core_list(shifts);
        if (auto shift = pos::open_shift_for_device(device_id, rows)) return shifts_domain(*shift);
        return std::nullopt;
    });
}

std::vector<DomainShiftCustomerPayment> domain_payments_for_shift(
    const std::string& shift_id, const std::vector<DomainShiftCustomerPayment>& payments) {
    return infallible(
        [&] { return shifts_domain_list(pos::payments_for_shift(shift_id, shifts_core_list(payments))); });
}

std::vector<DomainCashMovement> domain_cash_movements_for_shift(const std::string& shift_id,
                                                                const std::vector<DomainCashMovement>& movements) {
    return infallible(
        [&] { return shifts_domain_list(pos::cash_movements_for_shift(shift_id, shifts_core_list(movements))); });
}

DomainPosShiftReconciliation domain_reconcile_pos_shift(const std::optional<DomainJsValue>& counted,
                                                        const std::vector<DomainCashMovement>& movements,
                                                        double opening_float,
                                                        const std::vector<DomainShiftCustomerPayment>& payments) {
    return infallible([&] {
        std::optional<nlohmann::json> count;
        if (counted) count = counted->into_json();
        const auto r =
            pos::reconcile_pos_shift(count, shifts_core_list(movements), shifts_core_list(payments), opening_float);
        return DomainPosShiftReconciliation{r.cash_sales,    r.counted_cash, r.difference, r.expected_cash,
                                            r.opening_float, r.pay_ins,      r.pay_outs};
    });
}

std::vector<DomainCustomerPayment> domain_payments_for_sale(const std::vector<DomainCustomerPayment>& payments,
                                                            const std::string& order_id) {
    return infallible([&] { return shifts_domain_list(pos::payments_for_sale(shifts_core_list(payments), order_id)); });
}

std::string domain_payment_method_label(const std::map<std::string, std::string>& labels,
                                        const std::string& method_id) {
    return infallible([&] { return accounts::payment_method_label(shifts_labels(labels), method_id); });
}

std::vector<std::string> domain_payment_method_catalog(const std::vector<std::string>& extra_ids) {
    return infallible([&] { return accounts::payment_method_catalog(extra_ids); });
}

std::vector<DomainPaymentMethodOption> domain_payment_method_options(const std::vector<std::string>& method_ids,
                                                                     const std::map<std::string, std::string>& labels) {
    return infallible([&] {
        std::vector<DomainPaymentMethodOption> out;
        for (auto& option : accounts::payment_method_options(method_ids, shifts_labels(labels)))
            out.push_back({std::move(option.id), std::move(option.label)});
        return out;
    });
}

std::string domain_payment_method_id_from_label(const std::string& label,
                                                const std::vector<std::string>& existing_ids) {
    return infallible([&] { return accounts::payment_method_id_from_label(label, existing_ids); });
}

bool domain_is_built_in_payment_method(const std::string& method_id) {
    return infallible([&] { return accounts::is_built_in_payment_method(method_id); });
}

double domain_entry_hours(const DomainTimeEntry& entry, const std::string& now) {
    return infallible([&] { return pos::entry_hours(shifts_core(entry), now); });
}

std::vector<DomainTimeEntry> domain_time_entries_in_range(const std::vector<DomainTimeEntry>& entries,
                                                          const std::string& from_day, const std::string& to_day) {
    return infallible(
        [&] { return shifts_domain_list(pos::time_entries_in_range(shifts_core_list(entries), from_day, to_day)); });
}

std::optional<DomainTimeEntry> domain_open_time_entry_for_user(const std::string& user_id,
                                                               const std::vector<DomainTimeEntry>& entries) {
    return infallible([&]() -> std::optional<DomainTimeEntry> {
        const auto rows = shifts_core_list(entries);
        if (auto entry = pos::open_time_entry_for_user(user_id, rows)) return shifts_domain(*entry);
        return std::nullopt;
    });
}

}  // namespace orvik_bridge::api::domain
