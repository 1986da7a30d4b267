// The costing step on the write road of stock movements: costs written into
// the stored rows, corrections of earlier movements, replicated rows, and
// work-order production.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"
#include "support/sql_trace.hpp"
#include "support/costing_rows.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
namespace stock = orvik_store::stock;
namespace test_support = orvik_store::test_support;

constexpr const char* kAverage = R"({"inventory":{"costing":{"periods":[{"method":"average"}]}}})";

using test_support::dated_movement;

struct Costs {
    double unit_cost;
    std::optional<std::string> lots;
    std::optional<std::string> status;
};

class StockCostingTest : public ::testing::Test {
  protected:
    void SetUp() override { store = Store::open_memory(test_support::kCompany); }

    void use_settings(const std::string& payload) {
        store->entity("company_settings").save(test_support::settings_row("settings-1", "desktop", payload));
    }
    void save(const json& row) { store->entity("stock_movements").save(row); }
    void save_all(const std::vector<json>& rows) { store->entity("stock_movements").save_all(rows); }
    json stored(const std::string& id) { return store->entity("stock_movements").by_id(id).value(); }

    void expect_costs(const std::string& id, const Costs& expected) {
        const auto row = stored(id);
        EXPECT_DOUBLE_EQ(row["unit_cost"].get<double>(), expected.unit_cost) << id;
        if (expected.lots)
            EXPECT_EQ(row["cost_lots"], *expected.lots) << id;
        else
            EXPECT_TRUE(row["cost_lots"].is_null()) << id << ": " << row["cost_lots"];
        if (expected.status)
            EXPECT_EQ(row["cost_status"], *expected.status) << id;
        else
            EXPECT_TRUE(row["cost_status"].is_null()) << id << ": " << row["cost_status"];
    }

    // Receipts at two locations, then sales, saved one movement at a time.
    void save_two_locations() {
        save(dated_movement("r1", "receipt", 10, 2, "2025-01-01"));
        save(dated_movement("r2", "receipt", 10, 4, "2025-01-02"));
        save(dated_movement("r3", "receipt", 5, 6, "2025-01-02", "loc-b"));
        save(dated_movement("s1", "sale", -12, 0, "2025-01-03"));
        save(dated_movement("s2", "sale", -2, 0, "2025-01-03", "loc-b"));
    }
    // A sale that finds too little stock, and the receipt, dated before the
    // sale but entered after it, that settles the shortfall.
    void save_backdated_receipt() {
        save(dated_movement("s3", "sale", -20, 0, "2025-01-05", "loc-b"));
        save(dated_movement("r4", "receipt", 20, 8, "2025-01-04", "loc-b"));
    }

    std::unique_ptr<Store> store;
};

