// A stock count of 5,000 lines as the hub executes it (read products and
// movements, plan, check the sheet, then number, author, cost, save and read
// back every movement, and the receipt), against a baseline of raw inserts
// of the same 5,000 movements. Each iteration is rolled back, so every
// iteration counts the same shelf.

#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <vector>

#include "bench_rows.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using nlohmann::json;

constexpr int kCountLines = 5000;

struct RolledBack {};

std::string count_product_id(int n) { return "p-" + std::to_string(100000 + n); }

// A shop of kCountLines products with 10 of each on the shelf of "loc-1".
std::unique_ptr<orvik_store::store::Store> counted_shop() {
    const auto path = orvik_bench::bench_file("stock_count", "shop.db");
    orvik_bench::remove_database(path);
    auto store = orvik_store::store::Store::open(path.string(), orvik_bench::kCompany);
    const std::string stamp = orvik_bench::kStamp;
    store->transaction([&](orvik_store::store::Store& s) {
        s.entity("app_users")
            .save({{"id", "u-1"},
                   {"company_id", orvik_bench::kCompany},
                   {"created_at", stamp},
                   {"updated_at", stamp},
                   {"name", "Counter"},
                   {"email", "c@x.io"},
                   {"role", "owner"},
                   {"is_active", true}});
        s.entity("locations")
            .save({{"id", "loc-1"},
                   {"company_id", orvik_bench::kCompany},
                   {"created_at", stamp},
                   {"updated_at", stamp},
                   {"name", "Main"},
                   {"code", "MAIN"},
                   {"is_active", true}});
        std::vector<json> products, movements;
        for (int n = 0; n < kCountLines; ++n) {
            const std::string id = count_product_id(n);
            products.push_back({{"id", id},
                                {"company_id", orvik_bench::kCompany},
                                {"created_at", stamp},
                                {"updated_at", stamp},
                                {"sku", "SKU-" + id},
                                {"name", "Item " + id},
                                {"unit_cost", 2.5},
                                {"is_active", true}});
            movements.push_back({{"id", "open-" + id},
                                 {"company_id", orvik_bench::kCompany},
                                 {"created_at", stamp},
                                 {"updated_at", stamp},
                                 {"number", "OPEN-" + id},
                                 {"date", "2026-01-05"},
                                 {"product_id", id},
                                 {"product", "Item " + id},
                                 {"type", "purchase_receipt"},
                                 {"qty", 10.0},
                                 {"location_id", "loc-1"},
                                 {"location", "Main"},
                                 {"unit_cost", 2.5},
                                 {"note", ""}});
        }
        s.entity("products").save_all(products);
        s.entity("stock_movements").save_all(movements);
    });
    return store;
}

json count_sheet() {
    json counts = json::object(), expected = json::object();
    for (int n = 0; n < kCountLines; ++n) {
        counts[count_product_id(n)] = 9.0;
        expected[count_product_id(n)] = 10.0;
    }
    return {{"locationId", "loc-1"}, {"counts", counts}, {"expected", expected}};
}

const json kCountContext = {{"cloudCommandId", "cmd-count"},
                            {"custodyGrant", nullptr},
                            {"authorityEpoch", 1},
                            {"hubSequence", 1},
                            {"payloadHash", "hash"}};

void BM_StockCount5000Lines(benchmark::State& state) {
    auto store = counted_shop();
    const json payload = count_sheet();
    long n = 0;
    for (auto _ : state) {
        try {
            store->transaction([&](orvik_store::store::Store& s) {
                const json result = orvik_store::operation_receipts::execute_stock_count(
                    s, "u-1", "dev-hub", "count-" + std::to_string(++n), payload, kCountContext);
                if (result["writes"].size() != static_cast<std::size_t>(kCountLines))
                    state.SkipWithError("the count wrote the wrong number of movements");
                throw RolledBack{};
            });
        } catch (const RolledBack&) {
        }
    }
    state.counters["lines"] = kCountLines;
}
BENCHMARK(BM_StockCount5000Lines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The same 5,000 movement rows inserted by hand: the floor under any count.
void BM_RawInsert5000Movements(benchmark::State& state) {
    auto store = counted_shop();
    std::vector<json> rows;
    for (int n = 0; n < kCountLines; ++n) {
        const std::string id = count_product_id(n);
        rows.push_back({{"id", "raw-" + id},
                        {"company_id", orvik_bench::kCompany},
                        {"created_at", orvik_bench::kStamp},
                        {"updated_at", orvik_bench::kStamp},
                        {"version", 1},
                        {"number", "M-" + std::to_string(n)},
                        {"date", "2026-01-05"},
                        {"product_id", id},
                        {"product", "Item " + id},
                        {"type", "count_adjustment"},
                        {"reason_code", "count"},
                        {"quantity_before", 10.0},
                        {"quantity_after", 9.0},
                        {"qty", -1.0},
                        {"location_id", "loc-1"},
                        {"location", "Main"},
                        {"unit_cost", 2.5},
                        {"note", "Stock count Main"}});
    }
    sqlite3* db = store->connection().handle();
    sqlite3_stmt* insert = orvik_bench::prepare_insert(db, "stock_movements", rows.front());
    for (auto _ : state) {
        sqlite3_exec(db, "SAVEPOINT raw_count", nullptr, nullptr, nullptr);
        for (const json& row : rows)
            if (!orvik_bench::insert(insert, row)) state.SkipWithError("a raw insert failed");
        sqlite3_exec(db, "ROLLBACK TO raw_count; RELEASE raw_count", nullptr, nullptr, nullptr);
    }
    sqlite3_finalize(insert);
    state.counters["lines"] = kCountLines;
}
BENCHMARK(BM_RawInsert5000Movements)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
