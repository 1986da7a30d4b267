#include "orvik_bridge/api/domain/shifts.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

const double kShiftsNaN = std::numeric_limits<double>::quiet_NaN();

const domain_walk::WalkGroup kShiftsWalk{
    "shifts", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_cash_movements_for_shift", [] { return domain_cash_movements_for_shift("", {}).empty(); }},
            {"domain_entry_hours", [] { return domain_entry_hours(DomainTimeEntry{}, "never") == 0; }},
            {"domain_is_built_in_payment_method", [] { return !domain_is_built_in_payment_method("CASH"); }},
            {"domain_open_shift_for_device", [] { return !domain_open_shift_for_device("", {}).has_value(); }},
            {"domain_open_time_entry_for_user", [] { return !domain_open_time_entry_for_user("", {}).has_value(); }},
            {"domain_payment_method_catalog",
             [] {
                 return domain_payment_method_catalog({}) ==
                        std::vector<std::string>{"bank", "card", "cash", "mobile_money", "other"};
             }},
            {"domain_payment_method_id_from_label",
             [] { return domain_payment_method_id_from_label("", {}) == "payment"; }},
            {"domain_payment_method_label", [] { return domain_payment_method_label({}, "___").empty(); }},
            {"domain_payment_method_options", [] { return domain_payment_method_options({}, {}).empty(); }},
            {"domain_payments_for_sale", [] { return domain_payments_for_sale({}, "").empty(); }},
            {"domain_payments_for_shift", [] { return domain_payments_for_shift("", {}).empty(); }},
            {"domain_reconcile_pos_shift",
             [] {
                 return domain_reconcile_pos_shift(DomainJsValue{}, {}, kShiftsNaN, {}) ==
                        DomainPosShiftReconciliation{};
             }},
            {"domain_time_entries_in_range", [] { return domain_time_entries_in_range({}, "", "").empty(); }},
        };
    }};

DomainShiftCustomerPayment shift_payment(const char* id, const char* method, DomainJsValue amount,
                                         std::optional<std::string> shift = std::string("s1")) {
    return {id, method, std::move(amount), std::move(shift), std::nullopt};
}

DomainCashMovement movement(const char* id, const char* type, double amount, const char* shift = "s1") {
    return {id, shift, type, DomainJsValue::of_number(amount), std::nullopt};
}

TEST(ShiftsDomainTest, OpenShiftIsTheFirstUndeletedOpenOneOfTheDevice) {
    const std::vector<DomainPosShift> shifts{{"s0", "till-1", "closed", std::nullopt},
                                             {"s1", "till-1", "open", std::string("2026-01-01")},
                                             {"s2", "till-1", "open", std::string("")},
                                             {"s3", "till-1", "open", std::nullopt},
                                             {"s4", "till-2", "Open", std::nullopt}};
    EXPECT_EQ(domain_open_shift_for_device("till-1", shifts), shifts[2]);
    EXPECT_FALSE(domain_open_shift_for_device("till-2", shifts).has_value());
    EXPECT_FALSE(domain_open_shift_for_device("TILL-1", shifts).has_value());
}

TEST(ShiftsDomainTest, ShiftRowsAreFilteredByShiftAndDeletion) {
    std::vector<DomainShiftCustomerPayment> payments{
        shift_payment("p1", "cash", DomainJsValue::of_number(10)),
        shift_payment("p2", "cash", DomainJsValue::of_text("5"), std::nullopt),
        shift_payment("p3", "card", DomainJsValue::of_number(7)),
        shift_payment("p4", "cash", DomainJsValue::of_number(3), std::string("s2")),
    };
    payments.push_back(shift_payment("p5", "cash", DomainJsValue::of_number(1)));
    payments.back().deleted_at = "yesterday";
    const auto kept = domain_payments_for_shift("s1", payments);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0], payments[0]);  // copied field for field, the loose amount included
    EXPECT_EQ(kept[1].id, "p3");

    std::vector<DomainCashMovement> movements{movement("m1", "pay_in", 5), movement("m2", "pay_out", 2, "s2"),
                                              movement("m3", "pay_out", 1)};
    movements[2].deleted_at = "";
    const auto moved = domain_cash_movements_for_shift("s1", movements);
    ASSERT_EQ(moved.size(), 2u);
    EXPECT_EQ(moved[1], movements[2]);
}

