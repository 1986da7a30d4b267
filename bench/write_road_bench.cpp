// A signed-in user's save of a 10-line sales order through the whole write
// road (outbox items queued, audit rows written at commit), against the same
// rows and one outbox row per row inserted with raw prepared statements.
// Both sides run on a workspace file and save a new order every iteration.
// Argument 1 turns the file's syncing off, to show the work beside the disk.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_rows.hpp"
#include "orvik_store/activity/activity.hpp"
#include "orvik_store/activity/sink.hpp"
#include "orvik_store/outbox/pending_mutation_sink.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/repositories.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using Clock = std::chrono::steady_clock;

using namespace orvik_bench;

constexpr int kLines = 10;
constexpr int kRowsPerSave = kLines + 1;

// Opens a fresh workspace file; sync_off leaves commits unsynced.
std::unique_ptr<Store> open_store(const std::filesystem::path& path, bool sync_off) {
    auto store = Store::open(path.string(), kCompany);
    if (sync_off) store->connection().exec("PRAGMA synchronous = OFF");
    return store;
}

std::filesystem::path bench_file(const char* name) { return orvik_bench::bench_file("write_road_bench", name); }

// Times only the save; the median of the per-save times is reported beside
// the mean, since a file commit now and then waits on the disk.
class SaveTimer {
  public:
    explicit SaveTimer(benchmark::State& state) : state_(state) {}
    template <class F>
    void time(F&& save) {
        const auto start = Clock::now();
        save();
        const std::chrono::duration<double> spent = Clock::now() - start;
        state_.SetIterationTime(spent.count());
        seconds_.push_back(spent.count());
    }
    void report() {
        if (seconds_.empty()) return;
        auto middle = seconds_.begin() + static_cast<std::ptrdiff_t>(seconds_.size() / 2);
        std::nth_element(seconds_.begin(), middle, seconds_.end());
        state_.counters["median_us"] = *middle * 1e6;
    }

  private:
    benchmark::State& state_;
    std::vector<double> seconds_;
};

// The chain a signed-in user's business write gets: activity over the outbox.
orvik_store::store::SinkMaker business_sinks(Store& store) {
    orvik_store::activity::ActivityContext context;
    context.actor_id = "user-ada";
    context.actor_name = "Ada Lovelace";
    context.device_id = "device-1";
    context.device_name = "Front desk";
    context.terminal_name = "Till 1";
    return [&store, context]() -> std::unique_ptr<orvik_store::outbox::MutationSink> {
        return std::make_unique<orvik_store::activity::ActivitySink>(
            std::make_unique<orvik_store::outbox::PendingMutationSink>(store.company_id()), store, context);
    };
}

void BM_WriteRoadSaveWithLines(benchmark::State& state) {
    const auto path = bench_file("full");
    remove_database(path);
    auto store = open_store(path, state.range(0) != 0);
    auto orders = store->sales_orders().with_mutations(business_sinks(*store));
    SaveTimer timer(state);
    long n = 0;
    for (auto _ : state) {
        const Order order = new_order(++n, kLines);
        timer.time([&] { orders.save_with_lines(order.header, order.id, order.lines); });
    }
    timer.report();

    auto& connection = store->connection();
    const auto lines = connection.query_int("SELECT count(*) FROM sales_order_lines");
    const auto queued = connection.query_int("SELECT count(*) FROM pending_mutations");
    const auto audited = connection.query_int("SELECT count(*) FROM audit_logs");
    state.counters["outbox_per_save"] = n > 0 ? static_cast<double>(queued) / n : 0;
    state.counters["audit_per_save"] = n > 0 ? static_cast<double>(audited) / n : 0;
    if (lines != n * kLines || queued < n * kRowsPerSave || audited < n)
        state.SkipWithError("the write road did not queue and audit every save");
    store.reset();
    remove_database(path);
}

void bind_text(sqlite3_stmt* statement, int index, const std::string& text) {
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

// One outbox item per row, numbered by the same upsert the outbox sink uses.
bool queue(sqlite3_stmt* statement, const char* table, const json& row, long item) {
    bind_text(statement, 1, "mutation-bench-" + std::to_string(item));
    bind_text(statement, 2, kCompany);
    sqlite3_bind_text(statement, 3, table, -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 4, "insert", -1, SQLITE_STATIC);
    bind_text(statement, 5, row["id"].get_ref<const std::string&>());
    bind_text(statement, 6, row.dump());
    sqlite3_bind_text(statement, 7, kStamp, -1, SQLITE_STATIC);
    return step_done(statement);
}

void BM_WriteRoadRawInsertsWithOutbox(benchmark::State& state) {
    const auto path = bench_file("raw");
    remove_database(path);
    auto store = open_store(path, state.range(0) != 0);  // same schema, indexes and triggers
    sqlite3* db = store->connection().handle();
    sqlite3_stmt* insert_order = prepare_insert(db, "sales_orders", order_row("x"));
    sqlite3_stmt* insert_line = prepare_insert(db, "sales_order_lines", line_row("x", "x", 1));
    sqlite3_stmt* enqueue = prepare(db, orvik_store::outbox::kEnqueueSql);
    sqlite3_stmt* begin = prepare(db, "BEGIN");
    sqlite3_stmt* commit = prepare(db, "COMMIT");
    SaveTimer timer(state);
    long n = 0;
    long items = 0;
    for (auto _ : state) {
        const Order order = new_order(++n, kLines);
        bool ok = true;
        timer.time([&] {
            ok = step_done(begin) && insert(insert_order, order.header) &&
                 queue(enqueue, "sales_orders", order.header, ++items);
            for (const auto& line : order.lines)
                ok = ok && insert(insert_line, line) && queue(enqueue, "sales_order_lines", line, ++items);
            ok = step_done(commit) && ok;
        });
        if (!ok) {
            state.SkipWithError(sqlite3_errmsg(db));
            break;
        }
    }
    timer.report();
    for (auto* statement : {insert_order, insert_line, enqueue, begin, commit}) sqlite3_finalize(statement);
    auto& connection = store->connection();
    if (connection.query_int("SELECT count(*) FROM sales_order_lines") != n * kLines ||
        connection.query_int("SELECT count(*) FROM pending_mutations") != n * kRowsPerSave)
        state.SkipWithError("raw inserts did not land");
    store.reset();
    remove_database(path);
}

}  // namespace

BENCHMARK(BM_WriteRoadSaveWithLines)
    ->ArgName("sync_off")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteRoadRawInsertsWithOutbox)
    ->ArgName("sync_off")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
