// The App's data layer against the bridge: reading a large product table into
// entity objects beside the same read as JSON text, and the time from a
// commit to its watcher on the event loop. Run: orvik_native_bench.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <atomic>
#include <chrono>
#include <nlohmann/json.hpp>
#include <thread>

#include "orvik_bridge/api/restores/restores.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/workspace/typed_repositories.hpp"

namespace {

namespace core = orvik_bridge::api::workspace;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::NativeWorkspace;

constexpr int kProducts = 10000;
constexpr const char* kCompany = "co-bench";
constexpr const char* kStamp = "2026-01-05T10:00:00.000Z";

nlohmann::json bench_product(int n) {
    const std::string id = "p-" + std::to_string(n);
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"sku", "SKU-" + std::to_string(100000 + n)},
            {"name", "Product number " + std::to_string(n)},
            {"description", "A product of the benchmark catalogue"},
            {"category", "General"},
            {"barcode", std::to_string(6000000000000LL + n)},
            {"on_hand", n % 50},
            {"unit_cost", 1.25 * (n % 40)},
            {"unit_price", 2.5 * (n % 40) + 0.99}};
}

// One workspace of 10,000 products for the whole run.
std::shared_ptr<NativeWorkspace> bench_workspace() {
    static std::shared_ptr<NativeWorkspace> workspace = [] {
        const auto handle = core::open_memory_workspace_store(kCompany);
        nlohmann::json rows = nlohmann::json::array();
        for (int n = 0; n < kProducts; ++n) rows.push_back(bench_product(n));
        orvik_bridge::api::restores::apply_replicated_rows(handle, "products", rows.dump());
        return NativeWorkspace::attach(handle, kCompany);
    }();
    return workspace;
}

void BM_ReadProductsAsEntities(benchmark::State& state) {
    auto products = bench_workspace()->products();
    for (auto _ : state) {
        auto rows = waitForTask(products.all());
        if (rows.size() != kProducts) state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ReadProductsAsEntities)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The same rows as the bridge answers them: JSON text, through the same hop to
// a worker and back to the event loop, not decoded.
void BM_ReadProductsAsJsonText(benchmark::State& state) {
    auto workspace = bench_workspace();
    for (auto _ : state) {
        auto text = waitForTask(workspace->readAllText("products"));
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadProductsAsJsonText)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The App's own share: decoding the bridge's text into entities.
void BM_DecodeProductsText(benchmark::State& state) {
    const std::string text = core::read_all(bench_workspace()->handle(), "products");
    for (auto _ : state) {
        auto rows = orvik_native::workspace::decodeRows(orvik_native::entities::productEntityCodec(), text);
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_DecodeProductsText)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// The bridge's own blocking call on the calling thread, for reference.
void BM_ReadProductsAsJsonTextDirect(benchmark::State& state) {
    const auto handle = bench_workspace()->handle();
    for (auto _ : state) {
        auto text = core::read_all(handle, "products");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReadProductsAsJsonTextDirect)->Unit(benchmark::kMillisecond)->Repetitions(15)->ReportAggregatesOnly(true);

// From just before a commit on another thread to the table's watcher running
// on the event loop (the write itself included).
void BM_CommitToWatcherLatency(benchmark::State& state) {
    const auto handle = core::open_memory_workspace_store(kCompany);
    auto workspace = NativeWorkspace::attach(handle, kCompany);
    auto changes = workspace->changes();
    waitForTask([&]() -> QCoro::Task<void> { co_await changes->start(); }());
    using Clock = std::chrono::steady_clock;
    std::atomic<Clock::rep> committing{0};
    Clock::time_point heard;
    int ticks = 0;
    auto listener = changes->ticks("customers").listen([&] {
        heard = Clock::now();
        ++ticks;
    });
    int n = 0;
    for (auto _ : state) {
        const int expected = ticks + 1;
        const std::string row = nlohmann::json{
            {"id", "c-" + std::to_string(n++)},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"name", "Customer"}}.dump();
        std::thread writer([&] {
            committing = Clock::now().time_since_epoch().count();
            core::save_row(handle, "customers", row, core::kBusinessData);
        });
        while (ticks < expected) QCoreApplication::processEvents(QEventLoop::AllEvents);
        writer.join();
        const auto started = Clock::time_point(Clock::duration(committing.load()));
        state.SetIterationTime(std::chrono::duration<double>(heard - started).count());
    }
    listener.cancel();
    waitForTask(workspace->close());
}
BENCHMARK(BM_CommitToWatcherLatency)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    // Bridge answers resume on this application's event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
