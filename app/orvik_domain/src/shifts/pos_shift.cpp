#include "orvik_domain/shifts/pos_shift.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/shifts.hpp"

namespace orvik_domain::shifts {

namespace {

namespace core = orvik_bridge::api::domain;

core::DomainPosShift shiftToCore(const PosShift& shift) {
    return {shift.id, shift.deviceId, shift.status, shift.deletedAt};
}

core::DomainCashMovement movementToCore(const CashMovement& m) {
    return {m.id, m.shiftId, m.type, availability::nativeJsValue(m.amount), m.deletedAt};
}

CashMovement movementFromCore(const core::DomainCashMovement& m) {
    return {m.id, m.shift_id, m.movement_type, availability::looseValueOf(m.amount), m.deleted_at};
}

core::DomainShiftCustomerPayment paymentToCore(const ShiftCustomerPayment& p) {
    return {p.id, p.paymentMethodId, availability::nativeJsValue(p.amount), p.tillShiftId, p.deletedAt};
}

ShiftCustomerPayment paymentFromCore(const core::DomainShiftCustomerPayment& p) {
    return {p.id, p.method, availability::looseValueOf(p.amount), p.pos_shift_id, p.deleted_at};
}

// The core's entry has a plain note; none crosses as the empty text and comes back as none.
core::DomainTimeEntry entryToCore(const TimeEntry& e) {
    return {e.id, e.userId, e.userName, e.clockedInAt, e.clockedOutAt, e.deletedAt, e.note.value_or("")};
}

TimeEntry entryFromCore(const core::DomainTimeEntry& e) {
    return {e.id,
            e.user_id,
            e.user_name,
            e.clocked_in_at,
            e.clocked_out_at,
            e.deleted_at,
            e.note.empty() ? std::nullopt : std::optional<std::string>(e.note)};
}

template <class App, class Core, class Convert>
std::vector<Core> shiftRecordsToCore(const std::vector<App>& records, Convert convert) {
    std::vector<Core> converted;
    converted.reserve(records.size());
    for (const auto& record : records) converted.push_back(convert(record));
    return converted;
}

nlohmann::ordered_json shiftOptionalFigure(const std::optional<double>& figure) {
    return figure ? nlohmann::ordered_json(*figure) : nlohmann::ordered_json(nullptr);
}

}  // namespace

nlohmann::ordered_json PosShiftReconciliation::toJson() const {
    return {{"cashSales", cashSales},
            {"countedCash", shiftOptionalFigure(countedCash)},
            {"difference", shiftOptionalFigure(difference)},
            {"expectedCash", expectedCash},
            {"openingFloat", openingFloat},
            {"payIns", payIns},
            {"payOuts", payOuts}};
}

std::optional<PosShift> openShiftForDevice(const std::string& deviceId, const std::vector<PosShift>& shifts) {
    const auto found = core::domain_open_shift_for_device(
        deviceId, shiftRecordsToCore<PosShift, core::DomainPosShift>(shifts, shiftToCore));
    if (!found) return std::nullopt;
    return PosShift{found->id, found->device_id, found->status, found->deleted_at};
}

std::vector<CashMovement> cashMovementsForShift(const std::string& shiftId,
                                                const std::vector<CashMovement>& movements) {
    std::vector<CashMovement> kept;
    for (const auto& m : core::domain_cash_movements_for_shift(
             shiftId, shiftRecordsToCore<CashMovement, core::DomainCashMovement>(movements, movementToCore)))
        kept.push_back(movementFromCore(m));
    return kept;
}

std::vector<ShiftCustomerPayment> paymentsForShift(const std::string& shiftId,
                                                   const std::vector<ShiftCustomerPayment>& payments) {
    std::vector<ShiftCustomerPayment> kept;
    for (const auto& p : core::domain_payments_for_shift(
             shiftId,
             shiftRecordsToCore<ShiftCustomerPayment, core::DomainShiftCustomerPayment>(payments, paymentToCore)))
        kept.push_back(paymentFromCore(p));
    return kept;
}

PosShiftReconciliation reconcilePosShift(const std::vector<CashMovement>& movements,
                                         const std::vector<ShiftCustomerPayment>& payments, double openingFloat) {
    const auto r = core::domain_reconcile_pos_shift(
        std::nullopt, shiftRecordsToCore<CashMovement, core::DomainCashMovement>(movements, movementToCore),
        openingFloat,
        shiftRecordsToCore<ShiftCustomerPayment, core::DomainShiftCustomerPayment>(payments, paymentToCore));
    return {r.cash_sales, r.counted_cash, r.difference, r.expected_cash, r.opening_float, r.pay_ins, r.pay_outs};
}

std::optional<TimeEntry> openTimeEntryForUser(const std::string& userId, const std::vector<TimeEntry>& entries) {
    const auto found = core::domain_open_time_entry_for_user(
        userId, shiftRecordsToCore<TimeEntry, core::DomainTimeEntry>(entries, entryToCore));
    if (!found) return std::nullopt;
    return entryFromCore(*found);
}

double entryHours(const TimeEntry& entry, const std::string& now) {
    return core::domain_entry_hours(entryToCore(entry), now);
}

}  // namespace orvik_domain::shifts