// Draw texts as the step stores them.
std::string draw(const char* lot, const char* date, const char* qty, const char* cost) {
    return std::string(R"({"lot":")") + lot + R"(","origin":")" + lot + R"(","date":")" + date + R"(","qty":)" + qty +
           R"(,"cost":)" + cost + "}";
}

TEST_F(StockCostingTest, FifoCostsEachLocationFromItsOwnLotsAndSettlesABackdatedReceipt) {
    save_two_locations();
    const std::string s1_lots =
        "[" + draw("r1", "2025-01-01", "10.0", "2.0") + "," + draw("r2", "2025-01-02", "2.0", "4.0") + "]";
    const std::string s2_lots = "[" + draw("r3", "2025-01-02", "2.0", "6.0") + "]";
    expect_costs("r1", {2, std::nullopt, std::nullopt});
    expect_costs("r3", {6, std::nullopt, std::nullopt});
    expect_costs("s1", {2.3333, s1_lots, std::nullopt});  // 28 / 12, stored to 4 decimals
    expect_costs("s2", {6, s2_lots, std::nullopt});

    save(dated_movement("s3", "sale", -20, 0, "2025-01-05", "loc-b"));
    // Three left at loc-b; the other 17 wait at the newest known cost there.
    expect_costs("s3", {6,
                        "[" + draw("r3", "2025-01-02", "3.0", "6.0") +
                            R"(,{"lot":null,"date":null,"qty":17.0,"cost":6.0,"estimated":true}])",
                        "estimated"});
    EXPECT_EQ(stored("s3")["version"], 1);

    save(dated_movement("r4", "receipt", 20, 8, "2025-01-04", "loc-b"));
    expect_costs("r4", {8, std::nullopt, std::nullopt});
    expect_costs(
        "s3", {7.7, "[" + draw("r3", "2025-01-02", "3.0", "6.0") + "," + draw("r4", "2025-01-04", "17.0", "8.0") + "]",
               "corrected"});
    const auto corrected = stored("s3");
    EXPECT_EQ(corrected["version"], 2);
    EXPECT_NE(corrected["updated_at"], test_support::kStamp);
    // Costing never touches the other location's history.
    expect_costs("s1", {2.3333, s1_lots, std::nullopt});
}

TEST_F(StockCostingTest, MovingAverageFollowsTheCompanySetting) {
    use_settings(kAverage);
    save_two_locations();
    // One average for the product over both locations: 10 @ 2, 10 @ 4, 5 @ 6 is 3.6.
    for (const char* receipt : {"r1", "r2", "r3"}) EXPECT_TRUE(stored(receipt)["cost_lots"].is_null()) << receipt;
    expect_costs("s1", {3.6, R"([{"lot":null,"date":null,"qty":12.0,"cost":3.6}])", std::nullopt});
    expect_costs("s2", {3.6, R"([{"lot":null,"date":null,"qty":2.0,"cost":3.6}])", std::nullopt});

    save_backdated_receipt();
    // 11 came from stock at 3.6; the 9 short were settled by the receipt at 8.
    expect_costs("s3", {5.58,
                        R"([{"lot":null,"date":null,"qty":11.0,"cost":3.6},)"
                        R"({"lot":null,"date":"2025-01-04","qty":9.0,"cost":8.0}])",
                        "corrected"});
    EXPECT_EQ(stored("s3")["version"], 2);
}

TEST_F(StockCostingTest, RowsOfOneSaveCountBeforeTheyAreStored) {
    // The sale comes first and finds nothing; the receipt behind it corrects it.
    const std::vector<json> rows = {dated_movement("s1", "sale", -3, 0, "2025-01-02"),
                                    dated_movement("r1", "receipt", 10, 4, "2025-01-01")};
    const auto prepared = stock::prepare(*store, rows);
    ASSERT_EQ(prepared.size(), 2u);
    EXPECT_EQ(prepared[0]["id"], "r1");
    EXPECT_EQ(prepared[1]["id"], "s1") << "a corrected row follows the row that corrected it";
    EXPECT_EQ(test_support::count_rows(*store, "stock_movements"), 0) << "the step writes nothing";

    save_all(rows);
    expect_costs("s1", {4, "[" + draw("r1", "2025-01-01", "3.0", "4.0") + "]", "corrected"});
    EXPECT_EQ(stored("s1")["version"], 1) << "a row of the same save is not versioned";

    // A receipt and a sale saved together: the sale draws from the receipt.
    save_all({dated_movement("r2", "receipt", 5, 7, "2025-01-03", "loc-b"),
              dated_movement("s2", "sale", -2, 0, "2025-01-03", "loc-b")});
    expect_costs("s2", {7, "[" + draw("r2", "2025-01-03", "2.0", "7.0") + "]", std::nullopt});
}

TEST_F(StockCostingTest, AStoredMovementCorrectedTwiceInOneSaveIsVersionedOnce) {
    save(dated_movement("s1", "sale", -3, 0, "2025-01-01"));
    save_all(
        {dated_movement("r1", "receipt", 1, 2, "2025-01-02"), dated_movement("r2", "receipt", 5, 3, "2025-01-03")});
    expect_costs(
        "s1",
        {2.6667, "[" + draw("r1", "2025-01-02", "1.0", "2.0") + "," + draw("r2", "2025-01-03", "2.0", "3.0") + "]",
         "corrected"});
    EXPECT_EQ(stored("s1")["version"], 2);
}

TEST_F(StockCostingTest, RowsTheStepDoesNotCostAreWrittenAsSent) {
    save(dated_movement("r1", "receipt", 10, 2, "2025-01-01"));
    auto edited = stored("r1");
    edited["qty"] = 4;
    edited["unit_cost"] = 9.5;
    edited["cost_lots"] = "kept";
    auto tombstone = dated_movement("s1", "sale", -1, 3, "2025-01-02");
    tombstone["deleted_at"] = test_support::kStamp;
    auto no_product = dated_movement("s2", "sale", -1, 3, "2025-01-02");
    no_product["product_id"] = "";
    auto no_id = dated_movement("s3", "sale", -1, 3, "2025-01-02");
    no_id.erase("id");
    auto numeric_product = dated_movement("s4", "sale", -1, 3, "2025-01-02");
    numeric_product["product_id"] = 7;
    auto unreadable_qty = dated_movement("s6", "sale", 0, 3, "2025-01-02");
    unreadable_qty["qty"] = "none";
    const json cases[] = {edited,        tombstone,       no_product,
                          no_id,         numeric_product, dated_movement("s5", "sale", 0, 3, "2025-01-02"),
                          unreadable_qty};
    for (const auto& row : cases) {
        const auto prepared = stock::prepare(*store, {row});
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(prepared[0], row) << row.dump();
    }
    // Landed costs and cost corrections need no quantity to be costed.
    for (const char* type : {"landed_cost", "cost_correction"}) {
        auto change = dated_movement(std::string("c-") + type, type, 0, 0.5, "2025-01-03");
        change["related_document_line_id"] = "r1";
        const auto prepared = stock::prepare(*store, {change});
        ASSERT_EQ(prepared.size(), 1u);
        EXPECT_EQ(prepared[0]["cost_lots"], "[" + draw("r1", "2025-01-01", "10.0", "0.5") + "]") << type;
    }
    // An empty save reads nothing at all.
    test_support::SqlTrace trace(store->connection().handle());
    EXPECT_TRUE(stock::prepare(*store, {}).empty());
    EXPECT_TRUE(trace.statements().empty());
}

TEST_F(StockCostingTest, ReplicatedRowsKeepTheCostsTheyArriveWith) {
    save(dated_movement("r1", "receipt", 10, 2, "2025-01-01"));
    auto sale = dated_movement("s1", "sale", -4, 9.99, "2025-01-02");
    sale["cost_lots"] = "[]";
    sale["cost_status"] = "estimated";
    auto authored = dated_movement("s0", "sale", -1, 2, "2025-01-01");
    authored["recorded_by_user_id"] = "u-1";
    save(authored);
    auto resent = authored;
    resent["unit_cost"] = 5;
    resent["recorded_by_user_id"] = nullptr;
    store->with_replication([&](Store& s) { s.entity("stock_movements").save_all({sale, resent}); });
    expect_costs("s1", {9.99, "[]", "estimated"});
    const auto kept = stored("s0");
    EXPECT_DOUBLE_EQ(kept["unit_cost"].get<double>(), 5);
    EXPECT_EQ(kept["recorded_by_user_id"], "u-1") << "stored authors are kept while replicating too";

    // Out of replication the same kind of row is costed.
    save(dated_movement("s2", "sale", -1, 9.99, "2025-01-02"));
    expect_costs("s2", {2, "[" + draw("r1", "2025-01-01", "1.0", "2.0") + "]", std::nullopt});
}

TEST_F(StockCostingTest, WorkOrderOutputIsWorthWhatTheOrderConsumed) {
    struct Case {
        const char* name;
        bool consumption_stored;  // saved before the production, else in its save
        bool consumption_first;   // within the production's save
        bool with_consumption;
        double expected;
    };
    const Case cases[] = {
        {"stored consumption", true, true, true, 3.25},  // (2 × 3.5 + 1 × 6) / 4
        {"consumption earlier in the same save", false, true, true, 3.25},
        {"consumption later in the same save", false, false, true, 5},
        {"no consumption", false, true, false, 5},
    };
    for (const auto& c : cases) {
        store = Store::open_memory(test_support::kCompany);
        save_all({dated_movement("c1-in", "receipt", 2, 3.5, "2025-01-01", "loc-a", "c-1"),
                  dated_movement("c2-in", "receipt", 1, 6, "2025-01-01", "loc-a", "c-2")});
        auto consume = [](const char* id, const char* product, double qty) {
            auto row = dated_movement(id, "work_order_consume", qty, 0, "2025-01-02", "loc-a", product);
            row["related_document_id"] = "wo-1";
            return row;
        };
        auto produce = dated_movement("w-out", "work_order_produce", 4, 5, "2025-01-02", "loc-a", "w-1");
        produce["related_document_id"] = "wo-1";
        std::vector<json> consumed;
        if (c.with_consumption) consumed = {consume("c1-out", "c-1", -2), consume("c2-out", "c-2", -1)};
        std::vector<json> rows;
        if (c.consumption_stored) {
            save_all(consumed);
            rows = {produce};
        } else if (c.consumption_first) {
            rows = consumed;
            rows.push_back(produce);
        } else {
            rows = {produce};
            rows.insert(rows.end(), consumed.begin(), consumed.end());
        }
        save_all(rows);
        EXPECT_DOUBLE_EQ(stored("w-out")["unit_cost"].get<double>(), c.expected) << c.name;
    }
}

TEST(StockCostingStorage, UnitCostsAreStoredToFourDecimals) {
    struct Case {
        double value;
        bool exempt;
        double expected;
    };
    const Case cases[] = {
        {1.23455, false, 1.2346},
        {-0.00004, false, 0},
        {2.0 / 3, false, 0.6667},
        {-1.23455, false, -1.2346},
        {0.123456, true, 0.123456},
        {-0.123456, true, -0.1235},
        {0, true, 0},
    };
    for (const auto& c : cases) {
        const auto stored = stock::stored_cost(c.value, c.exempt);
        EXPECT_DOUBLE_EQ(stored.get<double>(), c.expected) << c.value;
        EXPECT_FALSE(std::signbit(stored.get<double>()) && c.expected == 0) << "no negative zero";
    }
    EXPECT_TRUE(stock::stored_cost(INFINITY, false).is_null());
    EXPECT_TRUE(stock::stored_cost(NAN, true).is_null());
}

TEST_F(StockCostingTest, PurchaseUnstockKeepsAPositiveGivenCostUnrounded) {
    save_all(
        {dated_movement("r1", "receipt", 1, 1, "2025-01-01"), dated_movement("r2", "receipt", 2, 2, "2025-01-01")});
    struct Case {
        const char* id;
        const char* type;
        double given;
        double expected;
    };
    const Case cases[] = {
        {"u1", "purchase_unstock", 0.123456, 0.123456},
        {"u2", "purchase_unstock", 0, 1.6667},  // (1 × 1 + 2 × 2) / 3, rounded
        {"u3", "sale", 0.123456, 1.6667},
    };
    for (const auto& c : cases) {
        const auto prepared = stock::prepare(*store, {dated_movement(c.id, c.type, -3, c.given, "2025-01-02")});
        EXPECT_DOUBLE_EQ(prepared.at(0)["unit_cost"].get<double>(), c.expected) << c.id;
    }
}

// Draw texts of a lot made from another delivery's stock (a transfer or a return).
std::string moved_draw(const char* lot, const char* origin, const char* date, const char* qty, const char* cost) {
    return std::string(R"({"lot":")") + lot + R"(","origin":")" + origin + R"(","date":")" + date + R"(","qty":)" +
           qty + R"(,"cost":)" + cost + "}";
}

TEST_F(StockCostingTest, BothHalvesOfATransferInOneSaveCarryTheLotsAcross) {
    save_all(
        {dated_movement("r1", "receipt", 10, 2, "2025-01-01"), dated_movement("r2", "receipt", 10, 4, "2025-01-02")});
    save_all({dated_movement("t-out", "transfer", -12, 0, "2025-01-03"),
              dated_movement("t-in", "transfer", 12, 0, "2025-01-03", "loc-b")});
    const std::string moved =
        "[" + draw("r1", "2025-01-01", "10.0", "2.0") + "," + draw("r2", "2025-01-02", "2.0", "4.0") + "]";
    expect_costs("t-out", {2.3333, moved, std::nullopt});  // 28 / 12
    expect_costs("t-in", {2.3333, moved, std::nullopt});

    // The lots keep their delivery and day at the new location.
    save(dated_movement("s-b", "sale", -11, 0, "2025-01-04", "loc-b"));
    expect_costs("s-b", {2.1818,  // (10 × 2 + 1 × 4) / 11
                         "[" + moved_draw("t-in#1", "r1", "2025-01-01", "10.0", "2.0") + "," +
                             moved_draw("t-in#2", "r2", "2025-01-02", "1.0", "4.0") + "]",
                         std::nullopt});
    save(dated_movement("s-a", "sale", -8, 0, "2025-01-04"));
    expect_costs("s-a", {4, "[" + draw("r2", "2025-01-02", "8.0", "4.0") + "]", std::nullopt});
}

TEST_F(StockCostingTest, ReturnsTakeBackWhatTheSaleDrewLatestFirst) {
    auto sold = [](const char* id, const char* type, double qty, const char* day) {
        auto row = dated_movement(id, type, qty, 0, day);
        row["related_document_id"] = "so-1";
        return row;
    };
    save_all(
        {dated_movement("r1", "receipt", 10, 2, "2025-01-01"), dated_movement("r2", "receipt", 10, 3, "2025-01-02")});
    save(sold("s1", "sale", -12, "2025-01-03"));
    expect_costs(
        "s1",
        {2.1667, "[" + draw("r1", "2025-01-01", "10.0", "2.0") + "," + draw("r2", "2025-01-02", "2.0", "3.0") + "]",
         std::nullopt});
    save(sold("v1", "sales_return", 3, "2025-01-04"));
    expect_costs(
        "v1",
        {2.6667, "[" + draw("r1", "2025-01-01", "1.0", "2.0") + "," + draw("r2", "2025-01-02", "2.0", "3.0") + "]",
         std::nullopt});
    // What the first return took back is not returned twice.
    save(sold("v2", "sales_return", 2, "2025-01-04"));
    expect_costs("v2", {2, "[" + draw("r1", "2025-01-01", "2.0", "2.0") + "]", std::nullopt});
    // Returned stock goes back into its delivery's place in FIFO order.
    save(dated_movement("s2", "sale", -5, 0, "2025-01-05"));
    expect_costs("s2", {2.4,  // (1 × 2 + 2 × 2 + 2 × 3) / 5
                        "[" + moved_draw("v1#1", "r1", "2025-01-01", "1.0", "2.0") + "," +
                            moved_draw("v2#1", "r1", "2025-01-01", "2.0", "2.0") + "," +
                            draw("r2", "2025-01-02", "2.0", "3.0") + "]",
                        std::nullopt});
}

TEST_F(StockCostingTest, AShortSaleIsSettledByReceiptsAtItsOwnLocationOnly) {
    save(dated_movement("r1", "receipt", 5, 10, "2025-01-01"));
    // Nothing at loc-b: the whole sale waits at the newest cost known.
    save(dated_movement("s1", "sale", -3, 0, "2025-01-02", "loc-b"));
    expect_costs("s1", {10, R"([{"lot":null,"date":null,"qty":3.0,"cost":10.0,"estimated":true}])", "estimated"});
    struct Step {
        json receipt;
        Costs sale;
        int version;
    };
    const Step steps[] = {
        // Stock at the other location settles nothing.
        {dated_movement("r2", "receipt", 4, 20, "2025-01-03"),
         {10, R"([{"lot":null,"date":null,"qty":3.0,"cost":10.0,"estimated":true}])", "estimated"},
         1},
        {dated_movement("r3", "receipt", 2, 12, "2025-01-03", "loc-b"),
         {11.3333,  // (1 × 10 + 2 × 12) / 3, one unit still estimated
          R"([{"lot":null,"date":null,"qty":1.0,"cost":10.0,"estimated":true},)" +
              draw("r3", "2025-01-03", "2.0", "12.0") + "]",
          "estimated"},
         2},
        {dated_movement("r4", "receipt", 4, 13, "2025-01-04", "loc-b"),
         {12.3333,  // (2 × 12 + 1 × 13) / 3
          "[" + draw("r3", "2025-01-03", "2.0", "12.0") + "," + draw("r4", "2025-01-04", "1.0", "13.0") + "]",
          "corrected"},
         3},
        // Settled for good: later receipts leave it alone.
        {dated_movement("r5", "receipt", 1, 30, "2025-01-05", "loc-b"),
         {12.3333, "[" + draw("r3", "2025-01-03", "2.0", "12.0") + "," + draw("r4", "2025-01-04", "1.0", "13.0") + "]",
          "corrected"},
         3},
    };
    for (const auto& step : steps) {
        save(step.receipt);
        SCOPED_TRACE(step.receipt["id"].get<std::string>());
        expect_costs("s1", step.sale);
        EXPECT_EQ(stored("s1")["version"], step.version);
    }
}

}  // namespace
