// Restatement of every stored cost, and the reads of the costing step.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_store/store/error.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
namespace stock = orvik_store::stock;
namespace test_support = orvik_store::test_support;

using test_support::dated_movement;

// The three cost columns and the bookkeeping the restatement must leave.
json cost_columns(Store& store) {
    json columns = json::object();
    for (const auto& row : store.entity("stock_movements").all())
        columns[row["id"].get<std::string>()] = {row["unit_cost"], row["cost_lots"], row["cost_status"], row["version"],
                                                 row["updated_at"]};
    return columns;
}

class StockRestatementTest : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        store = Store::open_memory(test_support::kCompany);
        store->entity("company_settings").save(test_support::settings_row("settings-1", "desktop", GetParam()));
    }
    void save(const json& row) { store->entity("stock_movements").save(row); }
    // In date order: costing movement by movement already gives the restated
    // costs. Every cost here is exact to 4 decimals, as the comparison of the
    // restatement is made before storage rounding.
    void save_in_order() {
        save(dated_movement("r1", "receipt", 10, 2, "2025-01-01"));
        save(dated_movement("r2", "receipt", 10, 5, "2025-01-02"));
        save(dated_movement("r3", "receipt", 5, 6, "2025-01-02", "loc-b"));
        save(dated_movement("s1", "sale", -12, 0, "2025-01-03"));
        save(dated_movement("s2", "sale", -2, 0, "2025-01-03", "loc-b"));
        save(dated_movement("s3", "sale", -2, 0, "2025-01-04", "loc-b"));
        auto landed = dated_movement("l1", "landed_cost", 0, 0.5, "2025-01-05");
        landed["related_document_line_id"] = "r2";
        save(landed);
    }
    std::uint64_t announced() { return store->generation("stock_movements"); }

    std::unique_ptr<Store> store;
};

TEST_P(StockRestatementTest, AnEmptyWorkspaceRestatesNothing) {
    const auto before = announced();
    EXPECT_EQ(stock::restate_all(*store), 0);
    EXPECT_EQ(announced(), before);
}

TEST_P(StockRestatementTest, CostsWrittenInDateOrderAreAlreadyRestated) {
    save_in_order();
    const auto columns = cost_columns(*store);
    const auto before = announced();
    EXPECT_EQ(stock::restate_all(*store), 0);
    EXPECT_EQ(cost_columns(*store), columns);
    EXPECT_EQ(announced(), before) << "nothing changed, nothing announced";
}

TEST_P(StockRestatementTest, LostCostsComeBackAsTheStepWroteThem) {
    save_in_order();
    const auto columns = cost_columns(*store);
    // A landed cost's unit cost is its input, not a result: only its lots go.
    store->connection().exec(
        "UPDATE stock_movements SET cost_lots = NULL, cost_status = 'estimated' WHERE type IN ('sale', 'landed_cost');"
        "UPDATE stock_movements SET unit_cost = 0 WHERE type = 'sale'");
    const auto before = announced();
    EXPECT_EQ(stock::restate_all(*store), 4);
    EXPECT_EQ(cost_columns(*store), columns) << "same costs, versions and stamps as the step gave";
    EXPECT_EQ(announced(), before + 1);
    EXPECT_EQ(stock::restate_all(*store), 0) << "a second run finds nothing to do";
}

INSTANTIATE_TEST_SUITE_P(BothMethods, StockRestatementTest,
                         ::testing::Values(R"({"inventory":{"costing":{"periods":[]}}})",
                                           R"({"inventory":{"costing":{"periods":[{"method":"average"}]}}})"),
                         [](const auto& info) {
                             return std::string(info.param).find("average") == std::string::npos ? "no_periods"
                                                                                                 : "average_period";
                         });

class StockRestatementOrderTest : public ::testing::Test {
  protected:
    void SetUp() override { store = Store::open_memory(test_support::kCompany); }
    void save(const json& row) { store->entity("stock_movements").save(row); }
    json stored(const std::string& id) { return store->entity("stock_movements").by_id(id).value(); }
    std::unique_ptr<Store> store;
};

