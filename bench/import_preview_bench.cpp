// What a 100,000-row product spreadsheet costs on its way to a preview:
// reading the table, mapping its columns and rewriting it with the field keys,
// and the product preview of that text, beside the table reading alone. The
// peak resident memory that the whole road adds is reported against the
// file's size.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <string>

#include "orvik_core/imports/import_mapping.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/imports/import_preview.hpp"

namespace {

namespace imports = orvik_core::imports;

constexpr int kImportRows = 100'000;

// A shop's own export: its column names, quoted cells with commas, CRLF.
const std::string& import_bench_csv() {
    static const std::string csv = [] {
        std::string out = "Item Code,Item Description,Category,UoM,Qty on hand,Reorder point,Cost,Sale Price\r\n";
        for (int n = 0; n < kImportRows; ++n) {
            out += "SKU-" + std::to_string(100000 + n) + ",\"Product " + std::to_string(n) +
                   ", 500 g\",Groceries,each," + std::to_string(n % 97) + ",10,\"1," + std::to_string(100 + n % 900) +
                   ".50\"," + std::to_string(1800 + n % 500) + "\r\n";
        }
        return out;
    }();
    return csv;
}

long import_bench_peak_kib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

std::size_t import_bench_road(const std::string& csv) {
    const auto& fields = *imports::import_target_fields("products");
    imports::ColumnMapping mapping;
    std::string mapped;
    {
        const imports::ParsedImportTable table = imports::parse_import_table(csv, true);
        mapping = imports::build_auto_column_mapping(fields, table.columns);
        mapped = imports::create_mapped_table_csv(table.rows, fields, mapping);
    }
    const auto preview = imports::preview_product_import(mapped);
    return preview.rows.size() + preview.issues.size();
}

// Registered first: the peak it measures must not include an earlier benchmark's.
void BM_ProductImportParseMapPreview(benchmark::State& state) {
    const std::string& csv = import_bench_csv();
    const long before = import_bench_peak_kib();
    std::size_t rows = import_bench_road(csv);
    const long after = import_bench_peak_kib();
    for (auto _ : state) {
        rows = import_bench_road(csv);
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["file_MiB"] = static_cast<double>(csv.size()) / (1024.0 * 1024.0);
    state.counters["peak_rss_growth_MiB"] = static_cast<double>(after - before) / 1024.0;
    state.counters["growth_per_file_size"] = static_cast<double>(after - before) * 1024.0 / csv.size();
}
BENCHMARK(BM_ProductImportParseMapPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ProductImportParseOnly(benchmark::State& state) {
    const std::string& csv = import_bench_csv();
    for (auto _ : state) {
        const imports::ParsedImportTable table = imports::parse_import_table(csv, true);
        benchmark::DoNotOptimize(table.rows.size());
    }
    state.counters["rows"] = kImportRows;
}
BENCHMARK(BM_ProductImportParseOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