TEST(ShiftsDomainTest, ReconciliationCountsCashAndDrawerMovements) {
    const std::vector<DomainShiftCustomerPayment> payments{
        shift_payment("p1", "cash", DomainJsValue::of_number(12000.5)),
        shift_payment("p2", "cash", DomainJsValue::of_text("3,000")),
        shift_payment("p3", "card", DomainJsValue::of_number(9000)),
    };
    const std::vector<DomainCashMovement> movements{movement("m1", "pay_in", 1000), movement("m2", "pay_out", 2500),
                                                    movement("m3", "pay_out", -300)};
    const auto open = domain_reconcile_pos_shift(std::nullopt, movements, 50000, payments);
    EXPECT_EQ(open, (DomainPosShiftReconciliation{15000.5, std::nullopt, std::nullopt, 63500.5, 50000, 1000, 2500}));

    const auto counted = domain_reconcile_pos_shift(DomainJsValue::of_number(63000), movements, 50000, payments);
    EXPECT_EQ(counted.counted_cash, 63000);
    EXPECT_EQ(counted.difference, -500.5);

    const auto negative = domain_reconcile_pos_shift(DomainJsValue::of_number(-20), movements, 50000, payments);
    EXPECT_EQ(negative.counted_cash, 0);
    EXPECT_EQ(negative.difference, -63500.5);

    // A count given as null is no count at all.
    const auto null_count = domain_reconcile_pos_shift(DomainJsValue{}, movements, -5, payments);
    EXPECT_FALSE(null_count.counted_cash.has_value());
    EXPECT_FALSE(null_count.difference.has_value());
    EXPECT_EQ(null_count.opening_float, 0);
    EXPECT_EQ(null_count.expected_cash, 13500.5);
}

TEST(ShiftsDomainTest, PaymentsOfASaleArePositiveAndByDate) {
    const std::vector<DomainCustomerPayment> payments{{"p1", "so-1", 50, "2026-03-02"},
                                                      {"p2", "so-1", 0, "2026-03-01"},
                                                      {"p3", "so-2", 10, "2026-03-01"},
                                                      {"p4", "so-1", 20, "2026-03-01"},
                                                      {"p5", "so-1", 30, "2026-03-01"}};
    const auto got = domain_payments_for_sale(payments, "so-1");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], payments[3]);
    EXPECT_EQ(got[1].id, "p5");
    EXPECT_EQ(got[2].id, "p1");
}

TEST(ShiftsDomainTest, PaymentMethodNamesAndIds) {
    EXPECT_EQ(domain_payment_method_label({}, "cash"), "Cash");
    EXPECT_EQ(domain_payment_method_label({{"cash", "Shillings"}}, "cash"), "Shillings");
    EXPECT_EQ(domain_payment_method_label({}, "mobile_money"), "Mobile money");
    EXPECT_EQ(domain_payment_method_label({}, "lipa_na__simu"), "Lipa Na Simu");
    EXPECT_EQ(domain_payment_method_catalog({"mpesa", "cash", "mpesa"}),
              (std::vector<std::string>{"bank", "card", "cash", "mobile_money", "other", "mpesa"}));
    EXPECT_EQ(domain_payment_method_options({"card", "m_pesa", "card"}, {{"card", "Visa"}}),
              (std::vector<DomainPaymentMethodOption>{{"card", "Visa"}, {"m_pesa", "M Pesa"}, {"card", "Visa"}}));
    EXPECT_TRUE(domain_is_built_in_payment_method("mobile_money"));
    EXPECT_FALSE(domain_is_built_in_payment_method("Cash"));

    const struct {
        const char* label;
        std::vector<std::string> existing;
        const char* id;
    } ids[] = {
        {"M-Pesa Till #2", {}, "m_pesa_till_2"},
        {"!!!", {}, "payment"},
        {"Card", {"card", "card_2"}, "card_3"},
        {"  Bank  Transfer ", {}, "bank_transfer"},
        {"A very long payment method name that goes on and on", {}, "a_very_long_payment_method_name_that_goe"},
    };
    for (const auto& c : ids) EXPECT_EQ(domain_payment_method_id_from_label(c.label, c.existing), c.id) << c.label;
}

