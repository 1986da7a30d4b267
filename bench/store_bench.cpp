// Saving a sales order with its lines through the repository write road,
// against the same rows inserted with raw prepared statements, on a file.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_store/repositories.hpp"
#include "orvik_store/store.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;

constexpr const char* kCompany = "co-bench";
constexpr const char* kStamp = "2026-01-05T10:00:00.000Z";
constexpr int kLines = 10;

std::filesystem::path bench_file(const char* name) {
    return std::filesystem::temp_directory_path() /
           (std::string("orvik_store_bench_") + name + "_" + std::to_string(::getpid()) + ".sqlite");
}

json order_row(const std::string& id) {
    return {{"id", id},           {"company_id", kCompany},  {"created_at", kStamp},
            {"updated_at", kStamp}, {"version", 1},            {"number", "SO-" + id},
            {"date", "2026-01-05"}, {"customer_id", "cust-1"}, {"customer", "Ada Lovelace"},
            {"status", "open"},     {"subtotal", 70.0},        {"total", 70.0}};
}

json line_row(const std::string& id, const std::string& order_id, int number) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"sales_order_id", order_id},
            {"line_number", number},
            {"product_id", "p-" + std::to_string(number)},
            {"sku", "SKU-" + std::to_string(number)},
            {"description", "Widget " + std::to_string(number)},
            {"quantity", 2.0},
            {"unit_price", 3.5},
            {"line_total", 7.0}};
}

void BM_SaveWithLines(benchmark::State& state) {
    const auto path = bench_file("repository");
    std::filesystem::remove(path);
    auto store = Store::open(path.string(), kCompany);
    auto orders = store->sales_orders();
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string order_id = "so-" + std::to_string(++n);
        const auto header = order_row(order_id);
        std::vector<json> lines;
        for (int i = 1; i <= kLines; ++i) lines.push_back(line_row(order_id + "-l" + std::to_string(i), order_id, i));
        state.ResumeTiming();
        orders.save_with_lines(header, order_id, lines);
    }
    store.reset();
    std::filesystem::remove(path);
}

// Binds a JSON scalar the way a hand-written insert would.
void bind(sqlite3_stmt* statement, int index, const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    } else if (value.is_number_integer()) {
        sqlite3_bind_int64(statement, index, value.get<std::int64_t>());
    } else {
        sqlite3_bind_double(statement, index, value.get<double>());
    }
}

sqlite3_stmt* prepare_insert(sqlite3* db, const std::string& table, const json& sample) {
    std::string columns, placeholders;
    int i = 0;
    for (const auto& item : sample.items()) {
        if (i++ > 0) {
            columns += ", ";
            placeholders += ", ";
        }
        columns += '"';
        columns += item.key();
        columns += '"';
        placeholders += '?';
        placeholders += std::to_string(i);
    }
    sqlite3_stmt* statement = nullptr;
    const auto sql = "INSERT INTO \"" + table + "\" (" + columns + ") VALUES (" + placeholders + ")";
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    return statement;
}

void insert(sqlite3_stmt* statement, const json& row) {
    int i = 0;
    for (const auto& item : row.items()) bind(statement, ++i, item.value());
    sqlite3_step(statement);
    sqlite3_reset(statement);
}

void BM_RawInserts(benchmark::State& state) {
    const auto path = bench_file("raw");
    std::filesystem::remove(path);
    auto store = Store::open(path.string(), kCompany);  // same schema, indexes and triggers
    sqlite3* db = store->connection().handle();
    sqlite3_stmt* insert_order = prepare_insert(db, "sales_orders", order_row("x"));
    sqlite3_stmt* insert_line = prepare_insert(db, "sales_order_lines", line_row("x", "x", 1));
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN", -1, &begin, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    long n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string order_id = "so-" + std::to_string(++n);
        const auto header = order_row(order_id);
        std::vector<json> lines;
        for (int i = 1; i <= kLines; ++i) lines.push_back(line_row(order_id + "-l" + std::to_string(i), order_id, i));
        state.ResumeTiming();
        sqlite3_step(begin);
        sqlite3_reset(begin);
        insert(insert_order, header);
        for (const auto& line : lines) insert(insert_line, line);
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
    }
    for (auto* statement : {insert_order, insert_line, begin, commit}) sqlite3_finalize(statement);
    if (store->connection().query_int("SELECT count(*) FROM sales_order_lines") != n * kLines)
        state.SkipWithError("raw inserts did not land");
    store.reset();
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_SaveWithLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawInserts)->Unit(benchmark::kMicrosecond);
