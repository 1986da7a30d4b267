#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/shifts.hpp"
#include "orvik_domain/shifts/pos_shift.hpp"

namespace orvik_domain::shifts {
namespace {

namespace core = orvik_bridge::api::domain;
using availability::nativeJsValue;

struct ShiftFixture {
    std::vector<PosShift> shifts = {
        {"s-1", "dev-1", "open", "2026-03-01T00:00:00.000Z"},
        {"s-2", "dev-1", "Open", std::nullopt},
        {"s-3", "dev-2", "open", std::nullopt},
        {"s-4", "dev-1", "open", ""},
        {"s-5", "dev-1", "open", std::nullopt},
    };
    std::vector<CashMovement> movements = {
        {"m-1", "s-4", "pay_in", 1000.0, std::nullopt},
        {"m-2", "s-4", "pay_in", -200.0, ""},
        {"m-3", "s-4", "pay_out", std::string("300"), std::nullopt},
        {"m-4", "s-4", "pay_in", 999.0, "2026-03-01T00:00:00.000Z"},
        {"m-5", "s-9", "pay_in", 50.0, std::nullopt},
        {"m-6", "s-4", "pay_out", std::monostate{}, std::nullopt},
    };
    std::vector<ShiftCustomerPayment> payments = {
        {"p-1", "cash", 2500.5, "s-4", std::nullopt},      {"p-2", "cash", -500.0, "s-4", std::nullopt},
        {"p-3", "Cash", 100.0, "s-4", std::nullopt},       {"p-4", "card", 7000.0, "s-4", std::nullopt},
        {"p-5", "cash", 40.0, std::nullopt, std::nullopt}, {"p-6", "cash", 60.0, "s-4", "2026-03-01T00:00:00.000Z"},
    };
    std::vector<TimeEntry> entries = {
        {"e-1", "u-1", "Asha", "2026-03-01T08:00:00.000Z", "", std::nullopt, std::nullopt},
        {"e-2", "u-1", "Asha", "2026-03-01T09:00:00.000Z", std::nullopt, std::nullopt, "late"},
        {"e-3", "u-1", "Asha", "2026-03-01T10:00:00.000Z", std::nullopt, "2026-03-01T11:00:00.000Z", std::nullopt},
        {"e-4", "u-2", "Juma", "2026-03-01T12:00:00.000Z", std::nullopt, std::nullopt, std::nullopt},
        {"e-5", "u-1", "Asha", "2026-03-01T11:00:00.000Z", "2026-03-01T12:00:00.000Z", std::nullopt, std::nullopt},
    };

    std::vector<core::DomainCashMovement> coreMovements() const {
        std::vector<core::DomainCashMovement> out;
        for (const auto& m : movements) out.push_back({m.id, m.shiftId, m.type, nativeJsValue(m.amount), m.deletedAt});
        return out;
    }
    std::vector<core::DomainShiftCustomerPayment> corePayments() const {
        std::vector<core::DomainShiftCustomerPayment> out;
        for (const auto& p : payments)
            out.push_back({p.id, p.paymentMethodId, nativeJsValue(p.amount), p.tillShiftId, p.deletedAt});
        return out;
    }
    std::vector<core::DomainTimeEntry> coreEntries() const {
        std::vector<core::DomainTimeEntry> out;
        for (const auto& e : entries)
            out.push_back(
                {e.id, e.userId, e.userName, e.clockedInAt, e.clockedOutAt, e.deletedAt, e.note.value_or("")});
        return out;
    }
};

std::vector<std::string> shiftIds(const auto& records) {
    std::vector<std::string> ids;
    for (const auto& r : records) ids.push_back(r.id);
    return ids;
}

TEST(PosShiftTest, SelectionsAreTheCoreAnswers) {
    const ShiftFixture f;
    std::vector<core::DomainPosShift> coreShifts;
    for (const auto& s : f.shifts) coreShifts.push_back({s.id, s.deviceId, s.status, s.deletedAt});
    for (const std::string device : {"dev-1", "dev-2", "dev-3"}) {
        const auto found = openShiftForDevice(device, f.shifts);
        const auto coreFound = core::domain_open_shift_for_device(device, coreShifts);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt,
                  coreFound ? std::optional(coreFound->id) : std::nullopt);
    }
    EXPECT_EQ(openShiftForDevice("dev-1", f.shifts), f.shifts[3]) << "deleted and capitalised shifts do not count";

