#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/pos/loyalty.hpp"
#include "orvik_core/pos/pos_shift.hpp"
#include "orvik_core/pos/time_clock.hpp"

namespace pos = orvik_core::pos;
using nlohmann::json;

namespace {

// Sets the process time zone for one test and puts the old one back.
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

TEST(PosShift, FindAndFilter) {
    const std::vector<pos::PosShift> shifts{{"s1", "d1", "closed", std::nullopt},
                                            {"s2", "d1", "open", std::string("2026-01-01")},
                                            {"s3", "d1", "open", std::string("")},
                                            {"s4", "d1", "open", std::nullopt}};
    EXPECT_EQ(pos::open_shift_for_device("d1", shifts)->id, "s3");
    EXPECT_FALSE(pos::open_shift_for_device("d2", shifts).has_value());
    const std::vector<pos::ShiftCustomerPayment> payments{{"p1", "cash", 10, std::string("s3"), std::nullopt},
                                                          {"p2", "cash", 10, std::nullopt, std::nullopt},
                                                          {"p3", "cash", 10, std::string("s3"), std::string("x")}};
    ASSERT_EQ(pos::payments_for_shift("s3", payments).size(), 1u);
    const std::vector<pos::CashMovement> movements{{"m1", "s3", "pay_in", 5, std::nullopt},
                                                   {"m2", "s9", "pay_in", 5, std::nullopt}};
    ASSERT_EQ(pos::cash_movements_for_shift("s3", movements).size(), 1u);
}

TEST(PosShift, Reconcile) {
    const std::vector<pos::ShiftCustomerPayment> payments{{"p1", "cash", 12000, std::nullopt, std::nullopt},
                                                          {"p2", "card", 8000, std::nullopt, std::nullopt}};
    const std::vector<pos::CashMovement> movements{{"m1", "s", "pay_in", 5000, std::nullopt},
                                                   {"m2", "s", "pay_out", "2000", std::nullopt},
                                                   {"m3", "s", "pay_out", -300, std::nullopt},
                                                   {"m4", "s", "float", 999, std::nullopt}};
    const auto counted = pos::reconcile_pos_shift(json(64500), movements, payments, 50000);
    EXPECT_EQ(counted.cash_sales, 12000);
    EXPECT_EQ(counted.pay_ins, 5000);
    EXPECT_EQ(counted.pay_outs, 2000);
    EXPECT_EQ(counted.expected_cash, 65000);
    EXPECT_EQ(counted.difference, -500);
    EXPECT_EQ(
        counted.to_json().dump(),
        R"({"cashSales":12000.0,"countedCash":64500.0,"difference":-500.0,"expectedCash":65000.0,"openingFloat":50000.0,"payIns":5000.0,"payOuts":2000.0})");
    const auto open = pos::reconcile_pos_shift(std::nullopt, movements, payments, 50000);
    EXPECT_FALSE(open.counted_cash.has_value());
    EXPECT_FALSE(open.difference.has_value());
    EXPECT_FALSE(pos::reconcile_pos_shift(json(nullptr), {}, {}, 0).counted_cash.has_value());
    const auto negative = pos::reconcile_pos_shift(json(-5), {}, {}, -100);
    EXPECT_EQ(negative.opening_float, 0);
    EXPECT_EQ(negative.counted_cash, 0);
    // Half cents round away from zero after the nudge.
    const std::vector<pos::ShiftCustomerPayment> odd{{"p", "cash", 0.005, std::nullopt, std::nullopt},
                                                     {"q", "cash", -0.01, std::nullopt, std::nullopt}};
    EXPECT_EQ(pos::reconcile_pos_shift(std::nullopt, {}, odd, 1.005).opening_float, 1.01);
    EXPECT_EQ(pos::reconcile_pos_shift(std::nullopt, {}, odd, 0).cash_sales, -0.01);
}

TEST(TimeClock, ParseHoursAndDays) {
    ZoneGuard zone("Africa/Dar_es_Salaam");
    const pos::TimeEntry entry{"e", "u", "U", "2024-05-01T08:00:00Z", std::string("2024-05-01T12:30:00Z"), {}, ""};
    EXPECT_DOUBLE_EQ(pos::entry_hours(entry, "ignored"), 4.5);
    auto backwards = entry;
    backwards.clocked_out_at = "2024-05-01T07:00:00Z";
    EXPECT_EQ(pos::entry_hours(backwards, ""), 0);
    auto open = entry;
    open.clocked_out_at.reset();
    EXPECT_DOUBLE_EQ(pos::entry_hours(open, "2024-05-01T09:30:00Z"), 1.5);
    auto empty_out = entry;
    empty_out.clocked_out_at = "";
    EXPECT_EQ(pos::entry_hours(empty_out, "2024-05-01T09:30:00Z"), 0);

    EXPECT_EQ(pos::local_day_of("garbage"), "");
    EXPECT_EQ(pos::local_day_of("2024-05-01"), "2024-05-01");
    EXPECT_EQ(pos::local_day_of("2024-05-31T22:30:00Z"), "2024-06-01");  // UTC+3
    EXPECT_EQ(pos::local_day_of("2024-05-31T22:30"), "2024-05-31");
    EXPECT_EQ(pos::local_day_of("2024-05-31T22:30:00.5"), "2024-05-31");
    EXPECT_EQ(pos::local_day_of("2024-05-31T22:30:00x"), "");
    EXPECT_EQ(pos::local_day_of("2024-02-30"), "");
    // The day is always "YYYY-MM-DD", so early years keep four digits and compare as dates.
    EXPECT_EQ(pos::local_day_of("0999-05-01"), "0999-05-01");
    EXPECT_EQ(pos::parse_to_local("2024-05-01T00:00:00+03:00")->epoch_millis,
              pos::parse_to_local("2024-05-01")->epoch_millis);

    const std::vector<pos::TimeEntry> entries{
        {"a", "u1", "A", "2024-05-31T08:00:00", std::nullopt, std::nullopt, ""},
        {"b", "u1", "A", "2024-06-01T08:00:00", std::string("2024-06-01T09:00:00"), std::nullopt, ""},
        {"c", "u1", "A", "2024-05-02T08:00:00", std::nullopt, std::nullopt, ""},
        {"d", "u1", "A", "2024-05-20T08:00:00", std::nullopt, std::string("x"), ""},
        {"e", "u2", "B", "2024-05-30T08:00:00", std::string(""), std::nullopt, ""},
    };
    const auto may = pos::time_entries_in_range(entries, "2024-05-01", "2024-05-31");
    ASSERT_EQ(may.size(), 3u);
    EXPECT_EQ(may[0].id, "a");
    EXPECT_EQ(may[1].id, "e");
    EXPECT_EQ(may[2].id, "c");
    EXPECT_EQ(pos::open_time_entry_for_user("u1", entries)->id, "a");
    EXPECT_EQ(pos::open_time_entry_for_user("u2", entries)->id, "e");
    EXPECT_FALSE(pos::open_time_entry_for_user("u3", entries).has_value());
}

TEST(TimeClock, DaylightSavingFoldAndGap) {
    ZoneGuard zone("Europe/Berlin");
    // 2024-10-27 02:30 happens twice: the earlier (summer time, UTC+2) instant is taken.
    EXPECT_EQ(pos::parse_to_local("2024-10-27T02:30:00")->epoch_millis,
              pos::parse_to_local("2024-10-27T00:30:00Z")->epoch_millis);
    // 2024-03-31 02:30 never happens.
    EXPECT_FALSE(pos::parse_to_local("2024-03-31T02:30:00").has_value());
    EXPECT_EQ(pos::local_day_of("2024-03-31T01:30:00Z"), "2024-03-31");
}

TEST(Loyalty, BalanceAndAccounts) {
    const std::vector<pos::LoyaltyTransaction> transactions{{"t1", "a1", 100, std::nullopt},
                                                            {"t2", "a1", "-30", std::nullopt},
                                                            {"t3", "a1", 50, std::string("x")},
                                                            {"t4", "a2", 7, std::nullopt}};
    EXPECT_EQ(pos::loyalty_balance("a1", transactions), 70);
    const std::vector<pos::LoyaltyAccount> accounts{{"a0", "c0", "abc123", "active", std::string("2026")},
                                                    {"a1", "c1", " ABC123 ", "inactive", std::nullopt},
                                                    {"a2", "c2", "xyz", "active", std::nullopt}};
    EXPECT_FALSE(pos::loyalty_account_for_card(" abc123", accounts).has_value());
    EXPECT_EQ(pos::loyalty_account_for_card(" XYZ\t", accounts)->id, "a2");
    EXPECT_FALSE(pos::loyalty_account_for_card("  ", accounts).has_value());
    EXPECT_EQ(pos::loyalty_account_for_customer("c2", accounts)->id, "a2");
    EXPECT_FALSE(pos::loyalty_account_for_customer("c1", accounts).has_value());
    EXPECT_FALSE(pos::loyalty_account_for_customer("", accounts).has_value());

    const std::vector<std::string> known{"c1", "c2", "c3", ""};
    EXPECT_TRUE(std::holds_alternative<pos::UnknownCustomer>(
        pos::plan_loyalty_enrollment("c9", std::nullopt, std::nullopt, known, accounts)));
    EXPECT_EQ(
        std::get<pos::AlreadyEnrolled>(pos::plan_loyalty_enrollment("c2", std::nullopt, std::nullopt, known, accounts))
            .account.id,
        "a2");
    // The inactive account still holds its card; the deleted one does not.
    EXPECT_TRUE(std::holds_alternative<pos::CardTaken>(
        pos::plan_loyalty_enrollment("c3", std::string(" abc123 "), std::nullopt, known, accounts)));
    const std::vector<pos::LoyaltyAccount> only_deleted{accounts[0]};
    const auto accepted = std::get<pos::EnrollmentAccepted>(
        pos::plan_loyalty_enrollment("c3", std::string(" ABC123 "), std::string(" vip "), known, only_deleted));
    EXPECT_EQ(accepted.card_number, "ABC123");
    EXPECT_EQ(accepted.note, "vip");
    const auto bare =
        std::get<pos::EnrollmentAccepted>(pos::plan_loyalty_enrollment("c3", std::nullopt, std::nullopt, known, {}));
    EXPECT_EQ(bare.card_number, "");
}

TEST(Loyalty, Redemption) {
    const pos::LoyaltySettings on{true, 1, 10, 0};
    const struct {
        json requested;
        pos::LoyaltySettings settings;
        double balance, total;
        double points, amount;
        const char* message;
    } cases[] = {
        {300, on, 250, 1000, 100, 1000, "Capped at 100 points, the value of this sale."},
        {300, on, 250, 10000, 250, 2500, "Only 250 points available."},
        {50, on, 250, 1000, 50, 500, ""},
        {"50.9", on, 250, 1000, 50, 500, ""},
        {0, on, 250, 1000, 0, 0, ""},
        {-5, on, 250, 1000, 0, 0, ""},
        {50, {false, 1, 10, 0}, 250, 1000, 0, 0, "Loyalty is switched off."},
        {50, {true, 1, -1, 0}, 250, 1000, 0, 0, "Points have no redemption value set."},
        {50, {true, 1, 10, 100}, 99.5, 1000, 0, 0, "At least 100 points are needed to redeem."},
        {50, on, 250, 5, 0, 0, "Nothing to redeem against this sale."},
    };
    for (const auto& c : cases) {
        const auto plan = pos::plan_loyalty_redemption(c.requested, c.settings, c.balance, c.total);
        EXPECT_EQ(plan.points, c.points) << c.requested.dump() << " " << c.message;
        EXPECT_EQ(plan.amount, c.amount) << c.message;
        EXPECT_EQ(plan.message, c.message);
    }
}

}  // namespace
