#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/pos/pos_receipt.hpp"
#include "orvik_core/pos/pos_tenders.hpp"
#include "orvik_core/pos/pos_credit.hpp"

namespace pos = orvik_core::pos;

namespace {

const std::vector<std::string> kCashCard{"cash", "card"};

std::string refusal_of(const std::variant<pos::PosTenderPlan, std::string>& result) {
    return std::holds_alternative<std::string>(result) ? std::get<std::string>(result) : std::string();
}

TEST(PosTenders, RefusalsInOrder) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<std::string> methods;
        std::vector<pos::PosTender> tenders;
        double total;
        const char* refusal;
    } cases[] = {
        {kCashCard, {{"cash", {}, 0}, {"cash", {}, -5}}, 100, "Add a payment before charging."},
        {kCashCard, {{"cash", {}, nan}, {"card", {}, inf}}, 100, "Add a payment before charging."},
        {kCashCard, {}, 0, "Add a payment before charging."},
        {{}, {{"cash", {}, 100}}, 100, "That payment method is disabled in POS settings."},
        {kCashCard, {{"cash", {}, 50}, {"mpesa", {}, 50}}, 100, "That payment method is disabled in POS settings."},
        // A disabled method on a dropped tender does not matter.
        {{"cash"}, {{"card", {}, 0}, {"cash", {}, 10}}, 100, "Tendered amount is less than the sale total."},
        {kCashCard, {{"cash", {}, 99.4}}, 100, "Tendered amount is less than the sale total."},
        {kCashCard, {{"card", {}, 12000}}, 10000, "Only cash can be tendered above the sale total."},
        {kCashCard, {{"Cash", {}, 12000}}, 10000, "That payment method is disabled in POS settings."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal_of(pos::plan_pos_tenders(c.methods, c.tenders, c.total)), c.refusal) << c.refusal;
}

TEST(PosTenders, SplitsTotalAndGivesChange) {
    {
        const std::vector<pos::PosTender> tenders{{"cash", std::string("  "), 12000}};
        const auto plan = std::get<pos::PosTenderPlan>(pos::plan_pos_tenders(kCashCard, tenders, 10000));
        ASSERT_EQ(plan.tenders.size(), 1u);
        EXPECT_EQ(plan.tenders[0].method, "cash");
        EXPECT_EQ(plan.tenders[0].reference, "");
        EXPECT_EQ(plan.tenders[0].amount, 10000);
        EXPECT_EQ(plan.change_due, 2000);
    }
    {
        const std::vector<pos::PosTender> tenders{{"card", std::string(" T-77\n"), 4000}, {"cash", {}, 10000}};
        const auto plan = std::get<pos::PosTenderPlan>(pos::plan_pos_tenders(kCashCard, tenders, 10000));
        ASSERT_EQ(plan.tenders.size(), 2u);
        EXPECT_EQ(plan.tenders[0].reference, "T-77");
        EXPECT_EQ(plan.tenders[0].amount, 4000);
        EXPECT_EQ(plan.tenders[1].amount, 6000);
        EXPECT_EQ(plan.change_due, 4000);
    }
    {
        // Both round to 100 whole units: accepted, short by 0.80 without change.
        const std::vector<pos::PosTender> tenders{{"cash", {}, 99.60}};
        const auto plan = std::get<pos::PosTenderPlan>(pos::plan_pos_tenders(kCashCard, tenders, 100.40));
        ASSERT_EQ(plan.tenders.size(), 1u);
        EXPECT_DOUBLE_EQ(plan.tenders[0].amount, 99.60);
        EXPECT_EQ(plan.change_due, 0);
    }
    {
        // The walk stops once the total is covered: the later tender is not applied.
        const std::vector<pos::PosTender> tenders{{"cash", {}, 100}, {"card", {}, 50}};
        const auto plan = std::get<pos::PosTenderPlan>(pos::plan_pos_tenders(kCashCard, tenders, 100));
        ASSERT_EQ(plan.tenders.size(), 1u);
        EXPECT_EQ(plan.change_due, 50);
    }
    {
        const std::vector<pos::PosTender> tenders{{"cash", {}, 20}};
        const auto plan = std::get<pos::PosTenderPlan>(pos::plan_pos_tenders(kCashCard, tenders, 0));
        EXPECT_TRUE(plan.tenders.empty());
        EXPECT_EQ(plan.change_due, 20);
    }
}