// Sets the process time zone for one test and puts the old one back.
class ShiftsZone {
  public:
    explicit ShiftsZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ShiftsZone() {
        if (previous_)
            ::setenv("TZ", previous_->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::optional<std::string> previous_;
};

DomainTimeEntry entry(const char* id, const char* user, const char* in, std::optional<std::string> out = std::nullopt) {
    return {id, user, "Amina", in, std::move(out), std::nullopt, ""};
}

TEST(ShiftsDomainTest, EntryHoursRunToClockOutOrNow) {
    const ShiftsZone zone("Africa/Nairobi");  // three hours east of UTC
    EXPECT_EQ(domain_entry_hours(entry("e1", "u1", "2026-03-04T08:00", std::string("2026-03-04T12:30")), "x"), 4.5);
    EXPECT_EQ(domain_entry_hours(entry("e2", "u1", "2026-03-04T08:00:00+03:00"), "2026-03-04T06:00:00Z"), 1);
    EXPECT_EQ(domain_entry_hours(entry("e3", "u1", "2026-03-04T12:00", std::string("2026-03-04T08:00")), "x"), 0);
    EXPECT_EQ(domain_entry_hours(entry("e4", "u1", "garbage"), "2026-03-04T08:00"), 0);

    EXPECT_EQ(
        domain_time_entries_in_range({entry("utc", "u1", "2026-03-31T22:30:00Z")}, "2026-04-01", "2026-04-01").size(),
        1u);  // 01:30 on 1 April in Nairobi
}

TEST(ShiftsDomainTest, TimeEntriesInRangeUseTheLocalDay) {
    const ShiftsZone zone("America/New_York");  // four hours west of UTC in spring
    // The evening of 31 March local time is still March, though 1 April in UTC.
    std::vector<DomainTimeEntry> entries{
        entry("late", "u1", "2026-04-01T01:30:00Z"), entry("april", "u1", "2026-04-01T08:00"),
        entry("early", "u1", "2026-03-01T00:10"),    entry("feb", "u1", "2026-02-28T23:00"),
        entry("gone", "u1", "2026-03-10T08:00"),     entry("unreadable", "u1", "sometime")};
    entries[4].deleted_at = "2026-03-11";
    const auto march = domain_time_entries_in_range(entries, "2026-03-01", "2026-03-31");
    ASSERT_EQ(march.size(), 2u);
    EXPECT_EQ(march[0], entries[0]);  // clock-in text descending
    EXPECT_EQ(march[1].id, "early");
}

TEST(ShiftsDomainTest, OpenTimeEntryIsTheUsersLatestWithoutClockOut) {
    std::vector<DomainTimeEntry> clock{entry("a", "u1", "2026-03-04T08:00", std::string("2026-03-04T09:00")),
                                       entry("b", "u1", "2026-03-04T10:00", std::string("")),
                                       entry("c", "u1", "2026-03-04T11:00"), entry("d", "u2", "2026-03-04T12:00"),
                                       entry("e", "u1", "2026-03-04T11:00")};
    EXPECT_EQ(domain_open_time_entry_for_user("u1", clock), clock[2]);
    clock[2].deleted_at = "now";
    EXPECT_EQ(domain_open_time_entry_for_user("u1", clock)->id, "e");
    EXPECT_FALSE(domain_open_time_entry_for_user("u3", clock).has_value());
}

}  // namespace
