#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/stock/costing/stock_costing_ledger.hpp"
#include "support/costing_test_print.hpp"

namespace stock = orvik_core::stock;

namespace {

stock::CostMovement move(const std::string& id, const std::string& type, const std::string& day, double qty,
                         double unit_cost, const std::string& location = "L1") {
    stock::CostMovement m;
    m.id = id;
    m.product_id = "P";
    m.location_id = location;
    m.type = type;
    m.day = day;
    m.qty = qty;
    m.unit_cost = unit_cost;
    return m;
}

stock::ProductLedger fifo() { return stock::ProductLedger("P", stock::Method::Fifo); }
stock::ProductLedger average() { return stock::ProductLedger("P", stock::Method::Average); }

}  // namespace

TEST(ProductLedgerFifoTest, SaleDrawsOldestLotsFirst) {
    auto l = fifo();
    l.apply(move("r1", "receipt", "2024-01-01", 5, 10));
    l.apply(move("r2", "receipt", "2024-01-02", 5, 12));
    l.apply(move("s1", "sale", "2024-01-03", -7, 0));
    const auto& draws = l.draws_by_movement().at("s1");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0], (stock::LotDraw{"r1", "r1", "2024-01-01", 5, 10}));
    EXPECT_EQ(draws[1], (stock::LotDraw{"r2", "r2", "2024-01-02", 2, 12}));
    EXPECT_EQ(l.value(), 36);
    auto live = l.live_lots();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].id, "r2");
    EXPECT_EQ(live[0].remaining, 3);
    EXPECT_EQ(*l.lots()[0].emptied_on, "2024-01-03");
    EXPECT_EQ(l.on_hand(), 3);
    EXPECT_EQ(l.value_changes().back().amount, -74);
}

TEST(ProductLedgerFifoTest, ShortSaleWaitsAndIsSettledByTheNextReceiptAtItsLocation) {
    auto l = fifo();
    l.apply(move("s1", "sale", "2024-01-01", -5, 9));
    ASSERT_EQ(l.draws_by_movement().at("s1").size(), 1u);
    EXPECT_EQ(l.draws_by_movement().at("s1")[0],
              (stock::LotDraw{std::nullopt, std::nullopt, std::nullopt, 5, 9, true}));
    ASSERT_EQ(l.waiting().size(), 1u);
    EXPECT_EQ(l.waiting()[0].qty, 5);
    EXPECT_EQ(l.waiting()[0].estimated_cost, 9);
    EXPECT_EQ(l.value(), -45);

    auto elsewhere = l;
    elsewhere.apply(move("r1", "receipt", "2024-01-02", 8, 12, "L2"));
    EXPECT_EQ(elsewhere.waiting().size(), 1u);
    EXPECT_TRUE(elsewhere.fills().empty());

    l.apply(move("r1", "receipt", "2024-01-02", 8, 12));
    EXPECT_TRUE(l.waiting().empty());
    EXPECT_EQ(l.lots()[0].remaining, 3);
    ASSERT_EQ(l.fills().size(), 1u);
    EXPECT_EQ(l.fills()[0].movement, "s1");
    EXPECT_EQ(l.fills()[0].by, "r1");
    EXPECT_EQ(l.fills()[0].draw, (stock::LotDraw{"r1", "r1", "2024-01-02", 5, 12}));
    EXPECT_EQ(l.draws_by_movement().at("s1"), (std::vector<stock::LotDraw>{{"r1", "r1", "2024-01-02", 5, 12}}));
    EXPECT_EQ(l.value_changes().back().amount, 51);
    EXPECT_EQ(l.value(), 36);
}

