// A list screen over 100,000 and 1,000,000 sales orders in a file workspace:
// the first page with a filter, a sort and a search, the same without the
// search and with a search that matches nothing, and a facet count over the
// same selection. Hand-written statements for the same pages run beside the
// engine on the same file: a walk of the date index and a trigram index.
//
// Filling a million orders takes a while, so each filled file is kept in the
// temporary folder under a name holding the row count and the fill version;
// raise kFillVersion whenever fill() changes.

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <map>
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
constexpr int kFillVersion = 1;
constexpr int kCustomers = 2000;
constexpr int kReps = 20;

std::filesystem::path workspace_file(int orders) {
    return std::filesystem::temp_directory_path() /
           ("orvik_list_query_bench_" + std::to_string(orders) + "_f" + std::to_string(kFillVersion) + ".sqlite");
}

// The trigram table of the hand-written baseline: the bench's own, so the
// baseline runs the same on every version of the engine.
constexpr const char* kBaselineTrigram =
    "CREATE VIRTUAL TABLE bench_so_trigram USING fts5(body, tokenize = 'trigram');"
    "INSERT INTO bench_so_trigram(rowid, body) SELECT rowid, \"number\" || ' ' || \"customer\" || ' ' || "
    "\"status\" || ' ' || \"customer_reference\" || ' ' || \"sales_rep\" FROM sales_orders";

void fill(Store& store, int orders) {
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
        for (int i = 0; i < orders; ++i) {
            const int day = static_cast<int>(static_cast<long long>(i) * 730 / orders);  // two years, oldest first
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
        s.connection().exec(kBaselineTrigram);
        s.note_change("sales_orders");
        s.note_change("customer_payments");
    });
    store.connection().exec("ANALYZE");
}

Store& workspace(int orders) {
    static std::map<int, std::unique_ptr<Store>> stores;
    auto& store = stores[orders];
    if (!store) {
        const auto path = workspace_file(orders);
        if (!std::filesystem::exists(path)) {
            // Filled under another name and renamed when complete, so an
            // interrupted fill leaves no half file behind to be reused.
            const auto partial = path.string() + ".partial";
            std::filesystem::remove(partial);
            fill(*Store::open(partial, kCompany), orders);
            std::filesystem::rename(partial, path);
        }
        // Measured as the App meets a workspace: freshly opened, not on the
        // connection that just wrote every row.
        store = Store::open(path.string(), kCompany);
    }
    return *store;
}

// Open orders of one customer by text, newest first, 50 rows.
json page_request() {
    return json::parse(R"({"list": "sales_orders", "filters": {"status": {"any": ["open"]}},
        "sort": {"field": "at", "direction": "desc"}, "search": "customer 42", "page": {"size": 50},
        "want": {"rows": true}})");
}

constexpr const char* kNoMatch = "customer 4x2";

