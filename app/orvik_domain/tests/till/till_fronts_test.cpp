#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_domain/till/pos_credit.hpp"
#include "orvik_domain/till/pos_discounts.hpp"
#include "orvik_domain/till/pos_tenders.hpp"

namespace orvik_domain::till {
namespace {

namespace core = orvik_bridge::api::domain;
using nlohmann::json;

const double tillNaN = std::numeric_limits<double>::quiet_NaN();

PosTender cashTender(double amount) { return {amount, "cash", std::nullopt, "internal", std::nullopt, std::nullopt}; }
PosTender cardTender(double amount, std::optional<std::string> reference = std::nullopt) {
    return {amount, "card", std::move(reference), "manual_external", "Till 2", "4242"};
}

std::vector<core::DomainPosTender> coreTenders(const std::vector<PosTender>& tenders) {
    std::vector<core::DomainPosTender> out;
    for (const auto& t : tenders) out.push_back({t.amount, t.paymentMethodId, t.reference});
    return out;
}

struct TenderCase {
    const char* name;
    std::vector<std::string> enabled;
    std::vector<PosTender> tenders;
    double total;
};

const std::vector<TenderCase>& tenderCases() {
    static const std::vector<TenderCase> cases = {
        {"unusable first two", {"cash"}, {cashTender(0), cardTender(tillNaN), cashTender(5000)}, 4000},
        {"no tender", {"cash", "card"}, {}, 7000},
        {"card disabled", {"cash"}, {cardTender(7000)}, 7000},
        {"cash then card", {"cash", "card"}, {cashTender(5000), cardTender(3000, "  ab12 ")}, 7000},
        {"card over total", {"cash", "card"}, {cardTender(8000)}, 7000},
        {"short", {"cash", "card"}, {cashTender(6000)}, 7000},
        {"nothing enabled", {}, {cashTender(7000)}, 7000},
        {"negative tender skipped",
         {"cash", "card"},
         {cashTender(-100), cardTender(2000, "r1"), cashTender(500)},
         2500},
        {"zero total", {"cash"}, {cashTender(100)}, 0},
        {"half unit rounding", {"cash"}, {cashTender(6999.5)}, 7000},
    };
    return cases;
}

TEST(PosTendersTest, PlansAreTheCoreAnswersWithTheTendersEvidence) {
    for (const auto& c : tenderCases()) {
        SCOPED_TRACE(c.name);
        const auto plan = planPosTenders(c.enabled, c.tenders, c.total);
        const auto answer = core::domain_plan_pos_tenders(c.enabled, coreTenders(c.tenders), c.total);
        if (!answer.ok) {
            EXPECT_EQ(plan, PosTenderPlan(PosTenderPlanRefused{*answer.message}));
            continue;
        }
        const auto& ok = std::get<PosTenderPlanOk>(plan);
        EXPECT_EQ(ok.changeDue, answer.change_due);
        ASSERT_EQ(ok.applied.size(), answer.applied.size());
        for (std::size_t i = 0; i < ok.applied.size(); ++i) {
            EXPECT_EQ(ok.applied[i].amount, answer.applied[i].amount);
            EXPECT_EQ(ok.applied[i].method, answer.applied[i].method);
            EXPECT_EQ(ok.applied[i].reference, answer.applied[i].reference);
        }
        EXPECT_EQ(remainingToTender(c.tenders, c.total),
                  core::domain_remaining_to_tender(coreTenders(c.tenders), c.total));
    }
}

TEST(PosTendersTest, OutcomesOfTheWorkedExamples) {
    const auto& cases = tenderCases();
    const auto first = std::get<PosTenderPlanOk>(planPosTenders(cases[0].enabled, cases[0].tenders, cases[0].total));
    ASSERT_EQ(first.applied.size(), 1U);
    EXPECT_EQ(first.applied[0].amount, 4000);
    EXPECT_EQ(first.changeDue, 1000);
    EXPECT_EQ(first.applied[0].evidenceSource, "internal") << "the evidence of the third tender, not of the card";
    EXPECT_EQ(first.applied[0].cardLastFour, std::nullopt);

    const auto refusal = [&](std::size_t i) {
        return std::get<PosTenderPlanRefused>(planPosTenders(cases[i].enabled, cases[i].tenders, cases[i].total))
            .message;
    };
    EXPECT_EQ(refusal(1), "Add a payment before charging.");
    EXPECT_EQ(refusal(2), "That payment method is disabled in POS settings.");
    EXPECT_EQ(refusal(4), "Only cash can be tendered above the sale total.");
    EXPECT_EQ(refusal(5), "Tendered amount is less than the sale total.");
    EXPECT_EQ(refusal(6), "That payment method is disabled in POS settings.");

    const auto split = std::get<PosTenderPlanOk>(planPosTenders(cases[3].enabled, cases[3].tenders, cases[3].total));
    ASSERT_EQ(split.applied.size(), 2U);
    EXPECT_EQ(split.applied[0].amount, 5000);
    EXPECT_EQ(split.applied[1].amount, 2000);
    EXPECT_EQ(split.applied[1].reference, "ab12");
    EXPECT_EQ(split.applied[1].evidenceSource, "manual_external");
    EXPECT_EQ(split.applied[1].providerLabel, std::optional<std::string>("Till 2"));
    EXPECT_EQ(split.applied[1].cardLastFour, std::optional<std::string>("4242"));
    EXPECT_EQ(split.changeDue, 1000);
    EXPECT_EQ(toJson(PosTenderPlan(split)).dump(),
              R"({"ok":true,"applied":[{"amount":5000.0,"method":"cash","reference":""},)"
              R"({"amount":2000.0,"method":"card","reference":"ab12"}],"changeDue":1000.0})");
    EXPECT_EQ(toJson(PosTenderPlan(PosTenderPlanRefused{"No."})).dump(), R"({"ok":false,"message":"No."})");

    // The negative tender is skipped when pairing evidence.
    const auto skipped = std::get<PosTenderPlanOk>(planPosTenders(cases[7].enabled, cases[7].tenders, cases[7].total));
    ASSERT_EQ(skipped.applied.size(), 2U);
    EXPECT_EQ(skipped.applied[0].method, "card");
    EXPECT_EQ(skipped.applied[0].cardLastFour, std::optional<std::string>("4242"));
    EXPECT_EQ(skipped.applied[1].evidenceSource, "internal");

    EXPECT_EQ(remainingToTender({cashTender(3000), cashTender(-500)}, 2000), 0);
    EXPECT_EQ(remainingToTender({}, 2000), 2000);
    EXPECT_EQ(remainingToTender({cashTender(500), cashTender(tillNaN)}, 2000), 1500);
}

TEST(PosCreditTest, PlansAreTheCoreAnswers) {
    const std::vector<CreditOrder> orders = {
        {"c-1", "confirmed", 30000, 10000},
        {"c-1", "void", 50000, 0},
        {"c-2", "confirmed", 40000, 0},
        {"c-1", "draft", 9000, 0},
    };
    struct Case {
        const char* name;
        bool enabled;
        std::string customer;
        double customerLimit;
        std::optional<double> defaultLimit, shopLimit;
        double amount;
        const char* kind;
    };
    const std::vector<Case> cases = {
        {"off", false, "c-1", 100000, std::nullopt, std::nullopt, 5000, "refused"},
        {"no customer", true, "  ", 100000, std::nullopt, std::nullopt, 5000, "refused"},
        {"nothing", true, "c-1", 100000, std::nullopt, std::nullopt, 0.004, "refused"},
        {"not finite", true, "c-1", 100000, std::nullopt, std::nullopt, tillNaN, "refused"},
        {"within own limit", true, "c-1", 100000, std::nullopt, std::nullopt, 5000, "allowed"},
        {"default limit", true, "c-1", 0, 50000, std::nullopt, 5000, "allowed"},
        {"no limit at all", true, "c-1", 0, std::nullopt, std::nullopt, 5000, "overLimit"},
        {"over own limit", true, "c-1", 20000, std::nullopt, std::nullopt, 5000, "overLimit"},
        {"over shop limit", true, "c-1", 100000, std::nullopt, 60000, 5000, "overLimit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan =
            planPosCredit(c.enabled, c.customer, c.customerLimit, c.defaultLimit, c.shopLimit, orders, c.amount);
        json input = {{"enabled", c.enabled},
                      {"customerId", c.customer},
                      {"customerLimit", c.customerLimit},
                      {"defaultLimit", c.defaultLimit ? json(*c.defaultLimit) : json(nullptr)},
                      {"shopLimit", c.shopLimit ? json(*c.shopLimit) : json(nullptr)},
                      {"amount", c.amount},
                      {"orders", json::array()}};
        for (const auto& o : orders)
            input["orders"].push_back(
                {{"customerId", o.customerId}, {"status", o.status}, {"total", o.total}, {"paid", o.paid}});
        const json answer = json::parse(core::domain_plan_pos_credit_json(input.dump()));
        EXPECT_EQ(toJson(plan)["kind"], c.kind);
        EXPECT_EQ(json::parse(toJson(plan).dump()), answer);
        EXPECT_EQ(planPosCreditJson(input), plan);
    }
    const auto allowed =
        std::get<PosCreditAllowed>(planPosCredit(true, "c-1", 100000, std::nullopt, std::nullopt, orders, 5000));
    EXPECT_EQ(allowed, (PosCreditAllowed{5000, 100000, 20000, 75000})) << "void and draft orders owe nothing";
    EXPECT_EQ(std::get<PosCreditRefused>(planPosCredit(false, "c-1", 1, std::nullopt, std::nullopt, orders, 5)).message,
              "Selling on credit is turned off in POS settings.");
}

TEST(PosCreditTest, PlansReadFromMapsWithDefaults) {
    struct Case {
        const char* name;
        json map;
        PosCreditPlan expected;
    };
    const std::vector<Case> cases = {
        {"empty", json::object(), PosCreditRefused{"Credit is not possible."}},
        {"not a map", json::array(), PosCreditRefused{"Credit is not possible."}},
        {"allowed, available null",
         {{"kind", "allowed"}, {"amount", 5}, {"limit", 10}, {"owed", 2}, {"available", nullptr}},
         PosCreditAllowed{5, 10, 2, 0}},
        {"over limit, figures missing",
         {{"kind", "overLimit"}, {"amount", 5}, {"shopOver", 1}},
         PosCreditOverLimit{5, 0, 0, 0, 0, 0, 1}},
        {"refused", {{"kind", "refused"}, {"message", "No credit."}}, PosCreditRefused{"No credit."}},
        {"unknown kind", {{"kind", "maybe"}, {"message", "Later."}}, PosCreditRefused{"Later."}},
        {"message not text", {{"kind", "refused"}, {"message", 42}}, PosCreditRefused{"42"}},
        {"message null", {{"kind", "refused"}, {"message", nullptr}}, PosCreditRefused{"Credit is not possible."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(posCreditPlanFromJson(c.map), c.expected);
    }
    EXPECT_EQ(toJson(PosCreditPlan(PosCreditOverLimit{1, 2, 3, 4, 5, 6, 7})).dump(),
              R"({"kind":"overLimit","amount":1.0,"limit":2.0,"owed":3.0,"customerOver":4.0,"shopLimit":5.0,)"
              R"("shopOwed":6.0,"shopOver":7.0})");
    EXPECT_EQ(toJson(PosCreditPlan(PosCreditAllowed{1, 2, 3, 4})).dump(),
              R"({"kind":"allowed","amount":1.0,"limit":2.0,"owed":3.0,"available":4.0})");
}

TEST(PosDiscountsTest, AmountsAreTheCoreAnswers) {
    DiscountSettings defaults;
    DiscountSettings capped{true,
                            30,
                            20,
                            {{"p10", "Ten off", "percent", 10, true},
                             {"flat", "Flat", "amount", 500, false},
                             {"huge", "Huge", "amount", 5000, true}}};
    struct Case {
        const char* name;
        double customValue;
        std::string selection;
        const DiscountSettings* settings;
        double subtotal;
        double expected;
    };
    const std::vector<Case> cases = {
        {"custom above subtotal", 150, "custom", &defaults, 100, 100},
        {"custom negative", -5, "custom", &defaults, 100, 0},
        {"custom not finite", tillNaN, "custom", &defaults, 100, 0},
        {"custom capped by amount", 80, "custom", &capped, 1000, 30},
        {"custom capped by percent", 25, "custom", &capped, 100, 20},
        {"percent preset", 0, "preset:p10", &capped, 1000, 100},
        {"inactive amount preset still counts", 0, "preset:flat", &capped, 1000, 500},
        {"preset above subtotal", 0, "preset:huge", &capped, 1000, 1000},
        {"unknown preset", 0, "preset:none", &capped, 1000, 0},
        {"no selection", 50, "", &capped, 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const double amount = posDiscountAmount(c.customValue, c.selection, *c.settings, c.subtotal);
        EXPECT_EQ(amount, c.expected);
        core::DomainDiscountSettings converted{
            c.settings->allowCustom, c.settings->maxCustomAmount, c.settings->maxCustomPercent, {}};
        for (const auto& p : c.settings->presets)
            converted.presets.push_back({p.id, p.label, p.type, p.value, p.isActive});
        EXPECT_EQ(amount,
                  core::domain_pos_discount_amount(c.selection, c.subtotal, converted, "amount", c.customValue));
    }
}

}  // namespace
}  // namespace orvik_domain::till