TEST(ProductLedgerAverageTest, ReceiptsAverageAndSalesDrawAtTheAverage) {
    auto l = average();
    l.open("2024-01-01", {{"L1", 10}}, 5);
    l.apply(move("r1", "receipt", "2024-01-02", 10, 8));
    EXPECT_DOUBLE_EQ(l.average_cost(), 6.5);
    l.apply(move("s1", "sale", "2024-01-03", -4, 0));
    EXPECT_EQ(l.draws_by_movement().at("s1"),
              (std::vector<stock::LotDraw>{{std::nullopt, std::nullopt, std::nullopt, 4, 6.5}}));
    EXPECT_DOUBLE_EQ(l.average_cost(), 6.5);
    EXPECT_EQ(l.value(), 104);
    ASSERT_EQ(l.average_steps().size(), 1u);
    EXPECT_EQ(l.average_steps()[0].average_before, 5);
    EXPECT_EQ(l.average_steps()[0].average_after, 6.5);
}

TEST(ProductLedgerAverageTest, NegativeStockIsFilledFirstAndTheAverageRestarts) {
    auto l = average();
    l.apply(move("s1", "sale", "2024-01-01", -5, 0));
    ASSERT_EQ(l.waiting().size(), 1u);
    l.apply(move("r1", "receipt", "2024-01-02", 8, 12));
    EXPECT_TRUE(l.waiting().empty());
    EXPECT_EQ(l.average_cost(), 12);
    EXPECT_EQ(l.average_qty(), 3);
    EXPECT_EQ(l.draws_by_movement().at("s1"),
              (std::vector<stock::LotDraw>{{std::nullopt, std::nullopt, "2024-01-02", 5, 12}}));
}

TEST(ProductLedgerCostChangeTest, LandedCostRaisesTheDeliveryLotsAndExpensesTheRest) {
    for (stock::Method method : {stock::Method::Fifo, stock::Method::Average}) {
        stock::ProductLedger l("P", method);
        l.apply(move("r1", "receipt", "2024-01-01", 10, 5));
        l.apply(move("s1", "sale", "2024-01-02", -6, 0));
        auto landed = move("lc1", "landed_cost", "2024-01-03", 0, 2);
        landed.related_document_line_id = "r1";
        l.apply(landed);
        ASSERT_EQ(l.cost_changes().size(), 1u);
        EXPECT_EQ(l.cost_changes()[0].applied, 4);
        EXPECT_EQ(l.cost_changes()[0].expensed, 6);
        EXPECT_EQ(l.value_changes().back().amount, 8);
        EXPECT_EQ(l.value(), 28);
        if (method == stock::Method::Fifo) {
            EXPECT_EQ(l.lots()[0].cost, 7);
        }

        auto unknown = move("lc2", "landed_cost", "2024-01-03", 0, 2);
        unknown.related_document_line_id = "nope";
        l.apply(unknown);
        EXPECT_EQ(l.cost_changes().size(), 1u);
        EXPECT_EQ(l.value(), 28);
    }
}

TEST(ProductLedgerFifoTest, TinyQuantityChangesNothing) {
    auto l = fifo();
    l.apply(move("r1", "receipt", "2024-01-01", 0.0000000001, 5));
    EXPECT_TRUE(l.lots().empty());
    EXPECT_TRUE(l.value_changes().empty());
    EXPECT_FALSE(l.last_receipt_cost());
}

TEST(ProductLedgerFifoTest, TransferInRebuildsLotsFromItsDraws) {
    auto l = fifo();
    l.apply(move("r2", "receipt", "2024-01-02", 3, 7, "L2"));
    auto in = move("t1", "transfer", "2024-01-04", 6, 0, "L2");
    in.cost_lots = std::vector<stock::LotDraw>{{"a", "a", "2024-01-01", 4, 5}, {"c", "c", "2024-01-03", 2, 9}};
    l.apply(in);
    ASSERT_EQ(l.lots().size(), 3u);
    EXPECT_EQ(l.lots()[1].id, "t1#1");
    EXPECT_EQ(l.lots()[1].origin, "a");
    EXPECT_EQ(l.lots()[1].date, "2024-01-01");
    EXPECT_EQ(l.lots()[1].kind, "transfer");
    EXPECT_EQ(l.lots()[2].id, "t1#2");
    EXPECT_EQ(l.lots()[2].cost, 9);
    l.apply(move("s1", "sale", "2024-01-05", -6, 0, "L2"));
    const auto& draws = l.draws_by_movement().at("s1");
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(*draws[0].lot, "t1#1");
    EXPECT_EQ(*draws[1].lot, "r2");
    EXPECT_EQ(draws[1].qty, 2);
    EXPECT_EQ(l.live_lots()[0].id, "r2");
    EXPECT_EQ(l.live_lots()[1].id, "t1#2");
}

