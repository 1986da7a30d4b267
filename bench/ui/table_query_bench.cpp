// runTableQuery over 50,000 rows with a sort, two filters, a search and grouping, beside a plain
// stable sort of the same rows as the in-run baseline.

#include "orvik_ui/table/table_query.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

using namespace orvik_ui::table;

namespace {

struct BenchRow {
    int id;
    QString name;
    QString status;
    QString category;
    double amount;
    QDateTime at;
};

TableRows<BenchRow> benchRows(int n) {
    std::mt19937 rng(42);
    static const char* words[] = {"Sukari", "unga", "Mchele", "maziwa", "Sabuni", "chai", "Mafuta", "Ébène"};
    static const char* statuses[] = {"open", "paid", "void", "draft"};
    std::vector<BenchRow> rows;
    rows.reserve(n);
    const QDateTime base(QDate(2026, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < n; ++i)
        rows.push_back({i, QString("%1 %2 %3").arg(words[rng() % 8]).arg(words[rng() % 8]).arg(i), statuses[rng() % 4],
                        QString("cat%1").arg(rng() % 40), static_cast<double>(rng() % 100000) / 100.0,
                        base.addSecs(static_cast<qint64>(rng() % (365 * 24 * 3600)))});
    return tableRows(std::move(rows));
}

TableSchema<BenchRow> benchSchema() {
    TableSchema<BenchRow> s;
    s.sorts = {{"name", [](const BenchRow& r) { return TableValue(r.name); }},
               {"amount", [](const BenchRow& r) { return TableValue(r.amount); }}};
    s.searchText = [](const BenchRow& r) { return r.name; };
    s.filters = {std::make_shared<TableChoiceFilter<BenchRow>>("status",
                                                               [](const BenchRow& r) { return QStringList{r.status}; }),
                 std::make_shared<TableNumberFilter<BenchRow>>(
                     "amount", [](const BenchRow& r) { return std::optional<double>(r.amount); })};
    s.groupings = {{"category", [](const BenchRow& r) { return r.category; }}};
    s.sums = {{"amount", [](const BenchRow& r) { return TableNumber(r.amount); }}};
    return s;
}

TableQuery benchQuery(const QString& sortField) {
    TableQuery q;
    q.sort = TableSort{sortField, TableSortDirection::descending};
    q.filters.set("status", std::make_shared<TableChoiceValue>(QStringList{"open", "paid"}));
    q.filters.set("amount", std::make_shared<TableNumberRange>(50, 900));
    q.search = "MA";
    q.groupBy = "category";
    q.pageSize = 50;
    return q;
}

// A new row list each iteration: the sort runs every time (nothing cached).
void BM_TableQueryColdTextSort(benchmark::State& state) {
    const auto schema = benchSchema();
    const auto q = benchQuery("name");
    const auto source = benchRows(50000);
    for (auto _ : state) {
        state.PauseTiming();
        auto rows = tableRows(*source);
        state.ResumeTiming();
        auto r = runTableQuery(rows, schema, q);
        benchmark::DoNotOptimize(r.matched.data());
    }
}
BENCHMARK(BM_TableQueryColdTextSort)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_TableQueryColdNumberSort(benchmark::State& state) {
    const auto schema = benchSchema();
    const auto q = benchQuery("amount");
    const auto source = benchRows(50000);
    for (auto _ : state) {
        state.PauseTiming();
        auto rows = tableRows(*source);
        state.ResumeTiming();
        auto r = runTableQuery(rows, schema, q);
        benchmark::DoNotOptimize(r.matched.data());
    }
}
BENCHMARK(BM_TableQueryColdNumberSort)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The same list again (a page change or a new search): the cached order is reused.
void BM_TableQueryWarm(benchmark::State& state) {
    const auto schema = benchSchema();
    const auto q = benchQuery("name");
    const auto rows = benchRows(50000);
    runTableQuery(rows, schema, q);
    for (auto _ : state) {
        auto r = runTableQuery(rows, schema, q);
        benchmark::DoNotOptimize(r.matched.data());
    }
}
BENCHMARK(BM_TableQueryWarm)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Where the warm time goes: the same query without its search, and without anything but paging.
void BM_TableQueryWarmNoSearch(benchmark::State& state) {
    const auto schema = benchSchema();
    auto q = benchQuery("name");
    q.search.clear();
    const auto rows = benchRows(50000);
    runTableQuery(rows, schema, q);
    for (auto _ : state) {
        auto r = runTableQuery(rows, schema, q);
        benchmark::DoNotOptimize(r.matched.data());
    }
}
BENCHMARK(BM_TableQueryWarmNoSearch)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_TableQueryPagingOnly(benchmark::State& state) {
    const auto schema = benchSchema();
    const auto rows = benchRows(50000);
    for (auto _ : state) {
        auto r = runTableQuery(rows, schema, TableQuery{});
        benchmark::DoNotOptimize(r.matched.data());
    }
}
BENCHMARK(BM_TableQueryPagingOnly)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Baseline: a plain stable sort of the same rows by the same text key, case folded.
void BM_BaselineStableSortByName(benchmark::State& state) {
    const auto source = benchRows(50000);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<BenchRow> rows = *source;
        state.ResumeTiming();
        std::stable_sort(rows.begin(), rows.end(), [](const BenchRow& a, const BenchRow& b) {
            return QString::compare(a.name, b.name, Qt::CaseInsensitive) > 0;
        });
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BaselineStableSortByName)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