TEST(PosTenders, AppliedNeverExceedsTotalOrTendered) {
    // Whatever is tendered, the applied shares add up to min(total, tendered)
    // and each share is at most its tender.
    const double totals[] = {0.01, 99.5, 100, 1234.56, 10000};
    const std::vector<std::vector<double>> splits{{1}, {0.3, 0.7}, {0.5, 0.5, 0.25}, {2}, {0.1, 0.1, 0.1, 0.75}};
    for (double total : totals) {
        for (const auto& split : splits) {
            std::vector<pos::PosTender> tenders;
            double tendered = 0;
            for (double f : split) {
                tenders.push_back({"cash", {}, f * total});
                tendered += f * total;
            }
            const auto result = pos::plan_pos_tenders(kCashCard, tenders, total);
            if (std::holds_alternative<std::string>(result)) {
                EXPECT_LT(std::floor(tendered + 0.5), std::floor(total + 0.5));
                continue;
            }
            const auto& plan = std::get<pos::PosTenderPlan>(result);
            double applied = 0;
            for (std::size_t i = 0; i < plan.tenders.size(); ++i) {
                EXPECT_LE(plan.tenders[i].amount, tenders[i].amount);
                applied += plan.tenders[i].amount;
            }
            EXPECT_NEAR(applied, std::min(total, tendered), 1e-9);
            EXPECT_GE(plan.change_due, 0);
        }
    }
}

TEST(PosTenders, CoversTotalInWholeUnits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double tendered, total;
        bool covers;
    } cases[] = {
        {999.5, 1000, true}, {999.4, 1000, false}, {1000, 1000.49, true}, {1000, 1000.5, false},
        {0, nan, true},      {nan, 0, true},       {nan, 1, false},       {inf, 1e300, true},
        {1e300, inf, true},  {-inf, 0, false},     {-0.5, 0, true},       {-0.6, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pos::covers_total(c.tendered, c.total), c.covers) << c.tendered << " / " << c.total;
}

TEST(PosTenders, NonFiniteTotalCountsAsNothing) {
    // A total that is not a number compares as 0: a card may not stand for change.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(refusal_of(pos::plan_pos_tenders(kCashCard, std::vector<pos::PosTender>{{"card", {}, 5}}, nan)),
              "Only cash can be tendered above the sale total.");
    const auto plan = std::get<pos::PosTenderPlan>(
        pos::plan_pos_tenders(kCashCard, std::vector<pos::PosTender>{{"cash", {}, 5}}, nan));
    EXPECT_TRUE(plan.tenders.empty());
    EXPECT_EQ(plan.change_due, 0);
}

TEST(PosTenders, RemainingToTender) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(pos::remaining_to_tender(std::vector<pos::PosTender>{{"cash", {}, 30}, {"card", {}, nan}}, 100), 70);
    EXPECT_EQ(pos::remaining_to_tender(std::vector<pos::PosTender>{{"cash", {}, 150}}, 100), 0);
    EXPECT_EQ(pos::remaining_to_tender(std::vector<pos::PosTender>{{"cash", {}, -20}}, 100), 120);
    EXPECT_EQ(pos::remaining_to_tender({}, -5), 0);
}

TEST(PosTenders, PaymentsForSaleSortedAndFiltered) {
    const std::vector<pos::CustomerPayment> payments{
        {"p1", "so-1", 50, "2026-01-02T10:00:00.000Z"}, {"p2", "so-2", 10, "2026-01-01T00:00:00.000Z"},
        {"p3", "so-1", 0, "2026-01-01T00:00:00.000Z"},  {"p4", "so-1", 20, "2026-01-01T09:00:00.000Z"},
        {"p5", "so-1", 5, "2026-01-02T10:00:00.000Z"},
    };
    const auto got = pos::payments_for_sale(payments, "so-1");
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].payment_id, "p4");
    EXPECT_EQ(got[1].payment_id, "p1");
    EXPECT_EQ(got[2].payment_id, "p5");
}

std::string plan_text(const nlohmann::json& input) {
    return orvik_common::json::write_json(
        pos::pos_credit_plan_to_json(pos::plan_pos_credit(pos::pos_credit_input_from_json(input))));
}

