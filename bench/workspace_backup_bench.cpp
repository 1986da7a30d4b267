// What a whole-workspace backup costs: a workspace file of 100,000 sales
// orders (two lines each) dumped and written as a backup archive, and the
// archive read back and replacing (or restoring) a fresh workspace, beside a raw
// SQLite read of the same rows.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "bench_rows.hpp"
#include "orvik_store/backup/oqz_backup.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using namespace orvik_bench;
using orvik_store::store::Store;

constexpr long kBackupOrders = 100'000;
constexpr int kBackupLines = 2;

// The filled workspace, made once for every benchmark of this file.
struct BackupWorkspace {
    std::filesystem::path path = bench_file("backup", "source");
    std::unique_ptr<Store> store;
    std::string archive;

    BackupWorkspace() {
        remove_database(path);
        store = Store::open(path.string(), kCompany);
        sqlite3* db = store->connection().handle();
        const Order sample = new_order(0, kBackupLines);
        sqlite3_stmt* insert_order = prepare_insert(db, "sales_orders", sample.header);
        sqlite3_stmt* insert_line = prepare_insert(db, "sales_order_lines", sample.lines.front());
        store->connection().exec("BEGIN");
        for (long n = 1; n <= kBackupOrders; ++n) {
            const Order order = new_order(n, kBackupLines);
            insert(insert_order, order.header);
            for (const auto& line : order.lines) insert(insert_line, line);
        }
        store->connection().exec("COMMIT");
        sqlite3_finalize(insert_order);
        sqlite3_finalize(insert_line);
    }
    ~BackupWorkspace() {
        store.reset();
        remove_database(path);
    }
};

BackupWorkspace& backup_workspace() {
    static BackupWorkspace workspace;
    return workspace;
}

orvik_store::backup::ExportRequest backup_request() {
    orvik_store::backup::ExportRequest request;
    request.app_version = "bench";
    request.company_name = "Bench Co";
    request.created_at = kStamp;
    request.created_at_ms = 1'767'600'000'000ULL;
    return request;
}

void BM_BackupDumpAndArchive(benchmark::State& state) {
    auto& workspace = backup_workspace();
    for (auto _ : state) {
        workspace.archive = orvik_store::backup::WorkspaceBackup(*workspace.store).export_backup(backup_request());
        benchmark::DoNotOptimize(workspace.archive.data());
    }
    state.counters["archive_bytes"] = static_cast<double>(workspace.archive.size());
}

void BM_BackupReadAndReplace(benchmark::State& state) {
    auto& workspace = backup_workspace();
    if (workspace.archive.empty()) {
        workspace.archive = orvik_store::backup::WorkspaceBackup(*workspace.store).export_backup(backup_request());
    }
    const auto path = bench_file("backup", "target");
    for (auto _ : state) {
        state.PauseTiming();
        remove_database(path);
        auto target = Store::open(path.string(), kCompany);
        state.ResumeTiming();
        const auto read = orvik_store::backup::read_oqz_backup(workspace.archive);
        orvik_store::backup::WorkspaceBackup(*target).replace_dataset(read.dataset(), std::nullopt);
        state.PauseTiming();
        if (target->connection().query_int("SELECT count(*) FROM sales_order_lines") != kBackupOrders * kBackupLines) {
            state.SkipWithError("the replaced workspace lacks lines");
        }
        target.reset();
        state.ResumeTiming();
    }
    remove_database(path);
}

// The whole restore road: the archive read and the workspace restored from it
// in one transaction, as a user's restore runs.
void BM_BackupReadAndRestore(benchmark::State& state) {
    auto& workspace = backup_workspace();
    if (workspace.archive.empty()) {
        workspace.archive = orvik_store::backup::WorkspaceBackup(*workspace.store).export_backup(backup_request());
    }
    const auto path = bench_file("backup", "restored");
    for (auto _ : state) {
        state.PauseTiming();
        remove_database(path);
        auto target = Store::open(path.string(), kCompany);
        state.ResumeTiming();
        const auto read = orvik_store::backup::read_oqz_backup(workspace.archive);
        const auto report = orvik_store::backup::WorkspaceBackup(*target).restore(read);
        benchmark::DoNotOptimize(report);
        state.PauseTiming();
        if (target->connection().query_int("SELECT count(*) FROM sales_order_lines") != kBackupOrders * kBackupLines) {
            state.SkipWithError("the restored workspace lacks lines");
        }
        target.reset();
        state.ResumeTiming();
    }
    remove_database(path);
}

// The dump alone, without the archive.
void BM_BackupDumpOnly(benchmark::State& state) {
    auto& workspace = backup_workspace();
    for (auto _ : state) {
        const auto dump =
            orvik_store::backup::WorkspaceBackup(*workspace.store).build_dataset(nlohmann::json::object());
        benchmark::DoNotOptimize(dump.size());
    }
}

// Every column of every order and line stepped through SQLite alone.
void BM_BackupRawSqliteRead(benchmark::State& state) {
    auto& workspace = backup_workspace();
    sqlite3* db = workspace.store->connection().handle();
    for (auto _ : state) {
        long values = 0;
        for (const char* sql : {"SELECT * FROM sales_orders", "SELECT * FROM sales_order_lines"}) {
            sqlite3_stmt* statement = prepare(db, sql);
            while (sqlite3_step(statement) == SQLITE_ROW) {
                for (int i = 0; i < sqlite3_column_count(statement); ++i) {
                    benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
                    ++values;
                }
            }
            sqlite3_finalize(statement);
        }
        benchmark::DoNotOptimize(values);
    }
}

}  // namespace

BENCHMARK(BM_BackupRawSqliteRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BackupDumpOnly)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BackupDumpAndArchive)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BackupReadAndReplace)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_BackupReadAndRestore)->Unit(benchmark::kMillisecond)->Iterations(1);
