#include "orvik_bridge/api/domain/loyalty.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

const double kLoyaltyNaN = std::numeric_limits<double>::quiet_NaN();

const domain_walk::WalkGroup kLoyaltyWalk{
    "loyalty", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_loyalty_account_for_card", [] { return !domain_loyalty_account_for_card("  ", {}).has_value(); }},
            {"domain_loyalty_account_for_customer",
             [] { return !domain_loyalty_account_for_customer("", {}).has_value(); }},
            {"domain_loyalty_balance", [] { return domain_loyalty_balance("", {}) == 0; }},
            {"domain_plan_loyalty_enrollment",
             [] {
                 return domain_plan_loyalty_enrollment("", std::nullopt, std::nullopt, {}, {}) ==
                        DomainLoyaltyEnrollmentPlan{"unknown_customer", std::nullopt, std::nullopt, std::nullopt,
                                                    std::nullopt};
             }},
            {"domain_plan_loyalty_redemption",
             [] {
                 return domain_plan_loyalty_redemption(kLoyaltyNaN, DomainJsValue{}, kLoyaltyNaN, {}) ==
                        DomainLoyaltyRedemptionPlan{0, 0, "Loyalty is switched off."};
             }},
            {"domain_points_earned_on_sale", [] { return domain_points_earned_on_sale(kLoyaltyNaN, {}) == 0; }},
            {"domain_points_to_money",
             [] {
                 return domain_points_to_money(kLoyaltyNaN, {true, 1, 10, 0}) == 0;
             }},
        };
    }};

DomainLoyaltyAccount account(const char* id, const char* customer, const char* card, const char* status = "active",
                             std::optional<std::string> deleted = std::nullopt) {
    return {id, customer, card, status, std::move(deleted)};
}

DomainLoyaltySettings loyalty_on(double earn, double point_value, double minimum) {
    return {true, earn, point_value, minimum};
}

TEST(LoyaltyDomainTest, AccountsAreFoundByCustomerOrCard) {
    const std::vector<DomainLoyaltyAccount> accounts{account("a1", "c1", "CARD-9", "inactive"),
                                                     account("a2", "c1", " card-9 "),
                                                     account("a3", "c2", "X1", "active", std::string("2026-01-01")),
                                                     account("a4", "c3", "x1", "active", std::string(""))};
    EXPECT_EQ(domain_loyalty_account_for_customer("c1", accounts), accounts[1]);
    EXPECT_FALSE(domain_loyalty_account_for_customer("c2", accounts).has_value());
    EXPECT_EQ(domain_loyalty_account_for_customer("c3", accounts)->id, "a4");
    EXPECT_EQ(domain_loyalty_account_for_card("  Card-9", accounts)->id, "a2");
    EXPECT_EQ(domain_loyalty_account_for_card("X1", accounts)->id, "a4");
    EXPECT_FALSE(domain_loyalty_account_for_card("", accounts).has_value());
}

TEST(LoyaltyDomainTest, BalanceSumsUndeletedTransactionsOfTheAccount) {
    const std::vector<DomainLoyaltyTransaction> transactions{
        {"t1", "a1", DomainJsValue::of_number(100), std::nullopt},
        {"t2", "a1", DomainJsValue::of_number(-30), std::string("")},
        {"t3", "a1", DomainJsValue::of_number(50), std::string("2026-01-01")},
        {"t4", "a1", DomainJsValue::of_text("25"), std::nullopt},
        {"t5", "a2", DomainJsValue::of_number(1000), std::nullopt},
        {"t6", "a1", DomainJsValue{}, std::nullopt},
    };
    EXPECT_EQ(domain_loyalty_balance("a1", transactions), 95);
    EXPECT_EQ(domain_loyalty_balance("a9", transactions), 0);
}

