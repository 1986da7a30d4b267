// What the data export costs the App: the export tables of a business with
// 10,000 sales orders (their lines, customers, products, invoices and
// payments) against the same source written by the JSON writer alone, and one
// money text.

#include <benchmark/benchmark.h>

#include <array>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "orvik_bridge/api/domain/export.hpp"
#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"

namespace {

namespace domain = orvik_bridge::api::domain;
using nlohmann::json;

constexpr int kOrders = 10'000;
constexpr int kCustomers = 1'000;
constexpr int kProducts = 500;

std::string export_id(const char* prefix, int n) { return prefix + std::to_string(n); }

json export_product(int n) {
    return {{"id", export_id("prod-", n)},
            {"sku", "SKU-" + std::to_string(10000 + n)},
            {"name", "Product " + std::to_string(n) + ", 500 g"},
            {"description", "Packed \"fresh\" daily"},
            {"category", "Groceries"},
            {"type", "stocked"},
            {"unit", "each"},
            {"onHand", 40.0 + n % 17},
            {"reorderPoint", 10},
            {"unitCost", 1250.5 + n},
            {"unitPrice", 1800.0 + n},
            {"isActive", n % 11 != 0}};
}

json export_customer(int n) {
    return {{"id", export_id("cust-", n)},
            {"name", "Customer " + std::to_string(n)},
            {"contactName", "Contact " + std::to_string(n)},
            {"phone", "+255712" + std::to_string(100000 + n)},
            {"email", "c" + std::to_string(n) + "@example.test"},
            {"billingAddress", "Plot " + std::to_string(n) + ", Dar es Salaam"},
            {"status", "active"},
            {"creditLimit", 500000},
            {"balance", 1200.75},
            {"paymentTermsDays", n % 4 == 0 ? 0 : 30},
            {"defaultDiscountPercent", 0},
            {"tin", "100-200-" + std::to_string(n)}};
}

json export_order(int n) {
    json lines = json::array();
    const int line_count = 3 + n % 3;
    double subtotal = 0;
    for (int i = 0; i < line_count; ++i) {
        const int product = (n * 7 + i) % kProducts;
        const double quantity = 1 + (n + i) % 5;
        const double price = 1800.0 + product;
        subtotal += quantity * price;
        lines.push_back({{"id", export_id("sol-", n * 10 + i)},
                         {"lineNumber", i + 1},
                         {"productId", export_id("prod-", product)},
                         {"sku", "SKU-" + std::to_string(10000 + product)},
                         {"description", "Product " + std::to_string(product)},
                         {"quantity", quantity},
                         {"unitPrice", price},
                         {"discountType", nullptr},
                         {"discountValue", 0},
                         {"lineTotal", quantity * price}});
    }
    const double tax = subtotal * 0.18;
    return {{"id", export_id("so-", n)},
            {"number", "SO-" + std::to_string(100000 + n)},
            {"date", "2026-01-" + std::to_string(10 + n % 18)},
            {"customerId", export_id("cust-", n % kCustomers)},
            {"customer", "Customer " + std::to_string(n % kCustomers)},
            {"status", n % 9 == 0 ? "draft" : "open"},
            {"subtotal", subtotal},
            {"freight", 0},
            {"tax", tax},
            {"total", subtotal + tax},
            {"paid", n % 2 == 0 ? subtotal + tax : 0.0},
            {"invoiced", subtotal + tax},
            {"terms", "Net 30"},
            {"salesRep", "Rep " + std::to_string(n % 7)},
            {"remarks", n % 5 == 0 ? "Deliver before noon, gate \"B\"" : ""},
            {"lines", lines}};
}

// One source text, built once.
const std::string& export_source_text() {
    static const std::string text = [] {
        json source = json::object();
        for (const char* key : {"products", "customers", "suppliers", "salesQuotes", "salesOrders", "purchaseOrders",
                                "invoices", "customerPayments", "supplierPayments", "stockMovements"})
            source[key] = json::array();
        for (int n = 0; n < kProducts; ++n) source["products"].push_back(export_product(n));
        for (int n = 0; n < kCustomers; ++n) source["customers"].push_back(export_customer(n));
        for (int n = 0; n < kOrders; ++n) {
            json order = export_order(n);
            if (n % 2 == 0) {
                source["invoices"].push_back({{"id", export_id("inv-", n)},
                                              {"number", "INV-" + std::to_string(100000 + n)},
                                              {"date", order["date"]},
                                              {"customerId", order["customerId"]},
                                              {"salesOrderId", order["id"]},
                                              {"status", "paid"},
                                              {"total", order["total"]},
                                              {"paid", order["paid"]}});
                source["customerPayments"].push_back({{"id", export_id("pay-", n)},
                                                      {"number", "PAY-" + std::to_string(100000 + n)},
                                                      {"date", order["date"]},
                                                      {"customerId", order["customerId"]},
                                                      {"salesOrderId", order["id"]},
                                                      {"amount", order["paid"]},
                                                      {"method", "cash"},
                                                      {"reference", ""}});
            }
            source["salesOrders"].push_back(std::move(order));
        }
        return source.dump();
    }();
    return text;
}

void BM_BuildExportTables(benchmark::State& state) {
    const std::string& source = export_source_text();
    for (auto _ : state) benchmark::DoNotOptimize(domain::domain_build_export_tables_json(source, "all"));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
    state.counters["source_MB"] = static_cast<double>(source.size()) / 1e6;
}
BENCHMARK(BM_BuildExportTables)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baseline: the same source read and written by the JSON reader and writer alone.
void BM_BaselineParseAndWrite(benchmark::State& state) {
    const std::string& source = export_source_text();
    for (auto _ : state) benchmark::DoNotOptimize(orvik_common::json::write_json(orvik_common::json::parse(source)));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * source.size()));
}
BENCHMARK(BM_BaselineParseAndWrite)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// Baseline: writing the already parsed source.
void BM_BaselineWriteOnly(benchmark::State& state) {
    const json parsed = orvik_common::json::parse(export_source_text());
    for (auto _ : state) benchmark::DoNotOptimize(orvik_common::json::write_json(parsed));
}
BENCHMARK(BM_BaselineWriteOnly)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ExportDatasetCsv(benchmark::State& state) {
    const std::string& source = export_source_text();
    for (auto _ : state) benchmark::DoNotOptimize(domain::domain_export_dataset_json(source, "all", "csv"));
}
BENCHMARK(BM_ExportDatasetCsv)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_FormatMoney(benchmark::State& state) {
    const std::array<std::optional<std::string>, 4> currencies{std::string("KES"), std::string("TZS"), std::nullopt,
                                                               std::string("XYZ")};
    const std::array<double, 5> amounts{1234.5, -1234.567, 0.005, 98765432.1, 12};
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(domain::domain_format_money(amounts[i % amounts.size()], currencies[i % 4]));
        ++i;
    }
}
BENCHMARK(BM_FormatMoney)->Unit(benchmark::kNanosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
