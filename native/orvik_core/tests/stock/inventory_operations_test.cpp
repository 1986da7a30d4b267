#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_core/stock/inventory_operations.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;

namespace {

std::vector<stock::InventoryProduct> products() {
    stock::InventoryProduct flour{"flour", "F-1", "Flour", "standard", 50, 2, true};
    stock::InventoryProduct sugar{"sugar", "S-1", "Sugar", "standard", 9, 3, true};
    stock::InventoryProduct cake{"cake", "C-1", "Cake", "standard", 0, 0, true};
    stock::InventoryProduct delivery{"delivery", "D-1", "Delivery", "service", 0, 0, true};
    stock::InventoryProduct bag{"bag", "B-1", "Bag", "non_stocked", 0, 0, true};
    stock::InventoryProduct old{"old", "O-1", "Old", "standard", 4, 1, false};
    return {flour, sugar, cake, delivery, bag, old};
}

std::vector<stock::OnHandMovement> movements(double flour_at_main) {
    return {stock::OnHandMovement::from("flour", "main", std::nullopt, json(flour_at_main - 1)),
            stock::OnHandMovement::from("flour", "main", "bin-1", json(1)),
            stock::OnHandMovement::from("flour", "back", std::nullopt, json(100))};
}

}  // namespace

TEST(AssemblyTest, RowsCoverEveryStockedActiveProductButTheBuiltOne) {
    auto rows =
        stock::build_assembly_rows({{"flour", "3"}, {"sugar", "-2"}}, "main", "cake", 2, products(), movements(5));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (stock::AssemblyComponentRow{"flour", "F-1", "Flour", 5, 3, 6, 2, 12}));
    EXPECT_EQ(rows[1], (stock::AssemblyComponentRow{"sugar", "S-1", "Sugar", 0, 0, 0, 3, 0}));
    // Without a location the stored on-hand figures are used.
    auto stored = stock::build_assembly_rows({}, "", "cake", 2, products(), {});
    EXPECT_EQ(stored[0].available, 50);
    EXPECT_EQ(stored[1].available, 9);
}

TEST(AssemblyTest, BlockerSentences) {
    struct Case {
        std::string built;
        double qty;
        double flour_available;
        stock::TypedFigures figures;
        std::optional<std::string> sentence;
    };
    const double inf = std::numeric_limits<double>::infinity();
    for (const Case& c : {
             Case{"", 2, 6, {{"flour", "3"}}, "Choose what you are building."},
             Case{"cake", 0, 6, {{"flour", "3"}}, "Enter how many to build."},
             Case{"cake", inf, 6, {{"flour", "3"}}, "Enter how many to build."},
             Case{"cake", 2, 6, {{"flour", "-2"}, {"sugar", "abc"}}, "Add at least one component."},
             Case{"cake", 2, 5, {{"flour", "3"}}, "Only 5 Flour available; 6 needed."},
             Case{"cake", 2, 6, {{"flour", "3"}}, std::nullopt},
             Case{"cake", 0.5, 0.25, {{"flour", "1"}}, "Only 0.25 Flour available; 0.5 needed."},
         }) {
        auto rows =
            stock::build_assembly_rows(c.figures, "main", c.built, c.qty, products(), movements(c.flour_available));
        EXPECT_EQ(stock::assembly_blocker(c.built, rows, c.qty), c.sentence) << c.sentence.value_or("none");
    }
}

TEST(AssemblyTest, AProductTheBuildDoesNotTakeNeverBlocksIt) {
    // Flour is below zero at the location but the cake takes only sugar.
    const std::vector<stock::AssemblyComponentRow> rows = {{"flour", "F-1", "Flour", -3, 0, 0, 2, 0},
                                                           {"sugar", "S-1", "Sugar", 5, 1, 2, 3, 6}};
    EXPECT_EQ(stock::assembly_blocker("cake", rows, 2), std::nullopt);
}