TEST(LoyaltyDomainTest, EnrolmentOutcomes) {
    const std::vector<std::string> customers{"c1", "c2", "c3"};
    const std::vector<DomainLoyaltyAccount> accounts{account("a1", "c1", "111"),
                                                     account("a2", "c2", "CARD-7", "inactive"),
                                                     account("a3", "c9", "free-1", "active", std::string("x"))};
    EXPECT_EQ(domain_plan_loyalty_enrollment("c4", std::nullopt, std::nullopt, customers, accounts).outcome,
              "unknown_customer");
    EXPECT_EQ(domain_plan_loyalty_enrollment("c1", std::nullopt, std::nullopt, customers, accounts),
              (DomainLoyaltyEnrollmentPlan{"already_enrolled", accounts[0], std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(domain_plan_loyalty_enrollment("c3", std::string(" card-7 "), std::nullopt, customers, accounts).outcome,
              "card_taken");
    EXPECT_EQ(domain_plan_loyalty_enrollment("c3", std::string(" Free-1 "), std::string(" VIP "), customers, accounts),
              (DomainLoyaltyEnrollmentPlan{"accepted", std::nullopt, std::string("c3"), std::string("Free-1"),
                                           std::string("VIP")}));
    EXPECT_EQ(
        domain_plan_loyalty_enrollment("c2", std::nullopt, std::nullopt, customers, accounts),
        (DomainLoyaltyEnrollmentPlan{"accepted", std::nullopt, std::string("c2"), std::string(""), std::string("")}));
}

TEST(LoyaltyDomainTest, PointsEarnedAndTheirValue) {
    EXPECT_EQ(domain_points_earned_on_sale(4999, loyalty_on(2, 1, 0)), 99);
    EXPECT_EQ(domain_points_earned_on_sale(4999, {false, 2, 1, 0}), 0);
    EXPECT_EQ(domain_points_earned_on_sale(4999, loyalty_on(-2, 1, 0)), 0);
    EXPECT_EQ(domain_points_earned_on_sale(-10, loyalty_on(2, 1, 0)), 0);
    EXPECT_EQ(domain_points_to_money(120, loyalty_on(0, 10, 0)), 1200);
    EXPECT_EQ(domain_points_to_money(-5, loyalty_on(0, 10, 0)), 0);
    EXPECT_EQ(domain_points_to_money(5, loyalty_on(0, -10, 0)), 0);
    EXPECT_EQ(domain_points_to_money(2.5, loyalty_on(0, 0.5, 0)), 1.25);
}

TEST(LoyaltyDomainTest, RedemptionIsCappedAndExplained) {
    const auto n = DomainJsValue::of_number;
    const struct {
        const char* name;
        DomainLoyaltySettings settings;
        double balance;
        DomainJsValue requested;
        double sale;
        DomainLoyaltyRedemptionPlan expected;
    } cases[] = {
        {"sale value cap",
         loyalty_on(0, 10, 100),
         500,
         n(300),
         1200,
         {120, 1200, "Capped at 120 points, the value of this sale."}},
        {"balance cap", loyalty_on(0, 10, 100), 500, n(600), 10000, {500, 5000, "Only 500 points available."}},
        {"below the minimum",
         loyalty_on(0, 10, 100),
         80,
         n(50),
         10000,
         {0, 0, "At least 100 points are needed to redeem."}},
        {"fraction of a point", loyalty_on(0, 10, 0), 500, n(12.7), 10000, {12, 120, ""}},
        {"typed text", loyalty_on(0, 10, 0), 500, DomainJsValue::of_text("40"), 10000, {40, 400, ""}},
        {"nothing requested", loyalty_on(0, 10, 0), 500, DomainJsValue{}, 10000, {0, 0, ""}},
        {"switched off", {false, 0, 10, 0}, 500, n(10), 10000, {0, 0, "Loyalty is switched off."}},
        {"no point value", loyalty_on(0, 0, 0), 500, n(10), 10000, {0, 0, "Points have no redemption value set."}},
        {"sale too small", loyalty_on(0, 10, 0), 500, n(10), 5, {0, 0, "Nothing to redeem against this sale."}},
        {"fractional minimum",
         loyalty_on(0, 10, 100.5),
         100,
         n(10),
         10000,
         {0, 0, "At least 100.5 points are needed to redeem."}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_plan_loyalty_redemption(c.balance, c.requested, c.sale, c.settings), c.expected) << c.name;
}

}  // namespace