    for (const std::string shift : {"s-4", "s-9", "s-0"}) {
        SCOPED_TRACE(shift);
        EXPECT_EQ(shiftIds(cashMovementsForShift(shift, f.movements)),
                  shiftIds(core::domain_cash_movements_for_shift(shift, f.coreMovements())));
        EXPECT_EQ(shiftIds(paymentsForShift(shift, f.payments)),
                  shiftIds(core::domain_payments_for_shift(shift, f.corePayments())));
    }
    const auto movements = cashMovementsForShift("s-4", f.movements);
    EXPECT_EQ(shiftIds(movements), (std::vector<std::string>{"m-1", "m-2", "m-3", "m-6"}));
    EXPECT_EQ(movements[2], f.movements[2]) << "a text amount comes back as the text";
    EXPECT_EQ(movements[3], f.movements[5]) << "an absent amount comes back absent";
    EXPECT_EQ(shiftIds(paymentsForShift("s-4", f.payments)), (std::vector<std::string>{"p-1", "p-2", "p-3", "p-4"}));
}

TEST(PosShiftTest, ReconciliationIsTheCoreAnswer) {
    const ShiftFixture f;
    const auto movements = cashMovementsForShift("s-4", f.movements);
    const auto payments = paymentsForShift("s-4", f.payments);
    const std::vector<double> floats = {10000, -50, 0, 0.005};
    for (const double opening : floats) {
        SCOPED_TRACE(opening);
        std::vector<core::DomainCashMovement> coreMovements;
        for (const auto& m : movements)
            coreMovements.push_back({m.id, m.shiftId, m.type, nativeJsValue(m.amount), m.deletedAt});
        std::vector<core::DomainShiftCustomerPayment> corePayments;
        for (const auto& p : payments)
            corePayments.push_back({p.id, p.paymentMethodId, nativeJsValue(p.amount), p.tillShiftId, p.deletedAt});
        const auto r = core::domain_reconcile_pos_shift(std::nullopt, coreMovements, opening, corePayments);
        EXPECT_EQ(reconcilePosShift(movements, payments, opening),
                  (PosShiftReconciliation{r.cash_sales, r.counted_cash, r.difference, r.expected_cash, r.opening_float,
                                          r.pay_ins, r.pay_outs}));
    }
    const auto r = reconcilePosShift(movements, payments, 10000);
    EXPECT_EQ(r, (PosShiftReconciliation{2000.5, std::nullopt, std::nullopt, 12700.5, 10000, 1000, 300}))
        << "Cash with a capital C and card payments are not cash sales";
    EXPECT_EQ(r.toJson().dump(), R"({"cashSales":2000.5,"countedCash":null,"difference":null,"expectedCash":12700.5,)"
                                 R"("openingFloat":10000.0,"payIns":1000.0,"payOuts":300.0})");
}

TEST(PosShiftTest, TimeClockAnswersAreTheCoreAnswers) {
    const ShiftFixture f;
    for (const std::string user : {"u-1", "u-2", "u-3"}) {
        const auto found = openTimeEntryForUser(user, f.entries);
        const auto coreFound = core::domain_open_time_entry_for_user(user, f.coreEntries());
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt,
                  coreFound ? std::optional(coreFound->id) : std::nullopt);
    }
    EXPECT_EQ(openTimeEntryForUser("u-1", f.entries), f.entries[1]) << "the later open entry; its note survives";
    EXPECT_EQ(openTimeEntryForUser("u-2", f.entries)->note, std::nullopt);

    TimeEntry shift{"e-9",        "u-1",       "Asha", "2026-03-01T08:00:00.000Z", "2026-03-01T16:30:00.000Z",
                    std::nullopt, std::nullopt};
    TimeEntry unreadable = shift;
    unreadable.clockedInAt = "yesterday";
    TimeEntry backwards = shift;
    backwards.clockedOutAt = "2026-03-01T07:00:00.000Z";
    TimeEntry running = shift;
    running.clockedOutAt.reset();
    const std::string now = "2026-03-01T10:15:00.000Z";
    struct Case {
        const char* name;
        TimeEntry entry;
        double hours;
    };
    for (const auto& c : std::vector<Case>{{"closed", shift, 8.5},
                                           {"unreadable", unreadable, 0},
                                           {"backwards", backwards, 0},
                                           {"running", running, 2.25}}) {
        SCOPED_TRACE(c.name);
        const core::DomainTimeEntry coreEntry{
            c.entry.id, c.entry.userId, c.entry.userName, c.entry.clockedInAt, c.entry.clockedOutAt, c.entry.deletedAt,
            ""};
        EXPECT_EQ(entryHours(c.entry, now), core::domain_entry_hours(coreEntry, now));
        EXPECT_DOUBLE_EQ(entryHours(c.entry, now), c.hours);
    }
}

}  // namespace
}  // namespace orvik_domain::shifts
