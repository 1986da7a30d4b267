#include "orvik_bridge/api/domain/purchasing.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace purchasing_test {
namespace {

using namespace orvik_bridge::api::domain;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

DomainJsValue num(double value) { return DomainJsValue::of_number(value); }
DomainJsValue txt(const char* value) { return DomainJsValue::of_text(value); }

DomainPurchaseCostLine cost(std::string id, DomainJsValue quantity, DomainJsValue unit_cost,
                            std::optional<std::string> discount_type = std::nullopt,
                            DomainJsValue discount_value = {}) {
    return {std::move(id), std::move(quantity), std::move(unit_cost), std::move(discount_type),
            std::move(discount_value)};
}

const domain_walk::WalkGroup kPurchasingWalk{
    "purchasing", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_calculate_discounted_line_total",
             [] { return domain_calculate_discounted_line_total(txt("abc"), "percent", {}) == 0; }},
            {"domain_calculate_purchase_order_totals",
             [] { return domain_calculate_purchase_order_totals({}, txt("x"), {}) == DomainPurchaseOrderTotals{}; }},
            {"domain_normalize_purchase_order_status",
             [] { return domain_normalize_purchase_order_status(" \t ") == "sent"; }},
            {"domain_on_hand_before_receipt",
             [] {
                 return domain_on_hand_before_receipt({{"p", std::nullopt, kNaN}}, {}).empty();
             }},
            {"domain_plan_purchase_receipt",
             [] {
                 return domain_plan_purchase_receipt({{"l", "p", txt("many"), {}}}, std::nullopt).empty();
             }},
            {"domain_purchase_line_landed_unit_cost",
             [] { return domain_purchase_line_landed_unit_cost({}, cost("", txt("x"), {}), num(kInf), {}) == 0; }},
            {"domain_purchase_order_payment_balance",
             [] {
                 return domain_purchase_order_payment_balance({"", kNaN, kNaN}) == 0;
             }},
            {"domain_returnable_purchase_quantity",
             [] { return domain_returnable_purchase_quantity(kNaN, kInf) == 0; }},
        };
    }};

TEST(PurchasingTest, DiscountedLineTotals) {
    const struct {
        DomainJsValue amount;
        std::optional<std::string> type;
        DomainJsValue discount;
        double total;
    } cases[] = {
        {txt("10.005"), std::nullopt, {}, 10.01},                                       // the nudge lifts the half cent
        {num(100), "percent", num(150), 0},       {num(100), "Percent", num(50), 100},  // types compare exactly
        {num(100), "percent", txt("25"), 75},     {num(10), "amount", num(12), 0},
        {txt("1,000"), "amount", num(1), 999},    {num(100), "amount", num(-5), 100},  // a negative discount is none
        {num(-5), std::nullopt, num(0), 0},       {{}, std::nullopt, num(0), 0},
        {num(kInf), std::nullopt, num(0), 0},  // an infinite amount reaches the rule as null
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_calculate_discounted_line_total(c.amount, c.type, c.discount), c.total)
            << c.amount.kind << " " << c.amount.text.value_or("");
}

TEST(PurchasingTest, OrderTotalsAndLandedUnitCost) {
    const std::vector<DomainPurchaseCostLine> lines{cost("l1", num(3), num(10)), cost("l2", txt("7"), num(10))};
    EXPECT_EQ(domain_calculate_purchase_order_totals(lines, num(10), txt("2.5")),
              (DomainPurchaseOrderTotals{{{"l1", 3, 10, 30}, {"l2", 7, 10, 70}}, 100, 2.5, 10, 112.5}));
    EXPECT_EQ(domain_calculate_purchase_order_totals({cost("d", num(2), num(10), "percent", txt("10"))}, {}, {}),
              (DomainPurchaseOrderTotals{{{"d", 2, 10, 18}}, 18, 0, 0, 18}));

    const struct {
        const char* name;
        std::vector<DomainPurchaseCostLine> lines;
        DomainPurchaseCostLine line;
        DomainJsValue freight;
        double landed;
    } cases[] = {
        {"share by line total", lines, lines[0], num(10), 11},
        {"tax changes nothing", lines, lines[0], num(10), 11},
        {"no freight: unrounded", lines, cost("z", num(3), num(10.005)), num(0), 10.005},
        {"negative freight counts 0", lines, lines[0], num(-10), 10},
        {"no quantity", lines, cost("z", num(0), num(10)), num(10), 10},
        {"a listed line is priced as listed", lines, cost("l1", num(0), num(99)), num(10), 11},
        {"line outside the list measured against the list", lines, cost("x", num(2), num(5)), num(10), 5.5},
        {"all totals 0: by quantity",
         {cost("a", num(1), num(0)), cost("b", num(3), num(0))},
         cost("b", num(3), num(0)),
         num(8),
         2},
        {"no positive quantity: by line count",
         {cost("a", num(-1), num(0)), cost("b", num(0), num(0))},
         cost("c", num(2), num(0)),
         num(8),
         2},
        {"the list's discounted total",
         {cost("l1", num(3), num(10), "amount", num(10)), lines[1]},
         lines[0],
         num(9),
         10.67},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(domain_purchase_line_landed_unit_cost(c.lines, c.line, c.freight, {}), c.landed) << c.name;
        EXPECT_EQ(domain_purchase_line_landed_unit_cost(c.lines, c.line, c.freight, num(1000)), c.landed) << c.name;
    }
}

