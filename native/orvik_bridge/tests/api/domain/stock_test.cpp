#include "orvik_bridge/api/domain/stock.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <limits>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using testing::StartsWith;

constexpr double kStockNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kStockInf = std::numeric_limits<double>::infinity();

DomainOnHandMovement stock_moved(const std::string& product, const std::string& location,
                                 const std::string& quantity_json, std::optional<std::string> bin = std::nullopt) {
    return {product, location, quantity_json, std::move(bin)};
}

const std::vector<DomainOnHandMovement> kStockUnreadable{stock_moved("p1", "a", "1"), stock_moved("p1", "a", "1 2")};

// The async twin's answer, its failure thrown as the sync twin throws it.
std::vector<DomainStockCountRow> stock_count_rows_on_worker(const std::map<std::string, std::string>& counted,
                                                            const std::string& location,
                                                            const std::vector<DomainInventoryProduct>& products,
                                                            const std::vector<DomainOnHandMovement>& movements) {
    std::promise<orvik_bridge::registry::Answer<std::vector<DomainStockCountRow>>> done;
    domain_build_stock_count_rows_async(counted, location, products, movements,
                                        [&](auto answer) { done.set_value(std::move(answer)); });
    auto answer = done.get_future().get();
    if (!answer.ok()) throw DomainError(answer.error);
    return *answer.value;
}

const domain_walk::WalkGroup kStockWalk{
    "stock", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_build_low_stock_alert", [] { return !domain_build_low_stock_alert({}).has_value(); }},
            {"domain_build_stock_count_rows",
             [] { return domain_build_stock_count_rows({}, "a", {}, kStockUnreadable).empty(); }},
            {"domain_build_stock_count_rows_async",
             [] { return stock_count_rows_on_worker({}, "a", {}, kStockUnreadable).empty(); }},
            {"domain_compute_location_on_hand",
             [] { return domain_compute_location_on_hand("p1", "a", kStockUnreadable) == 0; }},
            {"domain_compute_on_hand_by_product",
             [] { return domain_compute_on_hand_by_product(kStockUnreadable).empty(); }},
            {"domain_compute_on_hand_by_product_location",
             [] { return domain_compute_on_hand_by_product_location(kStockUnreadable).empty(); }},
            {"domain_compute_product_on_hand",
             [] { return domain_compute_product_on_hand("p1", kStockUnreadable) == 0; }},
            {"domain_compute_sublocation_on_hand",
             [] { return domain_compute_sublocation_on_hand("p1", "a", std::nullopt, kStockUnreadable) == 0; }},
            {"domain_is_countable_product",
             [] {
                 return !domain_is_countable_product({"", "", "", kStockNaN, kStockNaN, "", false});
             }},
            {"domain_low_stock_products", [] { return domain_low_stock_products({}).empty(); }},
            {"domain_on_hand_by_product_location_key",
             [] { return domain_on_hand_by_product_location_key("", "") == "\x1f"; }},
            {"domain_plan_stock_transfer",
             [] {
                 const auto plan =
                     domain_plan_stock_transfer(kStockNaN, "", "", "", kStockNaN, "", "", kStockNaN, std::nullopt);
                 return plan.movements.empty() && plan.refused == "Select a product, source, and destination.";
             }},
            {"domain_should_notify_low_stock", [] { return domain_should_notify_low_stock(std::nullopt, ""); }},
            {"domain_stock_availability",
             [] {
                 return domain_stock_availability(kStockNaN, kStockNaN) == DomainStockAvailability{0, 0};
             }},
            {"domain_stock_count_adjustments", [] { return domain_stock_count_adjustments({}).empty(); }},
        };
    }};

// --- on-hand sums ---------------------------------------------------------------

TEST(StockOperationsTest, OnHandSumsReadEachQuantityLeniently) {
    const struct {
        const char* quantity_json;
        double counted;
    } cases[] = {{"12", 12},  {"\"5\"", 5}, {"\"12.5\"", 12.5}, {"\"abc\"", 0}, {"null", 0},
                 {"\"\"", 0}, {"-3", -3},   {"true", 0},        {"[4]", 0},     {"\"1,500\"", 1500}};
    for (const auto& c : cases)
        EXPECT_EQ(domain_compute_product_on_hand("p1", {stock_moved("p1", "a", c.quantity_json)}), c.counted)
            << c.quantity_json;
}