void run_page(benchmark::State& state, const json& request) {
    Store& store = workspace(static_cast<int>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        const json answer = orvik_store::list_query::query_list(store, request);
        rows = answer.contains("rows") ? answer["rows"].size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ListFirstPage(benchmark::State& state) { run_page(state, page_request()); }

// The same page with its count and totals, as a list screen first asks.
void BM_ListFirstPageWithTotals(benchmark::State& state) {
    json request = page_request();
    request["want"] = json::parse(R"({"rows": true, "total": true, "totals": true})");
    run_page(state, request);
}

// A search that matches nothing.
void BM_ListFirstPageNoMatch(benchmark::State& state) {
    json request = page_request();
    request["search"] = kNoMatch;
    run_page(state, request);
}

// Without a search.
void BM_ListFirstPageNoSearch(benchmark::State& state) {
    json request = page_request();
    request.erase("search");
    run_page(state, request);
}

// Counting anew: each round announces a change, so the cached counts are stale.
void BM_ListFacetCount(benchmark::State& state) {
    Store& store = workspace(static_cast<int>(state.range(0)));
    json request = page_request();
    request["want"] = json::parse(R"({"facets": ["status"]})");
    for (auto _ : state) {
        store.note_change("sales_orders");
        benchmark::DoNotOptimize(orvik_store::list_query::query_list(store, request));
    }
}

// The same selection again, as when the user pages on: the counts are reused.
void BM_ListFacetCountCached(benchmark::State& state) {
    json request = page_request();
    request["want"] = json::parse(R"({"facets": ["status"]})");
    run_page(state, request);
}

// ---- hand-written statements on the same file ------------------------------

// The searched text and the page's refunds, as the engine's page shows them.
constexpr const char* kRefunded =
    "(SELECT -SUM(p.\"amount\") FROM customer_payments p WHERE p.\"company_id\" = ?1 AND p.\"sales_order_id\" = "
    "t.\"id\" AND p.\"amount\" < 0 AND p.\"deleted_at\" IS NULL AND IFNULL(p.\"lifecycle_status\", '') <> "
    "'voided')";
constexpr const char* kText =
    "(t.\"number\" || ' ' || t.\"customer\" || ' ' || t.\"status\" || ' ' || t.\"customer_reference\" || ' ' || "
    "t.\"sales_rep\")";

std::string index_walk_page(bool search) {
    return std::string("SELECT t.*, ") + kRefunded +
           " FROM sales_orders t INDEXED BY sales_orders_by_date WHERE t.\"company_id\" = ?1 AND t.\"deleted_at\" "
           "IS NULL AND t.\"status\" = 'open'" +
           (search ? std::string(" AND ") + kText + " LIKE ?2" : std::string()) +
           " ORDER BY t.\"date\" DESC, t.\"created_at\" DESC, t.\"id\" DESC LIMIT 50";
}

std::string trigram_page() {
    return std::string("SELECT t.*, ") + kRefunded +
           " FROM bench_so_trigram s CROSS JOIN sales_orders t ON t.rowid = s.rowid WHERE bench_so_trigram MATCH ?3 "
           "AND t.\"company_id\" = ?1 AND t.\"deleted_at\" IS NULL AND t.\"status\" = 'open' AND " +
           kText + " LIKE ?2 ORDER BY t.\"date\" DESC, t.\"created_at\" DESC, t.\"id\" DESC LIMIT 50";
}

std::string trigram_facet() {
    return std::string("SELECT CASE WHEN t.\"status\" IN ('fulfilled', 'complete') THEN 'fulfilled' ELSE ") +
           "t.\"status\" END, COUNT(*) FROM bench_so_trigram s CROSS JOIN sales_orders t ON t.rowid = s.rowid "
           "WHERE bench_so_trigram MATCH ?3 AND t.\"company_id\" = ?1 AND t.\"deleted_at\" IS NULL AND " +
           kText + " LIKE ?2 GROUP BY 1";
}

void run_statement(benchmark::State& state, const std::string& sql, const std::string& needle) {
    Store& store = workspace(static_cast<int>(state.range(0)));
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(store.connection().handle(), sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        state.SkipWithError(sqlite3_errmsg(store.connection().handle()));
        return;
    }
    const std::string like = "%" + needle + "%";
    const std::string match = "\"" + needle + "\"";
    const int count = sqlite3_bind_parameter_count(statement);
    sqlite3_bind_text(statement, 1, kCompany, -1, SQLITE_STATIC);
    if (count >= 2) sqlite3_bind_text(statement, 2, like.c_str(), -1, SQLITE_STATIC);
    if (count >= 3) sqlite3_bind_text(statement, 3, match.c_str(), -1, SQLITE_STATIC);
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        while (sqlite3_step(statement) == SQLITE_ROW) ++rows;
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    state.counters["rows"] = rows;
}

void BM_HandPageIndexWalk(benchmark::State& state) { run_statement(state, index_walk_page(true), "customer 42"); }
void BM_HandPageTrigram(benchmark::State& state) { run_statement(state, trigram_page(), "customer 42"); }
void BM_HandPageIndexWalkNoMatch(benchmark::State& state) { run_statement(state, index_walk_page(true), kNoMatch); }
void BM_HandPageTrigramNoMatch(benchmark::State& state) { run_statement(state, trigram_page(), kNoMatch); }
void BM_HandPageNoSearch(benchmark::State& state) { run_statement(state, index_walk_page(false), ""); }
void BM_HandFacetTrigram(benchmark::State& state) { run_statement(state, trigram_facet(), "customer 42"); }

#define ORVIK_LIST_BENCH(name)          \
    BENCHMARK(name)                     \
        ->Arg(100000)                   \
        ->Arg(1000000)                  \
        ->Unit(benchmark::kMillisecond) \
        ->Repetitions(5)                \
        ->ReportAggregatesOnly(true)

ORVIK_LIST_BENCH(BM_ListFirstPage);
ORVIK_LIST_BENCH(BM_HandPageIndexWalk);
ORVIK_LIST_BENCH(BM_HandPageTrigram);
ORVIK_LIST_BENCH(BM_ListFirstPageWithTotals);
ORVIK_LIST_BENCH(BM_ListFirstPageNoMatch);
ORVIK_LIST_BENCH(BM_HandPageIndexWalkNoMatch);
ORVIK_LIST_BENCH(BM_HandPageTrigramNoMatch);
ORVIK_LIST_BENCH(BM_ListFirstPageNoSearch);
ORVIK_LIST_BENCH(BM_HandPageNoSearch);
ORVIK_LIST_BENCH(BM_ListFacetCount);
ORVIK_LIST_BENCH(BM_HandFacetTrigram);
ORVIK_LIST_BENCH(BM_ListFacetCountCached);

}  // namespace