TEST(PosCredit, RefusalsAndPlans) {
    const auto orders = nlohmann::json::parse(R"([
        {"customerId":"c1","status":"open","total":500,"paid":200},
        {"customerId":"c1","status":"void","total":900,"paid":0},
        {"customerId":"c2","status":"open","total":"1,000","paid":"250"},
        {"customerId":"c1","status":"partial","total":10,"paid":40},
        "junk"
    ])");
    const struct {
        nlohmann::json input;
        const char* plan;
    } cases[] = {
        {{{"enabled", "true"}, {"customerId", "c1"}, {"amount", 5}},
         R"({"kind":"refused","message":"Selling on credit is turned off in POS settings."})"},
        {{{"enabled", true}, {"customerId", " \t"}, {"amount", 5}},
         R"({"kind":"refused","message":"Choose a customer to sell on credit."})"},
        {{{"enabled", true}, {"customerId", 7}, {"amount", 5}},
         R"({"kind":"refused","message":"Choose a customer to sell on credit."})"},
        {{{"enabled", true}, {"customerId", "c1"}, {"amount", 0.004}},
         R"({"kind":"refused","message":"Nothing is left to put on credit."})"},
        {{{"enabled", true}, {"customerId", "c1"}, {"amount", "abc"}},
         R"({"kind":"refused","message":"Nothing is left to put on credit."})"},
        {{{"enabled", true}, {"customerId", "c1"}, {"customerLimit", 1000}, {"amount", 500}, {"orders", orders}},
         R"({"amount":500.0,"available":200.0,"kind":"allowed","limit":1000.0,"owed":300.0})"},
        // No limit anywhere: every positive amount is over (customer over = amount + owed).
        {{{"enabled", true}, {"customerId", "c1"}, {"amount", 10.005}, {"orders", orders}},
         R"({"amount":10.01,"customerOver":310.01,"kind":"overLimit","limit":0.0,"owed":300.0,"shopLimit":0.0,"shopOver":0.0,"shopOwed":1050.0})"},
        // Default limit used when the customer's own is not positive.
        {{{"enabled", true},
          {"customerId", "c1"},
          {"customerLimit", -5},
          {"defaultLimit", "400"},
          {"amount", 100},
          {"orders", orders}},
         R"({"amount":100.0,"available":0.0,"kind":"allowed","limit":400.0,"owed":300.0})"},
        // Within the customer's limit but over the shop cap.
        {{{"enabled", true},
          {"customerId", "c1"},
          {"customerLimit", 5000},
          {"shopLimit", 1100},
          {"amount", 100},
          {"orders", orders}},
         R"({"amount":100.0,"customerOver":0.0,"kind":"overLimit","limit":5000.0,"owed":300.0,"shopLimit":1100.0,"shopOver":50.0,"shopOwed":1050.0})"},
    };
    for (const auto& c : cases) EXPECT_EQ(plan_text(c.input), c.plan) << c.input.dump();
}

TEST(PosCredit, EffectiveLimitPrefersTheCustomersOwn) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double own, fallback, limit;
    } cases[] = {
        {1000.005, 50, 1000.01}, {0, 50, 50},   {-10, 50.004, 50}, {0.004, 50, 50},
        {nan, 70, 70},           {inf, 70, 70}, {0, -1, 0},        {0, nan, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(pos::effective_credit_limit(c.own, c.fallback), c.limit) << c.own;
}

TEST(PosCredit, OwedSums) {
    const std::vector<pos::CreditOrder> orders{
        {"c1", "open", 100.005, 0}, {"c1", "draft", 50, 0}, {"c2", "cancelled", 70, 0}, {"c2", "Void", 70, 60}};
    EXPECT_EQ(pos::customer_owed(orders, "c1"), 100.01);
    EXPECT_EQ(pos::customer_owed(orders, "c3"), 0);
    EXPECT_EQ(pos::shop_owed(orders), 110.01);
    EXPECT_EQ(pos::pos_credit_input_from_json(nlohmann::json::array()).enabled, false);
}

TEST(PosReceipt, TermsAndNumbers) {
    EXPECT_TRUE(pos::is_pos_receipt("pos-123", ""));
    EXPECT_FALSE(pos::is_pos_receipt("POS-123", "POS credit, Net 7"));
    EXPECT_TRUE(pos::is_pos_receipt("INV-1", " pos receipt "));
    EXPECT_TRUE(pos::is_pos_sale("INV-1", "POS credit"));
    EXPECT_FALSE(pos::is_pos_sale("INV-1", "Net 30"));
    EXPECT_EQ(pos::pos_credit_terms(-3), "POS credit, due on receipt");
    EXPECT_EQ(pos::pos_credit_terms(0), "POS credit, due on receipt");
    EXPECT_EQ(pos::pos_credit_terms(30), "POS credit, Net 30");
    EXPECT_TRUE(pos::is_pos_credit_sale(pos::pos_credit_terms(14)));
}

}  // namespace