TEST(StockOperationsTest, OnHandSumsByProductLocationAndBin) {
    const std::vector<DomainOnHandMovement> movements{
        stock_moved("p1", "main", "4"), stock_moved("p2", "main", "7"), stock_moved("p1", "back", "2", "bin-1"),
        stock_moved("p1", "main", "1", "bin-1"), stock_moved("P1", "main", "100")};
    EXPECT_EQ(domain_compute_product_on_hand("p1", movements), 7);
    EXPECT_EQ(domain_compute_location_on_hand("p1", "main", movements), 5);
    EXPECT_EQ(domain_compute_sublocation_on_hand("p1", "main", std::nullopt, movements), 4) << "only outside bins";
    EXPECT_EQ(domain_compute_sublocation_on_hand("p1", "main", "bin-1", movements), 1);
    EXPECT_EQ(domain_compute_product_on_hand("p1", {}), 0);
    EXPECT_EQ(domain_compute_on_hand_by_product(movements),
              (std::vector<DomainOnHandTotal>{{"p1", 7}, {"p2", 7}, {"P1", 100}}));
    const auto key = [](const std::string& product, const std::string& location) {
        return product + '\x1f' + location;
    };
    EXPECT_EQ(domain_compute_on_hand_by_product_location(movements),
              (std::vector<DomainOnHandTotal>{
                  {key("p1", "main"), 5}, {key("p2", "main"), 7}, {key("p1", "back"), 2}, {key("P1", "main"), 100}}));
    EXPECT_EQ(domain_on_hand_by_product_location_key("p1", "main"), key("p1", "main"));
}

TEST(StockOperationsTest, AQuantityThatIsNotJsonFailsTheWholeCallWithTheReadersMessage) {
    EXPECT_THAT(failure_of([] { domain_compute_product_on_hand("p1", kStockUnreadable); }),
                StartsWith("parse error at line 1, column 3: "));
    EXPECT_EQ(failure_of([] { domain_compute_on_hand_by_product({stock_moved("p1", "a", "-1e999")}); }),
              "number overflow parsing '-1e999'");
    // Read before anything is summed: a bad quantity anywhere fails every sum.
    EXPECT_THAT(failure_of([] { domain_compute_location_on_hand("p1", "z", {stock_moved("p9", "a", "{")}); }),
                StartsWith("parse error"));
    EXPECT_THAT(failure_of([] { domain_build_stock_count_rows({}, "", {}, {stock_moved("p9", "a", "")}); }),
                StartsWith("parse error"));
}

// --- stock counts -------------------------------------------------------------------

const std::vector<DomainInventoryProduct> kStockCountProducts{
    {"p1", "S1", "Milk", 10, 2, "stock", true},       {"p2", "S2", "Eggs", 4, 0.5, "stock", true},
    {"svc", "S3", "Delivery", 0, 0, "service", true}, {"box", "S5", "Box", 0, 0, "non_stocked", true},
    {"old", "S4", "Old", 3, 1, "stock", false},
};

TEST(StockOperationsTest, StockCountRowsAndAdjustments) {
    const auto rows = domain_build_stock_count_rows({{"p1", "7"}}, "", kStockCountProducts, {});
    const std::vector<DomainStockCountRow> expected{{"p1", "S1", "Milk", 10, 7, -3, 2, -6},
                                                    {"p2", "S2", "Eggs", 4, 4, 0, 0.5, 0}};
    EXPECT_EQ(rows, expected) << "without a location the stored on-hand is expected";
    EXPECT_EQ(domain_stock_count_adjustments(rows), std::vector<DomainStockCountRow>{expected[0]});
    EXPECT_TRUE(domain_stock_count_adjustments({}).empty());

    DomainStockCountRow unreadable = expected[1];
    unreadable.variance = kStockNaN;
    EXPECT_EQ(domain_stock_count_adjustments({unreadable}).size(), 1u) << "a variance that is not a number stays";

    EXPECT_TRUE(domain_is_countable_product(kStockCountProducts[0]));
    EXPECT_FALSE(domain_is_countable_product(kStockCountProducts[3]));
    EXPECT_FALSE(domain_is_countable_product(kStockCountProducts[4]));
}

TEST(StockOperationsTest, TypedCountsReadLenientlyAndNeverBelowZero) {
    const struct {
        const char* typed;
        double counted;
    } cases[] = {{"", 0}, {"-3", 0}, {"3 apples", 3}, {"1,5", 15}, {"1..5", 0}, {" 12.5 ", 12.5}};
    for (const auto& c : cases) {
        const auto rows =
            domain_build_stock_count_rows({{"p1", c.typed}}, "main", kStockCountProducts,
                                          {stock_moved("p1", "main", "12"), stock_moved("p1", "back", "5")});
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].expected, 12) << "at a location the ledger there is expected";
        EXPECT_EQ(rows[0].counted, c.counted) << c.typed;
        EXPECT_EQ(rows[0].variance, c.counted - 12) << c.typed;
        EXPECT_EQ(rows[1].expected, 0);
        EXPECT_EQ(rows[1].counted, 0) << "an uncounted product counts what is expected";
    }
}

TEST(StockOperationsTest, StockCountRowsAlsoRunOnTheWorkerPool) {
    const std::map<std::string, std::string> counted{{"p1", "7"}};
    EXPECT_EQ(stock_count_rows_on_worker(counted, "", kStockCountProducts, {}),
              domain_build_stock_count_rows(counted, "", kStockCountProducts, {}));
    EXPECT_THAT(failure_of([&] { stock_count_rows_on_worker(counted, "", kStockCountProducts, kStockUnreadable); }),
                StartsWith("parse error at line 1, column 3: "));
}

// --- transfers, stock_low stock and availability -------------------------------------------

