// write_movements() writes many movements with one save; what it leaves
// (rows, costs, cost lots, entries) must be what write_movement() leaves
// one row at a time.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "operation_receipts/stock_operation_rows.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/stock/kept_ledgers.hpp"
#include "support/sql_trace.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

StockMoment batch_moment() {
    StockMoment moment;
    moment.now = "2026-03-02T09:30:00.000+00:00";
    moment.date = "2026-03-02";
    moment.prefix = "M";
    moment.actor_id = "u-1";
    moment.actor_name = "User u-1";
    return moment;
}

json batch_row(const std::string& id, const std::string& product_id, double qty, const std::string& number) {
    json row = {{"id", id},
                {"product_id", product_id},
                {"product", product_id == "p-1" ? "Widget" : "Gadget"},
                {"type", "count_adjustment"},
                {"reason_code", "count"},
                {"qty", qty},
                {"location_id", "loc-1"},
                {"location", "Main"},
                {"unit_cost", 2.5},
                {"note", "Stock count Main"}};
    if (!number.empty()) row["number"] = number;
    return row;
}

// Every live movement as read back, in rowid order.
std::vector<json> movements_of(Store& store) { return store.entity(kMovementsTable).all(); }

struct BatchRun {
    json entries;
    std::vector<json> rows;
    std::vector<std::string> statements;
};

BatchRun run_on_fresh_store(const std::function<void(Store&)>& seed, const std::vector<json>& rows, bool batched,
                            const std::string& actor_id = "u-1") {
    auto store = Store::open_memory(kCompany);
    seed_stock_business(*store);
    seed(*store);
    BatchRun run;
    run.entries = json::array();
    orvik_store::test_support::SqlTrace trace(store->connection().handle());
    store->transaction([&](Store& s) {
        if (batched) {
            run.entries = write_movements(s, batch_moment(), actor_id, rows, "loc-1");
        } else {
            for (const auto& row : rows)
                run.entries.push_back(write_movement(s, batch_moment(), actor_id, row, "loc-1"));
        }
    });
    run.statements = trace.statements();
    run.rows = movements_of(*store);
    return run;
}

bool ran_probe(const BatchRun& run) {
    for (const auto& statement : run.statements)
        if (statement.rfind("UPDATE \"stock_movements\" SET", 0) == 0) return true;
    return false;
}

TEST(StockFrameBatchTest, WriteMovementsLeavesWhatWriteMovementLeaves) {
    auto with_stock = [](Store& store) {
        stock_in(store, "in-1", "p-1", "loc-1", 4, 2.0);
        stock_in(store, "in-2", "p-1", "loc-1", 6, 3.0);
        stock_in(store, "in-3", "p-2", "loc-1", 5, 4.0);
    };
    auto with_stored_id = [&](Store& store) {
        with_stock(store);
        json stored = movement("c-2", "count_adjustment", -1, "p-2");
        stored["reason_code"] = "count";
        store.entity(kMovementsTable).save(stored);
    };
    const struct {
        const char* label;
        std::function<void(Store&)> seed;
        std::vector<json> rows;
        const char* actor;
        bool one_save;  // the batch took the one-save road (no UPDATE probe)
    } cases[] = {
        {"one row per product",
         with_stock,
         {batch_row("c-1", "p-1", -3, "M-1"), batch_row("c-2", "p-2", -2, "M-2")},
         "u-1",
         true},
        {"a product twice: the second row costs after the first",
         with_stock,
         {batch_row("c-1", "p-1", -5, "M-1"), batch_row("c-2", "p-2", 1, "M-2"), batch_row("c-3", "p-1", -4, "M-3")},
         "u-1",
         true},
        {"out of stock: costed at the product's cost",
         [](Store&) {},
         {batch_row("c-1", "p-1", -2, "M-1")},
         "u-1",
         true},
        {"an id already stored",
         with_stored_id,
         {batch_row("c-1", "p-1", -1, "M-1"), batch_row("c-2", "p-2", -2, "M-2")},
         "u-1",
         false},
        {"a row without its number",
         with_stock,
         {batch_row("c-1", "p-1", -1, "M-1"), batch_row("c-2", "p-2", -2, "")},
         "u-1",
         false},
        {"another actor than the moment's", with_stock, {batch_row("c-1", "p-1", -1, "M-1")}, "u-off", false},
    };
    for (const auto& c : cases) {
        const auto one_by_one = run_on_fresh_store(c.seed, c.rows, false, c.actor);
        const auto batched = run_on_fresh_store(c.seed, c.rows, true, c.actor);
        EXPECT_EQ(batched.entries, one_by_one.entries) << c.label;
        EXPECT_EQ(batched.rows, one_by_one.rows) << c.label;
        EXPECT_EQ(ran_probe(batched), !c.one_save) << c.label;
        ASSERT_EQ(batched.entries.size(), c.rows.size()) << c.label;
        for (std::size_t i = 0; i < c.rows.size(); ++i)
            EXPECT_EQ(batched.entries[i]["row"]["id"], c.rows[i]["id"]) << c.label << ": entries in the rows' order";
    }
}