TEST(ProductLedgerSwitchTest, FifoToAverageAndBack) {
    auto l = fifo();
    l.apply(move("r1", "receipt", "2024-01-01", 3, 10));
    l.apply(move("r2", "receipt", "2024-01-02", 1, 14));
    l.switch_method(stock::Method::Average, "2024-02-01");
    EXPECT_EQ(l.average_cost(), 11);
    EXPECT_EQ(l.average_qty(), 4);
    EXPECT_TRUE(l.live_lots().empty());
    EXPECT_EQ(l.value(), 44);

    auto empty = fifo();
    empty.apply(move("r1", "receipt", "2024-01-01", 1, 14));
    empty.apply(move("s1", "sale", "2024-01-02", -1, 0));
    empty.switch_method(stock::Method::Average, "2024-02-01");
    EXPECT_EQ(empty.average_cost(), 14);

    l.apply(move("s1", "sale", "2024-02-02", -1, 0, "L2"));
    l.switch_method(stock::Method::Fifo, "2024-03-01");
    auto live = l.live_lots();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].id, "switch:2024-03-01:P:L1");
    EXPECT_EQ(live[0].origin, "switch:2024-03-01:P");
    EXPECT_EQ(live[0].remaining, 4);
    ASSERT_EQ(l.waiting().size(), 1u);
    EXPECT_EQ(l.waiting()[0].location_id, "L2");
    EXPECT_EQ(l.on_hand(), 3);
}

TEST(ProductLedgerReadTest, EmptyLedgerReadings) {
    auto l = fifo();
    EXPECT_EQ(l.value(), 0);
    EXPECT_FALSE(std::signbit(l.value()));
    EXPECT_EQ(l.average_unit_cost(), 0);
    EXPECT_FALSE(l.last_known_cost());
}

TEST(ProductLedgerReadTest, LastKnownCostPrefersTheLocationsNewestLot) {
    auto l = fifo();
    l.apply(move("r1", "receipt", "2024-01-05", 1, 10, "L1"));
    l.apply(move("r2", "receipt", "2024-01-01", 1, 20, "L1"));
    l.apply(move("r3", "receipt", "2024-01-09", 1, 30, "L2"));
    EXPECT_EQ(*l.last_known_cost(std::string("L1")), 10);
    EXPECT_EQ(*l.last_known_cost(std::string("L3")), 30);
    EXPECT_EQ(*l.last_known_cost(), 30);
}

TEST(ProductLedgerOpenTest, OpeningStockMakesLotsAndWaitingQuantities) {
    auto l = fifo();
    l.open("2024-03-01", {{"B", -2}, {"A", 5}}, 4);
    ASSERT_EQ(l.lots().size(), 1u);
    EXPECT_EQ(l.lots()[0].id, "opening:2024-03-01:P:A");
    EXPECT_EQ(l.lots()[0].kind, "opening");
    ASSERT_EQ(l.waiting().size(), 1u);
    EXPECT_FALSE(l.waiting()[0].movement_id);
    EXPECT_EQ(l.value(), 12);
    EXPECT_EQ(l.waiting()[0].to_value().dump(),
              R"({"date":"2024-03-01","estimatedCost":4.0,"locationId":"B","movementId":null,"qty":2.0})");
}

