// Saving a sales order with its lines through the repository write road,
// against the same rows inserted with raw prepared statements, on a file.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_rows.hpp"
#include "orvik_store/store/repositories.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using orvik_store::store::Store;

using namespace orvik_bench;

constexpr int kLines = 10;

std::filesystem::path bench_file(const char* name) { return orvik_bench::bench_file("store_bench", name); }

void BM_SaveWithLines(benchmark::State& state) {
    const auto path = bench_file("repository");
    remove_database(path);
    auto store = Store::open(path.string(), kCompany);
    auto orders = store->sales_orders();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Order order = new_order(++n, kLines);
        state.ResumeTiming();
        orders.save_with_lines(order.header, order.id, order.lines);
    }
    store.reset();
    remove_database(path);
}

void BM_RawInserts(benchmark::State& state) {
    const auto path = bench_file("raw");
    remove_database(path);
    auto store = Store::open(path.string(), kCompany);  // same schema, indexes and triggers
    sqlite3* db = store->connection().handle();
    sqlite3_stmt* insert_order = prepare_insert(db, "sales_orders", order_row("x"));
    sqlite3_stmt* insert_line = prepare_insert(db, "sales_order_lines", line_row("x", "x", 1));
    sqlite3_stmt* begin = prepare(db, "BEGIN");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const Order order = new_order(++n, kLines);
        state.ResumeTiming();
        step_done(begin);
        insert(insert_order, order.header);
        for (const auto& line : order.lines) insert(insert_line, line);
        if (!step_done(commit)) state.SkipWithError("commit failed");
    }
    for (auto* statement : {insert_order, insert_line, begin, commit}) sqlite3_finalize(statement);
    if (store->connection().query_int("SELECT count(*) FROM sales_order_lines") != n * kLines)
        state.SkipWithError("raw inserts did not land");
    store.reset();
    remove_database(path);
}

}  // namespace

BENCHMARK(BM_SaveWithLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawInserts)->Unit(benchmark::kMicrosecond);
