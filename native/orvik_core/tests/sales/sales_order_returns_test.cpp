#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvik_core/sales/sales_order_returns.hpp"

namespace sales = orvik_core::sales;
using nlohmann::json;

namespace {

const sales::ReturnSalesOrder kOrder{"so-1", 30};

sales::ReturnStockMovement movement(const char* type, const char* product, json qty, const char* note = "",
                                    std::optional<std::string> line = std::nullopt, const char* order = "so-1") {
    return {note, product, type, std::string(order), std::move(line), std::move(qty)};
}

std::vector<std::pair<std::string, double>> entries(const sales::ReturnQuantities& map) { return map.entries(); }
using Entries = std::vector<std::pair<std::string, double>>;

TEST(SalesOrderReturns, ClassifiesMovements) {
    EXPECT_TRUE(sales::is_return_reversal(movement("sale", "p", 1, "Reversed return of SO-1")));
    EXPECT_FALSE(sales::is_return_reversal(movement("sale", "p", 1, "Reversed return")));
    EXPECT_TRUE(sales::is_discard_write_off(movement("adjustment", "p", -1, "Discarded on return of SO-1")));
    EXPECT_FALSE(sales::is_discard_write_off(movement("sales_return", "p", -1, "Discarded on return of SO-1")));
    EXPECT_FALSE(sales::is_discard_write_off(movement("adjustment", "p", -1, "discarded on return of")));
}

TEST(SalesOrderReturns, Refunds) {
    const std::vector<sales::ReturnCustomerPayment> payments{{std::string("so-1"), -10},
                                                             {std::string("so-1"), "-5"},
                                                             {std::string("so-2"), -7},
                                                             {std::nullopt, -3},
                                                             {std::string("so-1"), 40}};
    EXPECT_EQ(sales::refunded_amount_for_order(kOrder, payments), 15);
    EXPECT_EQ(sales::max_refundable_amount(payments, kOrder), 15);
    EXPECT_EQ(sales::max_refundable_amount(payments, {"so-1", 10}), 0);
    EXPECT_EQ(sales::max_refundable_amount(payments, {"so-1", "abc"}), 0);
    const double none = sales::refunded_amount_for_order(kOrder, {});
    EXPECT_EQ(none, 0);
    EXPECT_TRUE(std::signbit(none));
}

TEST(SalesOrderReturns, ReturnableByProduct) {
    const std::vector<sales::ReturnOrderLine> stocked{{"l1", "p1", 5, 1, true}};
    const std::vector<sales::ReturnOrderLine> mixed{{"l1", "p1", 5, 1, true}, {"l2", "p2", 2, 12, false}};
    const struct {
        const char* name;
        const char* status;
        std::vector<sales::ReturnOrderLine> lines;
        std::vector<sales::ReturnStockMovement> movements;
        Entries expected;
    } cases[] = {
        {"complete without sale movements uses ordered", "complete", stocked, {}, {{"p1", 5}}},
        {"fulfilled likewise", "fulfilled", stocked, {}, {{"p1", 5}}},
        {"open: stocked nothing, non-stocked ordered", "open", mixed, {}, {{"p2", 24}}},
        {"what left stock", "open", stocked, {movement("sale", "p1", -3)}, {{"p1", 3}}},
        {"sales on complete orders still count", "complete", stocked, {movement("sale", "p1", -3)}, {{"p1", 3}}},
        {"other orders ignored", "open", stocked, {movement("sale", "p1", -3, "", std::nullopt, "so-2")}, {}},
        {"return then reversal gives it back",
         "complete",
         stocked,
         {movement("sales_return", "p1", 4), movement("sale", "p1", -4, "Reversed return of SO-1")},
         {{"p1", 5}}},
        {"discard does not give back",
         "complete",
         stocked,
         {movement("sales_return", "p1", 4), movement("adjustment", "p1", -1, "Discarded on return of SO-1")},
         {{"p1", 1}}},
        {"zero or negative factor counts as one",
         "open",
         {{"l1", "p2", 3, 0, false}, {"l2", "p2", 2, -4, false}},
         {},
         {{"p2", 5}}},
        {"one unstocked line makes the product ordered-based",
         "open",
         {{"l1", "p1", 2, 1, true}, {"l2", "p1", 3, 1, false}},
         {movement("sale", "p1", -1)},
         {{"p1", 5}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries(sales::returnable_by_product(kOrder, c.status, c.lines, c.movements)), c.expected) << c.name;
}

TEST(SalesOrderReturns, TotalsAndReversible) {
    const std::vector<sales::ReturnStockMovement> movements{
        movement("sales_return", "p1", 4), movement("adjustment", "p1", -1, "Discarded on return of SO-1"),
        movement("sales_return", "p2", 0), movement("sales_return", "p3", "2"),
        movement("sale", "p3", -2, "Reversed return of SO-1")};
    const auto totals = sales::returned_totals_by_product(kOrder, movements);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals.entries()[0].first, "p1");
    EXPECT_EQ(totals.find("p1")->returned, 4);
    EXPECT_EQ(totals.find("p1")->discarded, 1);
    EXPECT_EQ(totals.find("p1")->restocked, 3);
    EXPECT_EQ(totals.find("p3")->restocked, 2);
    EXPECT_EQ(entries(sales::reversible_returns_by_product(kOrder, movements)), (Entries{{"p1", 4}}));
}

TEST(SalesOrderReturns, ReturnedBaseByLine) {
    const std::vector<sales::ReturnOrderLine> lines{
        {"singles", "p1", 3, 1, false}, {"packs", "p1", 2, 2, false}, {"other", "p2", 1, 1, false}};
    const struct {
        const char* name;
        std::vector<sales::ReturnStockMovement> movements;
        Entries expected;
    } cases[] = {
        {"nothing", {}, {{"singles", 0}, {"packs", 0}, {"other", 0}}},
        {"whole packs first", {movement("sales_return", "p1", 5)}, {{"singles", 1}, {"packs", 4}, {"other", 0}}},
        {"named line",
         {movement("sales_return", "p1", 2, "", std::string("singles"))},
         {{"singles", 2}, {"packs", 0}, {"other", 0}}},
        {"line of another product falls back to sharing",
         {movement("sales_return", "p1", 1, "", std::string("other"))},
         {{"singles", 1}, {"packs", 0}, {"other", 0}}},
        {"excess lands on the largest line",
         {movement("sales_return", "p1", 10)},
         {{"singles", 3}, {"packs", 7}, {"other", 0}}},
        {"fractions go to the last candidates",
         {movement("sales_return", "p1", 1.5)},
         {{"singles", 1.5}, {"packs", 0}, {"other", 0}}},
        {"reversal takes back from the last line",
         {movement("sales_return", "p1", 2, "", std::string("singles")),
          movement("sales_return", "p1", 4, "", std::string("packs")),
          movement("sale", "p1", -5, "Reversed return of SO-1")},
         {{"singles", 1}, {"packs", 0}, {"other", 0}}},
        {"product without lines is dropped",
         {movement("sales_return", "p9", 3)},
         {{"singles", 0}, {"packs", 0}, {"other", 0}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries(sales::returned_base_by_line(kOrder, lines, c.movements)), c.expected) << c.name;

    // A tie on ordered base goes to the later line of the factor-sorted order.
    const std::vector<sales::ReturnOrderLine> tie{{"a", "p1", 2, 1, false}, {"b", "p1", 2, 1, false}};
    EXPECT_EQ(entries(sales::returned_base_by_line(kOrder, tie, {{movement("sales_return", "p1", 7)}})),
              (Entries{{"a", 2}, {"b", 5}}));
}

TEST(SalesOrderReturns, RoomAndReturnableByLine) {
    const std::vector<sales::ReturnOrderLine> lines{
        {"l1", "p1", 2, 12, false}, {"l2", "p2", 3, 1, true}, {"l3", "p2", 4, 1, true}};
    const std::vector<sales::ReturnStockMovement> movements{movement("sale", "p2", -5),
                                                            movement("sales_return", "p2", 1, "", std::string("l3"))};
    EXPECT_EQ(entries(sales::line_room(kOrder, "open", lines, movements)), (Entries{{"l1", 24}, {"l2", 3}, {"l3", 3}}));
    // The shared pool of 4 for p2 is taken by the earlier line first.
    EXPECT_EQ(entries(sales::returnable_by_line(kOrder, "open", lines, movements)),
              (Entries{{"l1", 24}, {"l2", 3}, {"l3", 1}}));
}

TEST(SalesOrderReturns, PlanCutsRequestsToCaps) {
    sales::ReturnQuantities product_caps;
    product_caps.set("p1", 10);
    product_caps.set("p2", 1.5);
    sales::ReturnQuantities line_caps;
    line_caps.set("l1", 3);
    const std::vector<sales::ReturnRequestLine> requests{
        {"restock", "p1", std::string("l1"), 2}, {"discard", "p1", std::string("l1"), 2},
        {"restock", "p1", std::string("l9"), 1}, {"restock", "p1", std::nullopt, "20"},
        {"restock", "p2", std::nullopt, 0},      {"restock", "p2", std::nullopt, -1},
        {"restock", "p3", std::nullopt, 1},      {"restock", "p2", std::nullopt, "abc"},
        {"restock", "p2", std::nullopt, 2},
    };
    EXPECT_EQ(sales::plan_return_by_line(requests, product_caps, &line_caps),
              (std::vector<sales::ReturnPlanLine>{{"restock", "p1", std::string("l1"), 2},
                                                  {"discard", "p1", std::string("l1"), 1},
                                                  {"restock", "p1", std::nullopt, 7},
                                                  {"restock", "p2", std::nullopt, 1.5}}));
    EXPECT_EQ(sales::plan_return(requests, product_caps),
              (std::vector<sales::ReturnPlanLine>{{"restock", "p1", std::string("l1"), 2},
                                                  {"discard", "p1", std::string("l1"), 2},
                                                  {"restock", "p1", std::string("l9"), 1},
                                                  {"restock", "p1", std::nullopt, 5},
                                                  {"restock", "p2", std::nullopt, 1.5}}));
}

}  // namespace