TEST(ProductLedgerFifoTest, ReturnToSupplierDrawsItsOwnDocumentFirst) {
    auto l = fifo();
    l.apply(move("r1", "receipt", "2024-01-01", 5, 10));
    auto r2 = move("r2", "receipt", "2024-01-02", 5, 12);
    r2.related_document_id = "PO2";
    l.apply(r2);
    auto back = move("u1", "purchase_unstock", "2024-01-03", -2, 0);
    back.related_document_id = "PO2";
    l.apply(back);
    EXPECT_EQ(l.draws_by_movement().at("u1"), (std::vector<stock::LotDraw>{{"r2", "r2", "2024-01-02", 2, 12}}));
    // The oldest lot is still open and is drawn next.
    l.apply(move("s1", "sale", "2024-01-04", -6, 0));
    EXPECT_EQ(l.draws_by_movement().at("s1"),
              (std::vector<stock::LotDraw>{{"r1", "r1", "2024-01-01", 5, 10}, {"r2", "r2", "2024-01-02", 1, 12}}));
    EXPECT_EQ(l.on_hand(), 2);
}

TEST(ProductLedgerFifoTest, ReplayedDrawsTakeTheSameLotsAgain) {
    auto l = fifo();
    l.apply(move("r1", "receipt", "2024-01-01", 5, 10));
    l.apply(move("r2", "receipt", "2024-01-02", 5, 12));
    auto sale = move("s1", "sale", "2024-01-03", -3, 0);
    sale.cost_lots = std::vector<stock::LotDraw>{{"r2", "r2", "2024-01-02", 3, 12}};
    l.apply(sale);
    EXPECT_EQ(l.draws_by_movement().at("s1"), *sale.cost_lots);
    EXPECT_EQ(l.lots()[1].remaining, 2);
    l.apply(move("s2", "sale", "2024-01-04", -7, 0));
    EXPECT_EQ(l.draws_by_movement().at("s2"),
              (std::vector<stock::LotDraw>{{"r1", "r1", "2024-01-01", 5, 10}, {"r2", "r2", "2024-01-02", 2, 12}}));
    EXPECT_TRUE(l.open_lots().empty());
}

TEST(LotSummariesTest, DeliveryTransferredKeepsOneSummaryWithTwoPlaces) {
    auto l = fifo();
    l.apply(move("r1", "receipt", "2024-01-01", 10, 5));
    auto out = move("t-out", "transfer", "2024-01-02", -4, 0);
    l.apply(out);
    auto in = move("t-in", "transfer", "2024-01-02", 4, 0, "L2");
    in.cost_lots = l.draws_by_movement().at("t-out");
    l.apply(in);
    auto summaries = stock::lot_summaries(l);
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0].origin, "r1");
    EXPECT_EQ(summaries[0].received, 10);
    EXPECT_EQ(summaries[0].remaining, 10);
    EXPECT_EQ(summaries[0].value, 50);
    ASSERT_EQ(summaries[0].locations.size(), 2u);
    EXPECT_EQ(summaries[0].locations[0], (std::pair<std::string, double>{"L1", 6}));
    EXPECT_EQ(summaries[0].locations[1], (std::pair<std::string, double>{"L2", 4}));
    EXPECT_FALSE(summaries[0].emptied_on);
    EXPECT_EQ(summaries[0].kind, "receipt");
}

TEST(SettleEstimateTest, ReplacesTheEstimateByRealDraws) {
    std::vector<stock::LotDraw> draws{{"a", "a", "d", 1, 2}, {std::nullopt, std::nullopt, std::nullopt, 5, 9, true}};
    stock::settle_estimate(draws, {"r", "r", "d2", 2, 12});
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_EQ(draws[1].qty, 3);
    stock::settle_estimate(draws, {"r", "r", "d2", 3, 12});
    ASSERT_EQ(draws.size(), 3u);
    EXPECT_FALSE(draws[0].estimated || draws[1].estimated || draws[2].estimated);
}
