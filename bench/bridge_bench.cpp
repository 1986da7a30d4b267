// What the workspace thread costs: the round trip of an empty job, and row
// saves through the bridge from several caller threads against the same saves
// made on the caller's own thread (same write wiring, no thread hop).

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace registry = orvik_bridge::registry;
using orvik_store::store::Store;

constexpr const char* kCompany = "co-bench";
constexpr const char* kStamp = "2026-01-05T10:00:00.000Z";
constexpr const char* kTable = "product_categories";

std::atomic<long> next_row{0};

std::string row_text() {
    nlohmann::json row = {{"id", "cat-" + std::to_string(++next_row)},
                          {"company_id", kCompany},
                          {"created_at", kStamp},
                          {"updated_at", kStamp},
                          {"version", 1},
                          {"name", "Category"}};
    return row.dump();
}

// Arg 0: in-memory store (shows the hop itself); arg 1: a file (a real write).
std::filesystem::path bench_file() {
    return std::filesystem::temp_directory_path() / ("orvik_bridge_bench_" + std::to_string(::getpid()) + ".sqlite");
}

void remove_bench_file() {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(bench_file().string() + suffix);
}

bool on_file(const benchmark::State& state) { return state.range(0) == 1; }

// --- round trip ------------------------------------------------------------

void BM_RoundTrip(benchmark::State& state) {
    registry::on_workspace_thread([](registry::Registry&) {});  // starts the thread
    std::vector<double> samples;
    samples.reserve(1 << 20);
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        int answer = registry::on_workspace_thread([](registry::Registry&) { return 1; });
        auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(answer);
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    if (samples.empty()) return;
    std::sort(samples.begin(), samples.end());
    auto at = [&](double q) { return samples[static_cast<std::size_t>(q * static_cast<double>(samples.size() - 1))]; };
    state.counters["median_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = samples.back();
}
BENCHMARK(BM_RoundTrip)->UseRealTime();

// --- row saves through the bridge ------------------------------------------

ws::Handle bridge_handle = 0;

void open_bridge(const benchmark::State& state) {
    if (on_file(state)) {
        remove_bench_file();
        bridge_handle = ws::open_workspace_store(bench_file().string(), kCompany);
    } else {
        bridge_handle = ws::open_memory_workspace_store(kCompany);
    }
}

void close_bridge(const benchmark::State& state) {
    ws::close_workspace_store(bridge_handle);
    if (on_file(state)) remove_bench_file();
}

void BM_SaveRowThroughBridge(benchmark::State& state) {
    for (auto _ : state) ws::save_row(bridge_handle, kTable, row_text(), ws::kBusinessData);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SaveRowThroughBridge)
    ->Setup(open_bridge)
    ->Teardown(close_bridge)
    ->Arg(0)
    ->Arg(1)
    ->Threads(1)
    ->Threads(4)
    ->UseRealTime();

// --- the same saves on the caller's thread ---------------------------------

void BM_SaveRowDirect(benchmark::State& state) {
    if (on_file(state)) remove_bench_file();
    std::shared_ptr<Store> store = on_file(state) ? std::shared_ptr<Store>(Store::open(bench_file().string(), kCompany))
                                                  : std::shared_ptr<Store>(Store::open_memory(kCompany));
    registry::Open open(store);
    for (auto _ : state) {
        nlohmann::json row = ws::parse_row(row_text());
        ws::save_intent_row_asking(open, kTable, row, ws::kBusinessData, true);
    }
    state.SetItemsProcessed(state.iterations());
    open.store.reset();
    store.reset();
    if (on_file(state)) remove_bench_file();
}
// A store belongs to one thread, so the direct form runs on one.
BENCHMARK(BM_SaveRowDirect)->Arg(0)->Arg(1)->UseRealTime();

}  // namespace
