// Speed of the rules a till calls on every key press, through the rule
// operations and, as the baseline in the same run, the core rules called
// directly with values already in the core's types.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_core/money/format_money.hpp"
#include "orvik_core/pos/pos_discounts.hpp"
#include "orvik_core/pos/pos_tenders.hpp"
#include "orvik_core/restaurant/configured_sale_totals.hpp"

namespace domain = orvik_bridge::api::domain;
namespace pos = orvik_core::pos;

namespace {

constexpr int kCartLines = 50;

// A charge split over cash, card and mobile money, as a busy till enters it.
const std::vector<domain::DomainPosTender> kTenders{
    {4000, "cash", std::nullopt}, {2500.5, "card", std::string(" 4242 ")}, {1200, "mpesa", std::string("QK12XY")}};
const std::vector<pos::PosTender> kCoreTenders{
    {"cash", std::nullopt, 4000}, {"card", std::string(" 4242 "), 2500.5}, {"mpesa", std::string("QK12XY"), 1200}};
const std::vector<std::string> kMethods{"cash", "card", "mpesa", "bank_transfer"};

std::vector<double> cart_line_totals() {
    std::vector<double> lines;
    for (int i = 0; i < kCartLines; ++i) lines.push_back(1.25 * (i % 7 + 1) * (100 + 13 * i));
    return lines;
}

double cart_subtotal(const std::vector<double>& lines) {
    double sum = 0;
    for (double line : lines) sum += line;
    return sum;
}

domain::DomainDiscountSettings discount_settings() {
    return {true,
            500,
            15,
            {{"staff", "Staff", "percent", 10, true},
             {"loyal", "Loyal customer", "percent", 5, true},
             {"damaged", "Damaged box", "amount", 250, true},
             {"manager", "Manager", "percent", 20, false},
             {"promo", "Promotion", "amount", 100, true}}};
}

pos::DiscountSettings core_discount_settings() {
    pos::DiscountSettings s;
    s.allow_custom = true;
    s.max_custom_amount = 500;
    s.max_custom_percent = 15;
    s.presets = {{"staff", "Staff", "percent", 10, true},
                 {"loyal", "Loyal customer", "percent", 5, true},
                 {"damaged", "Damaged box", "amount", 250, true},
                 {"manager", "Manager", "percent", 20, false},
                 {"promo", "Promotion", "amount", 100, true}};
    return s;
}

void BM_DomainRemainingToTender(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(domain::domain_remaining_to_tender(kTenders, 9000));
}

void BM_CoreRemainingToTender(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pos::remaining_to_tender(kCoreTenders, 9000));
}

void BM_DomainPlanPosTenders(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(domain::domain_plan_pos_tenders(kMethods, kTenders, 7500));
}

void BM_CorePlanPosTenders(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(pos::plan_pos_tenders(kMethods, kCoreTenders, 7500));
}

void BM_DomainPosDiscountAmount(benchmark::State& state) {
    const auto settings = discount_settings();
    for (auto _ : state)
        benchmark::DoNotOptimize(domain::domain_pos_discount_amount("preset:promo", 7500, settings, "percent", 12.5));
}

void BM_CorePosDiscountAmount(benchmark::State& state) {
    const auto settings = core_discount_settings();
    for (auto _ : state)
        benchmark::DoNotOptimize(pos::pos_discount_amount("preset:promo", settings, "percent", 7500, 12.5));
}

// The cart's 50 line totals are summed on each call, as the till does.
void BM_DomainConfiguredSaleTotals50Lines(benchmark::State& state) {
    const auto lines = cart_line_totals();
    const domain::DomainTaxSettings tax{true, "VAT", "inclusive", 18, "TIN-100-200", "nearest"};
    for (auto _ : state)
        benchmark::DoNotOptimize(domain::domain_calculate_configured_sale_totals(cart_subtotal(lines), tax, 250));
}

void BM_CoreConfiguredSaleTotals50Lines(benchmark::State& state) {
    const auto lines = cart_line_totals();
    const orvik_core::restaurant::TaxSettings tax{true, "VAT", "inclusive", 18, "TIN-100-200", "nearest"};
    for (auto _ : state)
        benchmark::DoNotOptimize(
            orvik_core::restaurant::calculate_configured_sale_totals(tax, cart_subtotal(lines), 250));
}

void BM_DomainFormatMoney(benchmark::State& state) {
    const std::optional<std::string> currency = "KES";
    for (auto _ : state) benchmark::DoNotOptimize(domain::domain_format_money(123456.785, currency));
}

void BM_CoreFormatMoney(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(orvik_core::money::format_money("KES", 123456.785));
}

}  // namespace

#define TILL_BENCH(name) BENCHMARK(name)->Repetitions(7)->ReportAggregatesOnly(true)

TILL_BENCH(BM_DomainRemainingToTender);
TILL_BENCH(BM_CoreRemainingToTender);
TILL_BENCH(BM_DomainPlanPosTenders);
TILL_BENCH(BM_CorePlanPosTenders);
TILL_BENCH(BM_DomainPosDiscountAmount);
TILL_BENCH(BM_CorePosDiscountAmount);
TILL_BENCH(BM_DomainConfiguredSaleTotals50Lines);
TILL_BENCH(BM_CoreConfiguredSaleTotals50Lines);
TILL_BENCH(BM_DomainFormatMoney);
TILL_BENCH(BM_CoreFormatMoney);