TEST(StockOperationsTest, TransferPlansTwoMovementsOrOneRefusal) {
    EXPECT_EQ(domain_plan_stock_transfer(10, "a", "Shop", "p1", -5, "b", "Store", 2.5, "  restock "),
              (DomainStockTransferPlan{{{"p1", "a", -5, "transfer", "restock \u00b7 to Store", 2.5},
                                        {"p1", "b", 5, "transfer", "restock \u00b7 from Shop", 2.5}},
                                       std::nullopt}));
    const struct {
        double available, quantity;
        const char *from, *to, *product;
        const char* sentence;
    } refusals[] = {
        {3, 5, "a", "b", "p1", "Only 3 available at Shop."},
        {4.5, 5, "a", "b", "p1", "Only 4.5 available at Shop."},
        {10, kStockNaN, "a", "b", "p1", "Enter a transfer quantity."},
        {10, kStockInf, "a", "b", "p1", "Enter a transfer quantity."},
        {10, 0, "a", "b", "p1", "Enter a transfer quantity."},
        {10, 1, "a", "a", "p1", "Source and destination must be different."},
        {10, 1, "a", "b", "", "Select a product, source, and destination."},
        {10, 1, "", "b", "p1", "Select a product, source, and destination."},
    };
    for (const auto& r : refusals)
        EXPECT_EQ(domain_plan_stock_transfer(r.available, r.from, "Shop", r.product, r.quantity, r.to, "Store", 1,
                                             std::nullopt),
                  (DomainStockTransferPlan{{}, r.sentence}));
    const auto plain = domain_plan_stock_transfer(9, "a", "Shop", "p1", 1, "b", "Store", kStockInf, "  ");
    ASSERT_EQ(plain.movements.size(), 2u);
    EXPECT_EQ(plain.movements[0].note, "Transfer to Store");
    EXPECT_EQ(plain.movements[1].note, "Transfer from Shop");
    EXPECT_EQ(plain.movements[0].unit_cost, 0) << "a cost that is not finite counts 0";
}

DomainLowStockProduct stock_low(const std::string& id, const std::string& name, double on_hand, double reorder_point) {
    return {id, "SKU-" + id, name, true, "stock", on_hand, reorder_point, std::nullopt, std::nullopt};
}

TEST(StockOperationsTest, LowStockProductsAndTheirAlert) {
    auto untracked = stock_low("f", "Rice", 1, 5);
    untracked.tracks_stock = false;
    auto deleted = stock_low("g", "Gone", 1, 5);
    deleted.deleted_at = "2026-01-01";
    auto kept = stock_low("h", "Kept", 1, 5);
    kept.deleted_at = "";
    kept.tracks_stock = true;
    auto service = stock_low("s", "Fix", 0, 5);
    service.product_type = "service";
    auto inactive = stock_low("i", "Idle", 0, 5);
    inactive.is_active = false;
    const std::vector<DomainLowStockProduct> products{stock_low("a", "Milk", 1, 5),
                                                      stock_low("b", "Eggs", 0, 5),
                                                      stock_low("c", "", 4.9, 5),
                                                      stock_low("d", "Salt", 5, 5),
                                                      stock_low("e", "Tea", -2, 0),
                                                      untracked,
                                                      deleted,
                                                      kept,
                                                      service,
                                                      inactive};
    const auto found = domain_low_stock_products(products);
    std::vector<std::string> ids;
    for (const auto& p : found) ids.push_back(p.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"b", "a", "h", "c"})) << "least on hand first, ties in input order";
    EXPECT_EQ(found[2], kept) << "records come back whole";

    EXPECT_EQ(domain_build_low_stock_alert(products), (DomainLowStockAlert{found, 4, "Eggs, Milk, Kept +1 more"}));
    EXPECT_EQ(domain_build_low_stock_alert(
                  {stock_low("a", "Milk", 1, 5), stock_low("c", "", 2, 5), stock_low("x", "Oil", 3, 5)})
                  ->message,
              "Milk, SKU-c, Oil")
        << "an empty name shows the SKU, and three make no \" more\"";
    EXPECT_EQ(domain_build_low_stock_alert({stock_low("d", "Salt", 5, 5)}), std::nullopt);

    EXPECT_TRUE(domain_should_notify_low_stock(std::nullopt, "Milk"));
    EXPECT_TRUE(domain_should_notify_low_stock("Milk", "Milk, Eggs"));
    EXPECT_FALSE(domain_should_notify_low_stock("Milk", "Milk"));
}

TEST(StockOperationsTest, AvailabilitySplitsOnHandIntoAvailableAndShort) {
    const struct {
        double on_hand, reserved;
        DomainStockAvailability expected;
    } cases[] = {
        {10, 3, {7, 0}}, {-2, 3, {0, 3}},        {2, 5, {0, 3}},
        {4, -1, {4, 0}}, {5, kStockNaN, {5, 0}}, {kStockNaN, 2, {0, 2}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_stock_availability(c.on_hand, c.reserved), c.expected) << c.on_hand << " " << c.reserved;
}

}  // namespace
