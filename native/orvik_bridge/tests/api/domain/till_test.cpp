#include "orvik_bridge/api/domain/till.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;

constexpr double kTillNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kTillInf = std::numeric_limits<double>::infinity();

const domain_walk::WalkGroup kTillWalk{
    "till", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_calculate_configured_sale_totals",
             [] {
                 return domain_calculate_configured_sale_totals(kTillNaN, {}, kTillNaN) == DomainConfiguredSaleTotals{};
             }},
            {"domain_can_sell_without_shift", [] { return !domain_can_sell_without_shift(false, true); }},
            {"domain_cap_custom_discount", [] { return domain_cap_custom_discount(kTillNaN, 100, {}) == 0; }},
            {"domain_covers_total", [] { return !domain_covers_total(kTillNaN, 1); }},
            {"domain_discount_preset_selection", [] { return domain_discount_preset_selection("") == "preset:"; }},
            {"domain_effective_credit_limit", [] { return domain_effective_credit_limit(kTillNaN, -kTillInf) == 0; }},
            {"domain_is_pos_receipt", [] { return !domain_is_pos_receipt("", ""); }},
            {"domain_is_pos_sale", [] { return !domain_is_pos_sale("\xFF", "\xFF"); }},
            {"domain_plan_pos_credit_json", [] { return domain_plan_pos_credit_json("{\"enabled\":").empty(); }},
            {"domain_plan_pos_tenders",
             [] {
                 return domain_plan_pos_tenders({}, {{kTillNaN, "", std::nullopt}}, kTillNaN) ==
                        DomainPosTenderPlan{false, {}, 0, "Add a payment before charging."};
             }},
            {"domain_pos_credit_terms",
             [] {
                 return domain_pos_credit_terms(std::numeric_limits<std::int64_t>::min()) ==
                        "POS credit, due on receipt";
             }},
            {"domain_pos_discount_amount",
             [] { return domain_pos_discount_amount("", kTillNaN, {}, "", kTillNaN) == 0; }},
            {"domain_remaining_to_tender",
             [] {
                 return domain_remaining_to_tender({{kTillNaN, "", {}}}, kTillNaN) == 0;
             }},
            {"domain_selected_preset_id", [] { return !domain_selected_preset_id("").has_value(); }},
        };
    }};

const std::vector<std::string> kTillCashCard{"cash", "card"};

DomainPosTenderPlan till_accepted(std::vector<DomainAppliedTender> applied, double change) {
    return {true, std::move(applied), change, std::nullopt};
}

DomainPosTenderPlan till_refused(const char* sentence) { return {false, {}, 0, sentence}; }

TEST(TillTest, TendersSettleTheTotalOrAreRefused) {
    const struct {
        const char* name;
        std::vector<std::string> methods;
        std::vector<DomainPosTender> tenders;
        double total;
        DomainPosTenderPlan plan;
    } cases[] = {
        {"cash first",
         kTillCashCard,
         {{600, "cash", {}}, {500, "card", {}}},
         1000,
         till_accepted({{600, "cash", ""}, {400, "card", ""}}, 100)},
        {"card first",
         kTillCashCard,
         {{500, "card", " T-1 "}, {600, "cash", {}}},
         1000,
         till_accepted({{500, "card", "T-1"}, {500, "cash", ""}}, 100)},
        {"card over the total",
         kTillCashCard,
         {{1200, "card", {}}},
         1000,
         till_refused("Only cash can be tendered above the sale total.")},
        {"card rounds to the total",
         kTillCashCard,
         {{1000.25, "card", {}}},
         1000,
         till_accepted({{1000, "card", ""}}, 0.25)},
        {"cash short by a half", kTillCashCard, {{999.5, "cash", {}}}, 1000, till_accepted({{999.5, "cash", ""}}, 0)},
        {"cash short",
         kTillCashCard,
         {{999.4, "cash", {}}},
         1000,
         till_refused("Tendered amount is less than the sale total.")},
        {"nothing positive",
         kTillCashCard,
         {{0, "cash", {}}, {-5, "cash", {}}, {kTillNaN, "card", {}}, {kTillInf, "cash", {}}},
         1000,
         till_refused("Add a payment before charging.")},
        {"no method enabled",
         {},
         {{100, "cash", {}}},
         100,
         till_refused("That payment method is disabled in POS settings.")},
        {"method differs in case",
         kTillCashCard,
         {{100, "Cash", {}}},
         100,
         till_refused("That payment method is disabled in POS settings.")},
        {"nothing to pay", kTillCashCard, {{50, "cash", {}}}, 0, till_accepted({}, 50)},
        {"tender after the total is change",
         kTillCashCard,
         {{100, "cash", {}}, {50, "card", {}}},
         100,
         till_accepted({{100, "cash", ""}}, 50)},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_plan_pos_tenders(c.methods, c.tenders, c.total), c.plan) << c.name;
}