TEST_F(StockRestatementOrderTest, ABackdatedReceiptTakesItsPlaceInDateOrder) {
    save(dated_movement("r1", "receipt", 3, 6, "2025-01-01"));
    save(dated_movement("s1", "sale", -10, 0, "2025-01-05"));
    save(dated_movement("r2", "receipt", 10, 8, "2025-01-04"));
    // Costed as entered, the sale was short and then corrected.
    EXPECT_EQ(stored("s1")["cost_status"], "corrected");
    const auto version = stored("s1")["version"];

    EXPECT_EQ(stock::restate_all(*store), 1);
    const auto sale = stored("s1");
    EXPECT_DOUBLE_EQ(sale["unit_cost"].get<double>(), 7.4);  // (3 × 6 + 7 × 8) / 10
    EXPECT_TRUE(sale["cost_status"].is_null()) << "in date order the sale was never short";
    EXPECT_EQ(sale["version"], version) << "the restatement writes the cost columns alone";
}

TEST_F(StockRestatementOrderTest, InsideAnOuterTransactionTheChangeIsAnnouncedWithItsCommit) {
    save(dated_movement("s1", "sale", -10, 0, "2025-01-05"));
    save(dated_movement("r1", "receipt", 10, 8, "2025-01-04"));
    const auto before = store->generation("stock_movements");
    store->transaction([&](Store& s) {
        EXPECT_EQ(stock::restate_all(s), 1);
        EXPECT_EQ(s.generation("stock_movements"), before);
    });
    EXPECT_EQ(store->generation("stock_movements"), before + 1);
}

TEST_F(StockRestatementOrderTest, MovementsAreReadOnlyLiveAndOfTheCompany) {
    save(dated_movement("r1", "receipt", 3, 6, "2025-01-01"));
    auto deleted = dated_movement("r2", "receipt", 3, 6, "2025-01-01");
    deleted["deleted_at"] = test_support::kStamp;
    save(deleted);
    auto foreign = dated_movement("r3", "receipt", 3, 6, "2025-01-01");
    foreign["company_id"] = "co-2";
    save(foreign);
    auto odd = dated_movement("r4", "receipt", 2, 1, "2025-01-02T10:00:00.000Z", "loc-b");
    odd["related_document_line_id"] = "";
    save(odd);

    const auto all = stock::all_movements(*store);
    ASSERT_EQ(all.size(), 2u);
    const auto ours = stock::product_movements(*store, "p-1");
    ASSERT_EQ(ours.size(), 2u);
    EXPECT_TRUE(stock::product_movements(*store, "p-2").empty());
    const auto& read = ours[0].id == "r4" ? ours[0] : ours[1];
    EXPECT_EQ(read.day, "2025-01-02");
    EXPECT_EQ(read.location_id, "loc-b");
    EXPECT_DOUBLE_EQ(read.qty, 2);
    EXPECT_FALSE(read.related_document_line_id) << "an empty text is no reference";
    EXPECT_FALSE(read.deleted);

    EXPECT_DOUBLE_EQ(stock::product_cost(*store, "p-1"), 0);
    auto product = test_support::product("p-1");
    product["unit_cost"] = 3;
    store->entity("products").save(product);
    EXPECT_DOUBLE_EQ(stock::product_cost(*store, "p-1"), 3);
}

TEST(StockCostingSettings, TheFirstLiveDesktopRowDecides) {
    auto store = Store::open_memory(test_support::kCompany);
    EXPECT_EQ(stock::costing_settings(*store).method_on("2025-01-01"), orvik_core::stock::Method::Fifo);
    const char* average = R"({"costing":{"periods":[{"method":"average"}]}})";
    auto settings = store->entity("company_settings");
    settings.save(test_support::settings_row("other", "mobile", average));
    EXPECT_EQ(stock::costing_settings(*store).method_on("2025-01-01"), orvik_core::stock::Method::Fifo);
    settings.save(test_support::settings_row("broken", "desktop", "{not json"));
    settings.save(test_support::settings_row("later", "desktop", average));
    EXPECT_EQ(stock::costing_settings(*store).method_on("2025-01-01"), orvik_core::stock::Method::Fifo)
        << "the earlier desktop row wins even when its payload does not read";
    auto gone = test_support::settings_row("broken", "desktop", "{not json");
    gone["deleted_at"] = test_support::kStamp;
    settings.save(gone);
    EXPECT_EQ(stock::costing_settings(*store).method_on("2025-01-01"), orvik_core::stock::Method::Average);
}

}  // namespace