TEST(PurchasingTest, PaymentBalanceAndReturnableQuantity) {
    const struct {
        DomainPurchaseOrderHeader header;
        double balance;
    } balances[] = {
        {{"sent", 100, 40}, 60}, {{"cancelled", 100, 40}, 0}, {{"Cancelled", 100, 40}, 60},
        {{"sent", 100, 140}, 0}, {{"sent", kNaN, 0}, 0},
    };
    for (const auto& c : balances)
        EXPECT_EQ(domain_purchase_order_payment_balance(c.header), c.balance) << c.header.status << c.header.paid;

    const struct {
        double held;
        double on_hand;
        double returnable;
    } quantities[] = {{5, 3, 3}, {3, 5, 3}, {kInf, 5, 0}, {kNaN, 5, 0}, {-2, 5, 0}, {4, -kInf, 0}};
    for (const auto& c : quantities)
        EXPECT_EQ(domain_returnable_purchase_quantity(c.held, c.on_hand), c.returnable) << c.held << " " << c.on_hand;
}

TEST(PurchasingTest, ReceiptPlans) {
    const std::vector<DomainReceiptOrderLine> lines{
        {"l1", "p1", num(10), txt("4")}, {"l2", "p2", num(3), num(5)}, {"l3", "p3", num(2), {}}};
    using Plan = std::vector<DomainReceiptLinePlan>;
    const struct {
        const char* name;
        std::optional<std::vector<DomainRequestedReceiptLine>> requested;
        Plan plan;
    } cases[] = {
        {"no list: every outstanding line", std::nullopt, Plan{{"l1", "p1", 6}, {"l3", "p3", 2}}},
        {"empty list: nothing", std::vector<DomainRequestedReceiptLine>{}, Plan{}},
        {"capped at the outstanding quantity", std::vector<DomainRequestedReceiptLine>{{"l1", 9}},
         Plan{{"l1", "p1", 6}}},
        {"a later entry replaces an earlier one",
         std::vector<DomainRequestedReceiptLine>{{"l1", 2}, {"l3", 1}, {"l1", 1}},
         Plan{{"l1", "p1", 1}, {"l3", "p3", 1}}},
        {"quantities that are not finite and above 0 count 0",
         std::vector<DomainRequestedReceiptLine>{{"l1", kInf}, {"l3", -1}, {"l2", 4}}, Plan{}},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_plan_purchase_receipt(lines, c.requested), c.plan) << c.name;
}

TEST(PurchasingTest, OnHandBeforeReceiptTakesTheReceivedQuantitiesBack) {
    const std::string a = std::string("p1") + '\x1f' + "A";
    const std::string b = std::string("p1") + '\x1f' + "B";
    const std::string c = std::string("p2") + '\x1f' + "A";
    const std::vector<DomainOnHandTotal> shelf{{a, 99}, {b, 5}, {c, 3}, {a, 10}};
    using Totals = std::vector<DomainOnHandTotal>;
    EXPECT_EQ(domain_on_hand_before_receipt({}, shelf), (Totals{{a, 10}, {b, 5}, {c, 3}}))
        << "a repeated key keeps its first place and its last quantity";
    EXPECT_EQ(domain_on_hand_before_receipt({{"p1", "A", 4}, {"p2", "A", 5}, {"p1", "B", -2}}, shelf),
              (Totals{{a, 6}, {b, 5}, {c, 0}}));
    EXPECT_EQ(domain_on_hand_before_receipt({{"p1", std::nullopt, 12}}, shelf), (Totals{{a, 0}, {b, 3}, {c, 3}}))
        << "a receipt without location walks the product's locations in order";
}

TEST(PurchasingTest, ImportedStatusWords) {
    const struct {
        const char* text;
        const char* status;
    } cases[] = {
        {"", "sent"},
        {"  Open ", "sent"},
        {"Started", "sent"},
        {"UNFULFILLED", "sent"},
        {"completed", "received"},
        {"Fulfilled", "received"},
        {"Canceled", "cancelled"},
        {"  Partly - Received ", "partly_received"},
        {"on hold", "on_hold"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_normalize_purchase_order_status(c.text), c.status) << c.text;
}

}  // namespace
}  // namespace purchasing_test