TEST(TillTest, RemainingAndCoverage) {
    EXPECT_EQ(domain_remaining_to_tender({{300, "cash", {}}, {-100, "card", {}}}, 1000), 800);
    EXPECT_EQ(domain_remaining_to_tender({{300, "cash", {}}, {kTillNaN, "card", {}}}, 1000), 700);
    EXPECT_EQ(domain_remaining_to_tender({{1200, "cash", {}}}, 1000), 0);
    EXPECT_EQ(domain_remaining_to_tender({}, 1000), 1000);

    const struct {
        double tendered, total;
        bool covers;
    } cases[] = {{999.5, 1000, true},
                 {999.4, 1000, false},
                 {kTillNaN, 0, true},
                 {kTillNaN, 0.6, false},
                 {kTillInf, 1e300, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(domain_covers_total(c.tendered, c.total), c.covers) << c.tendered << " / " << c.total;
        // The tender plan refuses a short cash tender by the very same comparison.
        const auto plan = domain_plan_pos_tenders({"cash"}, {{c.tendered, "cash", {}}}, c.total);
        if (c.tendered > 0 && std::isfinite(c.tendered)) {
            EXPECT_EQ(plan.ok, c.covers) << c.tendered << " / " << c.total;
        }
    }
}

std::string till_credit(nlohmann::json input) { return domain_plan_pos_credit_json(input.dump()); }

TEST(TillTest, CreditPlanRefusesAllowsOrGoesOver) {
    const nlohmann::json orders = nlohmann::json::parse(R"([
        {"customerId":"c1","status":"complete","total":700,"paid":200},
        {"customerId":"c1","status":"draft","total":900,"paid":0},
        {"customerId":"c1","status":"void","total":900,"paid":0},
        {"customerId":"c1","status":"cancelled","total":900,"paid":0},
        {"customerId":"c2","status":"open","total":300,"paid":0}
    ])");
    const nlohmann::json base = {{"enabled", true}, {"customerId", "c1"}, {"customerLimit", 1000}, {"orders", orders}};
    const struct {
        const char* name;
        nlohmann::json patch;
        const char* plan;
    } cases[] = {
        {"enabled as text",
         {{"enabled", "true"}, {"amount", 400}},
         R"({"kind":"refused","message":"Selling on credit is turned off in POS settings."})"},
        {"customer of spaces",
         {{"customerId", "   "}, {"amount", 400}},
         R"({"kind":"refused","message":"Choose a customer to sell on credit."})"},
        {"nothing left", {{"amount", 0.004}}, R"({"kind":"refused","message":"Nothing is left to put on credit."})"},
        {"within the limit",
         {{"amount", 400}},
         R"({"amount":400.0,"available":100.0,"kind":"allowed","limit":1000.0,"owed":500.0})"},
        {"over the limit",
         {{"amount", 600}},
         R"({"amount":600.0,"customerOver":100.0,"kind":"overLimit","limit":1000.0,"owed":500.0,"shopLimit":0.0,"shopOver":0.0,"shopOwed":800.0})"},
        {"no limit anywhere",
         {{"customerLimit", 0}, {"amount", 10}},
         R"({"amount":10.0,"customerOver":510.0,"kind":"overLimit","limit":0.0,"owed":500.0,"shopLimit":0.0,"shopOver":0.0,"shopOwed":800.0})"},
        {"default limit",
         {{"customerLimit", nullptr}, {"defaultLimit", "600"}, {"amount", 100}},
         R"({"amount":100.0,"available":0.0,"kind":"allowed","limit":600.0,"owed":500.0})"},
    };
    for (const auto& c : cases) {
        nlohmann::json input = base;
        input.update(c.patch);
        EXPECT_EQ(till_credit(input), c.plan) << c.name;
    }
    EXPECT_EQ(domain_plan_pos_credit_json("[]"),
              R"({"kind":"refused","message":"Selling on credit is turned off in POS settings."})");
}

