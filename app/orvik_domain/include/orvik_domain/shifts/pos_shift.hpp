#pragma once
// The till's shifts and the staff time clock: which open shift belongs to
// this device, which cash movements and payments belong to a shift, the
// shift's cash reconciliation, a user's open clock-in and the hours of a time
// entry. The core computes each answer.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/availability/native_value.hpp"

namespace orvik_domain::shifts {

struct PosShift {
    std::string id;
    std::string deviceId;
    std::string status;  // "open" while the shift runs
    std::optional<std::string> deletedAt;

    bool operator==(const PosShift&) const = default;
};

struct CashMovement {
    std::string id;
    std::string shiftId;
    std::string type;                 // "pay_in" or "pay_out"
    availability::LooseValue amount;  // as stored
    std::optional<std::string> deletedAt;

    bool operator==(const CashMovement&) const = default;
};

struct ShiftCustomerPayment {
    std::string id;
    std::string paymentMethodId;
    availability::LooseValue amount;  // as stored
    std::optional<std::string> tillShiftId;
    std::optional<std::string> deletedAt;

    bool operator==(const ShiftCustomerPayment&) const = default;
};

// The cash count of a shift; counted cash and difference only when counted.
struct PosShiftReconciliation {
    double cashSales = 0;
    std::optional<double> countedCash;
    std::optional<double> difference;
    double expectedCash = 0;  // opening float + cash sales + pay-ins - pay-outs
    double openingFloat = 0;
    double payIns = 0;
    double payOuts = 0;

    // The seven keys in this order, absent figures as null.
    nlohmann::ordered_json toJson() const;
    bool operator==(const PosShiftReconciliation&) const = default;
};

struct TimeEntry {
    std::string id;
    std::string userId;
    std::string userName;
    std::string clockedInAt;  // ISO-8601
    std::optional<std::string> clockedOutAt;
    std::optional<std::string> deletedAt;
    std::optional<std::string> note;

    bool operator==(const TimeEntry&) const = default;
};

std::optional<PosShift> openShiftForDevice(const std::string& deviceId, const std::vector<PosShift>& shifts);
std::vector<CashMovement> cashMovementsForShift(const std::string& shiftId, const std::vector<CashMovement>& movements);
std::vector<ShiftCustomerPayment> paymentsForShift(const std::string& shiftId,
                                                   const std::vector<ShiftCustomerPayment>& payments);
// Without a counted figure: the count of a closed shift is worked out when it closes.
PosShiftReconciliation reconcilePosShift(const std::vector<CashMovement>& movements,
                                         const std::vector<ShiftCustomerPayment>& payments, double openingFloat);
std::optional<TimeEntry> openTimeEntryForUser(const std::string& userId, const std::vector<TimeEntry>& entries);
// now: ISO-8601; times without an offset are read in the device's time zone.
double entryHours(const TimeEntry& entry, const std::string& now);

}  // namespace orvik_domain::shifts