TEST(StockFrameBatchTest, OneSaveChecksTheConnectionOnceAndReadsNoStoredCopies) {
    auto with_stock = [](Store& store) {
        stock_in(store, "in-1", "p-1", "loc-1", 4, 2.0);
        stock_in(store, "in-3", "p-2", "loc-1", 5, 4.0);
    };
    const std::vector<json> rows = {batch_row("c-1", "p-1", -1, "M-1"), batch_row("c-2", "p-2", -2, "M-2"),
                                    batch_row("c-3", "p-1", -1, "M-3")};
    auto count = [](const BatchRun& run, const std::string& prefix) {
        return std::count_if(run.statements.begin(), run.statements.end(),
                             [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
    };
    const auto one_by_one = run_on_fresh_store(with_stock, rows, false);
    const auto batched = run_on_fresh_store(with_stock, rows, true);
    // The costing settings and the kept ledgers each check it once per costing, not per row.
    EXPECT_EQ(count(one_by_one, "PRAGMA data_version"), 6);
    EXPECT_EQ(count(batched, "PRAGMA data_version"), 2);
    // Each row is read back once for its entry; no other read of a stored movement by id.
    EXPECT_EQ(count(batched, "SELECT * FROM \"stock_movements\" WHERE \"id\" = ?1"), 3);
    EXPECT_GT(count(one_by_one, "SELECT * FROM \"stock_movements\" WHERE \"id\" = ?1"), 3);
}

TEST(StockFrameBatchTest, CostsFollowTheLotsOfEarlierRowsOfTheSameBatch) {
    // FIFO lots 4 @ 2.0 then 6 @ 3.0: the first row takes 4 @ 2 and 1 @ 3,
    // the second row of the product finds only the 3.0 lot left.
    auto store = Store::open_memory(kCompany);
    seed_stock_business(*store);
    stock_in(*store, "in-1", "p-1", "loc-1", 4, 2.0);
    stock_in(*store, "in-2", "p-1", "loc-1", 6, 3.0);
    const json entries = store->transaction([&](Store& s) {
        return write_movements(s, batch_moment(), "u-1",
                               {batch_row("c-1", "p-1", -5, "M-1"), batch_row("c-2", "p-1", -2, "M-2")}, "loc-1");
    });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_DOUBLE_EQ(entries[0]["row"]["unit_cost"].get<double>(), 2.2);
    EXPECT_DOUBLE_EQ(entries[1]["row"]["unit_cost"].get<double>(), 3.0);
    EXPECT_EQ(entries[0]["row"]["recorded_by_user_id"], "u-1");
    EXPECT_EQ(entries[0]["row"]["recorded_by"], "User u-1");
    EXPECT_EQ(entries[1]["row"]["created_at"], batch_moment().now);
}

}  // namespace
