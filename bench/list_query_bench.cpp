// A list screen over 100,000 sales orders in a file workspace: the first page
// with a filter, a sort and a search, and a facet count over the same.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "orvik_store/list_query/list_query.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;

constexpr const char* kCompany = "co-list";
constexpr int kOrders = 100000;
constexpr int kCustomers = 2000;
constexpr int kReps = 20;

std::filesystem::path workspace_file() {
    return std::filesystem::temp_directory_path() /
           ("orvik_list_query_bench_" + std::to_string(::getpid()) + ".sqlite");
}

void fill(Store& store) {
    const char* statuses[] = {"open",      "open",  "open",      "complete", "complete",
                              "fulfilled", "draft", "cancelled", "void"};
    std::mt19937 random(42);
    store.transaction([&](Store& s) {
        auto order = s.connection().prepare(
            "INSERT INTO sales_orders (id, company_id, created_at, updated_at, number, date, customer_id, "
            "customer, status, sales_rep, sales_rep_id, terms, customer_reference, total, paid) "
            "VALUES (?1, ?2, ?3, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14)");
        auto refund = s.connection().prepare(
            "INSERT INTO customer_payments (id, company_id, created_at, updated_at, number, date, customer_id, "
            "customer, sales_order_id, amount, method, reference) "
            "VALUES (?1, ?2, ?3, ?3, ?1, ?4, ?5, ?6, ?7, ?8, 'cash', '')");
        char buffer[64];
        for (int i = 0; i < kOrders; ++i) {
            const int day = i * 730 / kOrders;  // two years, oldest first
            const int month = day / 30 % 12 + 1;
            const int year = 2024 + day / 360;
            std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day % 28 + 1);
            const std::string date = buffer;
            std::snprintf(buffer, sizeof buffer, "T%02d:%02d:%02d.000Z", static_cast<int>(random() % 24),
                          static_cast<int>(random() % 60), static_cast<int>(random() % 60));
            const std::string created = date + buffer;
            const int customer = static_cast<int>(random() % kCustomers);
            const int rep = static_cast<int>(random() % kReps);
            const bool till = random() % 4 == 0;
            const double total = static_cast<double>(random() % 100000) / 100.0;
            const double paid = random() % 3 == 0 ? 0.0 : total;
            const std::string id = "so-" + std::to_string(i);
            std::snprintf(buffer, sizeof buffer, "%s-%06d", till ? "POS" : "SO", i);
            order.reset();
            order.bind(1, id).bind(2, kCompany).bind(3, created).bind(4, std::string(buffer)).bind(5, date);
            order.bind(6, "cust-" + std::to_string(customer)).bind(7, "Customer " + std::to_string(customer));
            order.bind(8, statuses[random() % 9])
                .bind(9, "Rep " + std::to_string(rep))
                .bind(10, "rep-" + std::to_string(rep));
            order.bind(11, till ? "POS receipt" : "Net 30").bind(12, "REF" + std::to_string(random() % 100000));
            order.bind(13, total).bind(14, paid);
            order.execute();
            if (paid > 0 && random() % 50 == 0) {
                refund.reset();
                refund.bind(1, "refund-" + std::to_string(i)).bind(2, kCompany).bind(3, created).bind(4, date);
                refund.bind(5, "cust-" + std::to_string(customer)).bind(6, "Customer " + std::to_string(customer));
                refund.bind(7, id).bind(8, -paid / 2);
                refund.execute();
            }
        }
        s.note_change("sales_orders");
        s.note_change("customer_payments");
    });
    store.connection().exec("ANALYZE");
}

Store& workspace() {
    static std::unique_ptr<Store> store = [] {
        const auto path = workspace_file();
        std::filesystem::remove(path);
        // Registered before the store exists, so it runs after the store closes.
        std::atexit([] { std::filesystem::remove(workspace_file()); });
        fill(*Store::open(path.string(), kCompany));
        // Measured as the App meets a workspace: freshly opened, not on the
        // connection that just wrote every row.
        return Store::open(path.string(), kCompany);
    }();
    return *store;
}

// Open orders of one customer by text, newest first, 50 rows.
json page_request() {
    return json::parse(R"({"list": "sales_orders", "filters": {"status": {"any": ["open"]}},
        "sort": {"field": "at", "direction": "desc"}, "search": "customer 42", "page": {"size": 50},
        "want": {"rows": true}})");
}

void BM_ListFirstPage(benchmark::State& state) {
    Store& store = workspace();
    const json request = page_request();
    std::size_t rows = 0;
    for (auto _ : state) {
        const json answer = orvik_store::list_query::query_list(store, request);
        rows = answer["rows"].size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_ListFirstPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same page with its count and totals, as a list screen first asks.
void BM_ListFirstPageWithTotals(benchmark::State& state) {
    Store& store = workspace();
    json request = page_request();
    request["want"] = json::parse(R"({"rows": true, "total": true, "totals": true})");
    for (auto _ : state) benchmark::DoNotOptimize(orvik_store::list_query::query_list(store, request));
}
BENCHMARK(BM_ListFirstPageWithTotals)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Counting anew: each round announces a change, so the cached counts are stale.
void BM_ListFacetCount(benchmark::State& state) {
    Store& store = workspace();
    json request = page_request();
    request["want"] = json::parse(R"({"facets": ["status"]})");
    for (auto _ : state) {
        store.note_change("sales_orders");
        benchmark::DoNotOptimize(orvik_store::list_query::query_list(store, request));
    }
}
BENCHMARK(BM_ListFacetCount)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The same selection again, as when the user pages on: the counts are reused.
void BM_ListFacetCountCached(benchmark::State& state) {
    Store& store = workspace();
    json request = page_request();
    request["want"] = json::parse(R"({"facets": ["status"]})");
    for (auto _ : state) benchmark::DoNotOptimize(orvik_store::list_query::query_list(store, request));
}
BENCHMARK(BM_ListFacetCountCached)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Without a search the company index answers the page.
void BM_ListFirstPageNoSearch(benchmark::State& state) {
    Store& store = workspace();
    json request = page_request();
    request.erase("search");
    for (auto _ : state) benchmark::DoNotOptimize(orvik_store::list_query::query_list(store, request));
}
BENCHMARK(BM_ListFirstPageNoSearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
