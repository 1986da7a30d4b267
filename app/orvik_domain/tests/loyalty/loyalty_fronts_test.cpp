#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/loyalty.hpp"
#include "orvik_domain/loyalty/loyalty_fronts.hpp"

namespace orvik_domain::loyalty {
namespace {

namespace core = orvik_bridge::api::domain;

core::DomainLoyaltySettings loyaltyCore(const LoyaltySettings& s) {
    return {s.enabled, s.earnPercent, s.pointValue, s.minimumRedeemPoints};
}

std::vector<core::DomainLoyaltyAccount> loyaltyCoreAccounts(const std::vector<LoyaltyAccount>& accounts) {
    std::vector<core::DomainLoyaltyAccount> out;
    for (const auto& a : accounts) out.push_back({a.id, a.customerId, a.cardNumber, a.status, a.deletedAt});
    return out;
}

const LoyaltySettings onePercent{true, 1, 10, 0};

TEST(LoyaltyFrontsTest, PointsAndBalancesAreTheCoreAnswers) {
    struct Case {
        const char* name;
        double amount;
        LoyaltySettings settings;
        double earned;
    };
    const std::vector<Case> cases = {
        {"one per cent", 1999, onePercent, 19},
        {"disabled", 1999, {false, 1, 10, 0}, 0},
        {"no sale", 0, onePercent, 0},
        {"negative sale", -500, onePercent, 0},
        {"no earn rate", 1999, {true, 0, 10, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pointsEarnedOnSale(c.amount, c.settings), c.earned);
        EXPECT_EQ(pointsEarnedOnSale(c.amount, c.settings),
                  core::domain_points_earned_on_sale(c.amount, loyaltyCore(c.settings)));
        for (const double points : {-5.0, 0.0, 12.5}) {
            EXPECT_EQ(pointsToMoney(points, c.settings), core::domain_points_to_money(points, loyaltyCore(c.settings)));
        }
    }
    EXPECT_EQ(pointsToMoney(-5, onePercent), 0);
    EXPECT_EQ(pointsToMoney(3, {false, 0, 10, 0}), 30) << "the value does not look at enabled";

    const std::vector<LoyaltyTransaction> transactions = {{"t-1", "a-1", 100, std::nullopt},
                                                          {"t-2", "a-1", -30, ""},
                                                          {"t-3", "a-1", 500, "2026-03-01T00:00:00.000Z"},
                                                          {"t-4", "a-2", 7, std::nullopt}};
    std::vector<core::DomainLoyaltyTransaction> coreTransactions;
    for (const auto& t : transactions)
        coreTransactions.push_back({t.id, t.accountId, core::DomainJsValue::of_number(t.points), t.deletedAt});
    for (const std::string account : {"a-1", "a-2", "a-3"})
        EXPECT_EQ(loyaltyBalance(account, transactions), core::domain_loyalty_balance(account, coreTransactions))
            << account;
    EXPECT_EQ(loyaltyBalance("a-1", transactions), 70);
}

TEST(LoyaltyFrontsTest, RedemptionPlansAreTheCoreAnswers) {
    struct Case {
        const char* name;
        double balance;
        availability::LooseValue requested;
        LoyaltySettings settings;
        double sale;
        LoyaltyRedemptionPlan expected;
    };
    const std::vector<Case> cases = {
        {"capped by sale", 120.7, 500.0, onePercent, 950, {95, 950, "Capped at 95 points, the value of this sale."}},
        {"only available", 120.7, 500.0, onePercent, 5000, {120, 1200, "Only 120 points available."}},
        {"nothing requested", 120.7, 0.0, onePercent, 5000, {0, 0, ""}},
        {"typed text", 120.7, std::string("50 pts"), onePercent, 5000, {50, 500, ""}},
        {"below minimum", 150, 20.0, {true, 1, 10, 200}, 5000, {0, 0, "At least 200 points are needed to redeem."}},
        {"switched off", 150, 20.0, {false, 1, 10, 0}, 5000, {0, 0, "Loyalty is switched off."}},
        {"no value", 150, 20.0, {true, 1, 0, 0}, 5000, {0, 0, "Points have no redemption value set."}},
        {"sale too small", 150, 20.0, onePercent, 5, {0, 0, "Nothing to redeem against this sale."}},
        {"half points value", 150, 20.0, {true, 1, 12.5, 0}, 5000, {20, 250, ""}},
        {"absent request", 150, std::monostate{}, onePercent, 5000, {0, 0, ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = planLoyaltyRedemption(c.balance, c.requested, c.settings, c.sale);
        EXPECT_EQ(plan, c.expected);
        const auto corePlan = core::domain_plan_loyalty_redemption(c.balance, availability::nativeJsValue(c.requested),
                                                                   c.sale, loyaltyCore(c.settings));
        EXPECT_EQ(plan, (LoyaltyRedemptionPlan{corePlan.points, corePlan.value, corePlan.message}));
    }
    EXPECT_EQ(LoyaltyRedemptionPlan({95, 950, "x"}).toJson().dump(), R"({"points":95.0,"amount":950.0,"message":"x"})");
}

TEST(LoyaltyFrontsTest, AccountsAndEnrolmentAreTheCoreAnswers) {
    const std::vector<LoyaltyAccount> accounts = {
        {"a-1", "c-1", "CARD-9", "suspended", std::nullopt},
        {"a-2", "c-1", " old-card ", "active", "2026-01-01T00:00:00.000Z"},
        {"a-3", "c-2", "Gold-7", "active", std::nullopt},
        {"a-4", "", "", "active", std::nullopt},
        {"a-5", "c-4", "silver-1", "closed", ""},
    };
    for (const std::string customer : {"c-1", "c-2", "", "c-9"}) {
        const auto found = loyaltyAccountForCustomer(customer, accounts);
        const auto coreFound = core::domain_loyalty_account_for_customer(customer, loyaltyCoreAccounts(accounts));
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt,
                  coreFound ? std::optional(coreFound->id) : std::nullopt);
    }
    EXPECT_EQ(loyaltyAccountForCustomer("", accounts), std::nullopt) << "even though an account has no customer";
    EXPECT_EQ(loyaltyAccountForCustomer("c-2", accounts), accounts[2]);

    const std::vector<std::string> customers = {"c-1", "c-2", "c-3", "c-4"};
    struct Case {
        const char* name;
        std::optional<std::string> card;
        std::string customer;
        std::optional<std::string> note;
        LoyaltyEnrollmentPlan expected;
    };
    const std::vector<Case> cases = {
        {"card of a deleted account", "  OLD-CARD ", "c-1", std::nullopt,
         LoyaltyEnrollmentAccepted{"c-1", "OLD-CARD", ""}},
        {"card held in other case", "gold-7", "c-3", std::nullopt, LoyaltyEnrollmentCardTaken{}},
        {"card of an inactive account", "SILVER-1", "c-3", std::nullopt, LoyaltyEnrollmentCardTaken{}},
        {"already enrolled", "NEW", "c-2", std::nullopt, LoyaltyEnrollmentAlreadyEnrolled{accounts[2]}},
        {"unknown customer", std::nullopt, "c-9", std::nullopt, LoyaltyEnrollmentUnknownCustomer{}},
        {"no card", std::nullopt, "c-3", " walk-in ", LoyaltyEnrollmentAccepted{"c-3", "", "walk-in"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = planLoyaltyEnrollment(accounts, c.card, c.customer, customers, c.note);
        EXPECT_EQ(plan, c.expected);
        const auto corePlan =
            core::domain_plan_loyalty_enrollment(c.customer, c.card, c.note, customers, loyaltyCoreAccounts(accounts));
        const char* outcomes[] = {"accepted", "already_enrolled", "unknown_customer", "card_taken"};
        EXPECT_EQ(corePlan.outcome, outcomes[plan.index()]);
        if (const auto* accepted = std::get_if<LoyaltyEnrollmentAccepted>(&plan)) {
            EXPECT_EQ(accepted->cardNumber, corePlan.card_number);
            EXPECT_EQ(accepted->note, corePlan.note);
        }
    }
}

}  // namespace
}  // namespace orvik_domain::loyalty