TEST(TillTest, CreditInputThatIsNotJsonFailsWithTheReadersMessage) {
    for (const char* text : {"", "{\"enabled\":true,", "[1,2", "credit"}) {
        const std::string sentence = failure_of([&] { domain_plan_pos_credit_json(text); });
        EXPECT_THAT(sentence, testing::HasSubstr("line 1, column")) << text;
        EXPECT_EQ(sentence.find("[json.exception"), std::string::npos) << sentence;
    }
}

TEST(TillTest, CreditTermsAndLimitChoice) {
    EXPECT_EQ(domain_pos_credit_terms(0), "POS credit, due on receipt");
    EXPECT_EQ(domain_pos_credit_terms(-4), "POS credit, due on receipt");
    EXPECT_EQ(domain_pos_credit_terms(30), "POS credit, Net 30");

    const struct {
        double own, fallback, limit;
    } cases[] = {{1000.005, 50, 1000.01}, {0, 50.125, 50.13}, {0.004, 50, 50}, {kTillNaN, kTillInf, 0}, {-5, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(domain_effective_credit_limit(c.own, c.fallback), c.limit) << c.own << " / " << c.fallback;
        // The credit plan chooses the same limit.
        const nlohmann::json plan = nlohmann::json::parse(till_credit({{"enabled", true},
                                                                       {"customerId", "c"},
                                                                       {"customerLimit", c.own},
                                                                       {"defaultLimit", c.fallback},
                                                                       {"amount", 1}}));
        if (std::isfinite(c.own) && std::isfinite(c.fallback)) {
            EXPECT_EQ(plan["limit"], c.limit) << c.own;
        }
    }
}

DomainDiscountSettings till_discounts(std::optional<double> max_amount = std::nullopt, double max_percent = 10) {
    return {true,
            max_amount,
            max_percent,
            {{"staff", "Staff", "percent", 15, true},
             {"fixed", "Fixed", "amount", 500, false},
             {"odd", "Odd", "Percent", 7, true}}};
}

TEST(TillTest, DiscountsByPresetOrCappedCustomAmount) {
    const struct {
        const char* name;
        const char* selection;
        double base;
        DomainDiscountSettings settings;
        const char* custom_type;
        double custom_value;
        double amount;
    } cases[] = {
        {"custom percent capped by percent", "custom", 200, till_discounts(), "percent", 25, 20},
        {"custom percent capped by amount", "custom", 200, till_discounts(15, 100), "percent", 25, 15},
        {"custom amount within caps", "custom", 200, till_discounts(50, 100), "amount", 30, 30},
        {"custom not a number", "custom", 200, till_discounts(), "amount", kTillNaN, 0},
        {"custom type is exact", "custom", 200, till_discounts(std::nullopt, 100), "Percent", 25, 25},
        {"percent preset", "preset:staff", 200, till_discounts(), "", 0, 30},
        {"fixed preset capped by the base", "preset:fixed", 200, till_discounts(), "", 0, 200},
        {"preset type is exact", "preset:odd", 200, till_discounts(), "", 0, 7},
        {"unknown preset", "preset:none", 200, till_discounts(), "", 0, 0},
        {"preset id is exact", "preset:Staff", 200, till_discounts(), "", 0, 0},
        {"no selection", "", 200, till_discounts(), "percent", 25, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_pos_discount_amount(c.selection, c.base, c.settings, c.custom_type, c.custom_value), c.amount)
            << c.name;

    EXPECT_EQ(domain_cap_custom_discount(25, 200, till_discounts()), 20);
    EXPECT_EQ(domain_cap_custom_discount(25, 200, till_discounts(15, 100)), 15);
    EXPECT_EQ(domain_cap_custom_discount(250, 200, till_discounts(std::nullopt, 200)), 200);
    EXPECT_EQ(domain_cap_custom_discount(-5, 200, till_discounts()), 0);
    EXPECT_EQ(domain_cap_custom_discount(5, 200, till_discounts(std::nullopt, kTillNaN)), 0);

    EXPECT_EQ(domain_discount_preset_selection("staff"), "preset:staff");
    EXPECT_EQ(domain_selected_preset_id("preset:staff"), "staff");
    EXPECT_EQ(domain_selected_preset_id("preset:"), "");
    EXPECT_EQ(domain_selected_preset_id("custom"), std::nullopt);
    EXPECT_EQ(domain_selected_preset_id("preset"), std::nullopt);
}

DomainTaxSettings till_tax(const char* mode, double rate, const char* rounding = "nearest") {
    return {true, "VAT", mode, rate, "TIN-1", rounding};
}

TEST(TillTest, ConfiguredTotalsTakeTaxOutOrAddIt) {
    const struct {
        const char* name;
        double subtotal;
        DomainTaxSettings settings;
        double discount;
        DomainConfiguredSaleTotals totals;
    } cases[] = {
        {"inclusive", 1180, till_tax("inclusive", 18), 0, {0, 1180, 1000, 180, true, 1180}},
        {"exclusive", 1000, till_tax("exclusive", 18), 0, {0, 1000, 1000, 180, false, 1180}},
        {"rounded up", 10.001, till_tax("disabled", 0, "up"), 0, {0, 10.01, 10.01, 0, false, 10.01}},
        {"rounded down", 10.001, till_tax("disabled", 0, "down"), 0, {0, 10, 10, 0, false, 10}},
        {"discount capped", 30, till_tax("exclusive", 18), 50, {30, 30, 0, 0, false, 0}},
        {"missing tax section", 1000, DomainTaxSettings{}, 100, {100, 1000, 900, 0, false, 900}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_calculate_configured_sale_totals(c.subtotal, c.settings, c.discount), c.totals) << c.name;
}

TEST(TillTest, ShiftRequirement) {
    EXPECT_TRUE(domain_can_sell_without_shift(true, true));
    EXPECT_TRUE(domain_can_sell_without_shift(false, false));
    EXPECT_FALSE(domain_can_sell_without_shift(false, true));
}

struct TillReceiptCase {
    const char* number;
    const char* terms;
    bool receipt;
    bool sale;
};

const TillReceiptCase kTillReceiptCases[] = {
    {"pos-1200", "", true, true},
    {"pos-1200", "POS credit, Net 30", false, true},
    {"SO-1", "  POS Receipt  ", true, true},
    {" POS-7 ", " pos credit, due on receipt", false, true},
    {"SO-2", "Net 30", false, false},
    {"POS7", "", false, false},
    {"", "", false, false},
};

TEST(TillTest, TillReceiptsAndSales) {
    for (const auto& c : kTillReceiptCases) {
        EXPECT_EQ(domain_is_pos_receipt(c.number, c.terms), c.receipt) << c.number << " / " << c.terms;
        EXPECT_EQ(domain_is_pos_sale(c.number, c.terms), c.sale) << c.number << " / " << c.terms;
    }
    // The terms a credit sale is written with make a till sale, never a receipt.
    EXPECT_TRUE(domain_is_pos_sale("SO-3", domain_pos_credit_terms(14)));
    EXPECT_FALSE(domain_is_pos_receipt("POS-3", domain_pos_credit_terms(14)));
}

// The store's list statements test receipts with their own SQL functions;
// both roads must give the App's preview and the store's lists one answer.
TEST(TillTest, StoreAndPreviewAgreeOnTillReceipts) {
    const auto store = orvik_store::store::Store::open_memory(bridge_test::kCompany);
    auto statement = store->connection().prepare("SELECT orvik_is_pos_receipt(?1, ?2), orvik_is_pos_sale(?1, ?2)");
    for (const auto& c : kTillReceiptCases) {
        statement.reset();
        statement.bind(1, c.number).bind(2, c.terms);
        ASSERT_TRUE(statement.step());
        EXPECT_EQ(statement.column_int(0) == 1, domain_is_pos_receipt(c.number, c.terms))
            << c.number << " / " << c.terms;
        EXPECT_EQ(statement.column_int(1) == 1, domain_is_pos_sale(c.number, c.terms)) << c.number << " / " << c.terms;
    }
}

}  // namespace