TEST(TransferPlanTest, RefusalsAndTheTwoMovements) {
    struct Case {
        std::string source, product, destination;
        double qty;
        std::optional<std::string> error;
    };
    for (const Case& c : {Case{"", "p", "b", 1, "Select a product, source, and destination."},
                          Case{"a", "", "b", 1, "Select a product, source, and destination."},
                          Case{"a", "p", "", 1, "Select a product, source, and destination."},
                          Case{"a", "p", "a", 1, "Source and destination must be different."},
                          Case{"a", "p", "b", 0, "Enter a transfer quantity."},
                          Case{"a", "p", "b", std::nan(""), "Enter a transfer quantity."},
                          Case{"a", "p", "b", 5, "Only 4.5 available at Main shop."}}) {
        auto plan =
            stock::plan_stock_transfer(c.source, "Main shop", c.product, c.destination, "Annex", 4.5, c.qty, 2, {});
        EXPECT_EQ(plan.error, c.error);
        EXPECT_TRUE(plan.movements.empty());
    }
    auto plan =
        stock::plan_stock_transfer("a", "Main shop", "p", "b", "Annex", 10, -5, std::nan(""), std::string("  "));
    ASSERT_FALSE(plan.error);
    ASSERT_EQ(plan.movements.size(), 2u);
    EXPECT_EQ(plan.movements[0], (stock::PlannedMovement{"p", "a", -5, "transfer", "Transfer to Annex", 0}));
    EXPECT_EQ(plan.movements[1], (stock::PlannedMovement{"p", "b", 5, "transfer", "Transfer from Main shop", 0}));
    auto noted = stock::plan_stock_transfer("a", "Main shop", "p", "b", "Annex", 10, 1, 3, std::string(" rush "));
    EXPECT_EQ(noted.movements[0].note, "rush \u00b7 to Annex");
    EXPECT_EQ(noted.movements[1].note, "rush \u00b7 from Main shop");
}

TEST(PurchaseReceiptPlanTest, ReceivesWhatRemainsUpToTheRequest) {
    std::vector<stock::ReceiptOrderLine> lines{{"l1", "p1", 10, 4}, {"l2", "p2", 3, 5}, {"l3", "p3", 2, 0}};
    EXPECT_EQ(stock::plan_purchase_receipt(lines, std::nullopt),
              (std::vector<stock::ReceiptLinePlan>{{"l1", "p1", 6}, {"l3", "p3", 2}}));
    EXPECT_EQ(stock::plan_purchase_receipt(lines, std::vector<stock::RequestedReceiptLine>{{"l1", 9}, {"l2", 4}}),
              (std::vector<stock::ReceiptLinePlan>{{"l1", "p1", 6}}));
    EXPECT_TRUE(
        stock::plan_purchase_receipt(lines, std::vector<stock::RequestedReceiptLine>{{"l1", 0}, {"zz", 5}}).empty());
    EXPECT_TRUE(stock::plan_purchase_receipt(lines, std::vector<stock::RequestedReceiptLine>{}).empty());
    EXPECT_EQ(stock::plan_purchase_receipt(lines, std::vector<stock::RequestedReceiptLine>{{"l1", 9}, {"l1", 2}}),
              (std::vector<stock::ReceiptLinePlan>{{"l1", "p1", 2}}));
}

TEST(StockCountTest, VarianceAndAdjustments) {
    auto rows = stock::build_stock_count_rows({{"flour", "7"}, {"old", "1"}}, "main", products(), movements(10));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (stock::StockCountRow{"flour", "F-1", "Flour", 10, 7, -3, 2, -6}));
    EXPECT_EQ(rows[1].variance, 0);
    EXPECT_EQ(rows[2].product_id, "cake");
    auto adjustments = stock::stock_count_adjustments(rows);
    ASSERT_EQ(adjustments.size(), 1u);
    EXPECT_EQ(adjustments[0].product_id, "flour");
    stock::StockCountRow negative_zero;
    negative_zero.variance = -0.0;
    EXPECT_TRUE(stock::stock_count_adjustments({negative_zero}).empty());
}

namespace {

// Each row's expected figure is, bit for bit, the location's on-hand sum of
// its product: movements of other products, locations and odd quantities
// (fractions, negative zero) interleaved in random order.
TEST(StockCountTest, ExpectedFiguresAreTheLocationSumsBitForBit) {
    const std::vector<std::string> ids = {"a", "b", "c", "d"};
    const double quantities[] = {0.1, 0.2, -0.3, 1e-17, -0.0, 3.0, 1e16, -1e16, 0.7};
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::vector<stock::InventoryProduct> products;
        for (const auto& id : ids) products.push_back({id, "S-" + id, id, "stock", 0, 1, true});
        std::vector<stock::OnHandMovement> movements;
        unsigned state = seed;
        const auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 16) % 1000u; };
        for (int n = 0; n < 60; ++n)
            movements.push_back(stock::OnHandMovement::from(ids[next() % ids.size()], next() % 3 ? "main" : "back",
                                                            std::nullopt, quantities[next() % 9]));
        const auto rows = stock::build_stock_count_rows({}, "main", products, movements);
        ASSERT_EQ(rows.size(), ids.size());
        for (const auto& row : rows) {
            const double sum = stock::compute_location_on_hand(row.product_id, "main", movements);
            EXPECT_EQ(std::signbit(row.expected), std::signbit(sum)) << row.product_id;
            EXPECT_EQ(row.expected, sum) << "seed " << seed << " " << row.product_id;
        }
    }
}

}  // namespace
