// The rules a till calls on every key press, through the App's rule front
// (App records in, App records out) and, as the baseline in the same run, the
// same rule operations called directly with records already in the core's
// shapes. The front's own cost is the copying both ways.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_bridge/api/domain/restaurant.hpp"
#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_bridge/api/domain/wholesale.hpp"
#include "orvik_domain/catalogue/weight_barcode.hpp"
#include "orvik_domain/money/money_format.hpp"
#include "orvik_domain/restaurant/restaurant_totals.hpp"
#include "orvik_domain/till/pos_credit.hpp"
#include "orvik_domain/till/pos_discounts.hpp"
#include "orvik_domain/till/pos_tenders.hpp"

namespace core = orvik_bridge::api::domain;
namespace till = orvik_domain::till;
namespace restaurant = orvik_domain::restaurant;

namespace {

constexpr int kFrontCartLines = 50;
constexpr int kFrontCreditOrders = 40;

// A charge split over cash, card and mobile money, as a busy till enters it.
const std::vector<till::PosTender> kFrontTenders{
    {4000, "cash", std::nullopt, "internal", std::nullopt, std::nullopt},
    {2500.5, "card", std::string(" 4242 "), "manual_external", std::string("Till 2"), std::string("4242")},
    {1200, "mobile_money", std::string("QK12XY"), "manual_external", std::string("M-Pesa"), std::nullopt}};
const std::vector<core::DomainPosTender> kCoreTenders{{4000, "cash", std::nullopt},
                                                      {2500.5, "card", std::string(" 4242 ")},
                                                      {1200, "mobile_money", std::string("QK12XY")}};
const std::vector<std::string> kFrontMethods{"cash", "card", "mobile_money", "bank"};

const till::DiscountSettings kFrontDiscounts{true,
                                             500,
                                             15,
                                             {{"staff", "Staff", "percent", 10, true},
                                              {"loyal", "Loyal customer", "percent", 5, true},
                                              {"damaged", "Damaged box", "amount", 250, true},
                                              {"manager", "Manager", "percent", 20, false},
                                              {"promo", "Promotion", "amount", 100, true}}};
const core::DomainDiscountSettings kCoreDiscounts{true,
                                                  500,
                                                  15,
                                                  {{"staff", "Staff", "percent", 10, true},
                                                   {"loyal", "Loyal customer", "percent", 5, true},
                                                   {"damaged", "Damaged box", "amount", 250, true},
                                                   {"manager", "Manager", "percent", 20, false},
                                                   {"promo", "Promotion", "amount", 100, true}}};

const restaurant::TaxSettings kFrontTax{true, "VAT", "inclusive", 18, "VRN-1", "nearest"};
const core::DomainTaxSettings kCoreTax{true, "VAT", "inclusive", 18, "VRN-1", "nearest"};

std::vector<till::CreditOrder> frontCreditOrders() {
    std::vector<till::CreditOrder> orders;
    for (int i = 0; i < kFrontCreditOrders; ++i)
        orders.push_back(
            {"c-" + std::to_string(i % 7), i % 5 == 0 ? "void" : "confirmed", 1000.0 + 37 * i, 250.0 * (i % 3)});
    return orders;
}

std::string coreCreditInput() {
    nlohmann::json input = {
        {"enabled", true},      {"customerId", "c-3"}, {"customerLimit", 50000},           {"defaultLimit", 20000},
        {"shopLimit", nullptr}, {"amount", 3500},      {"orders", nlohmann::json::array()}};
    for (const auto& o : frontCreditOrders())
        input["orders"].push_back(
            {{"customerId", o.customerId}, {"status", o.status}, {"total", o.total}, {"paid", o.paid}});
    return input.dump();
}

std::vector<restaurant::RestaurantOrderLine> frontOrderLines() {
    std::vector<restaurant::RestaurantOrderLine> lines;
    for (int i = 0; i < kFrontCartLines; ++i) {
        restaurant::RestaurantOrderLine line;
        line.id = "l-" + std::to_string(i);
        line.productId = "p-" + std::to_string(i % 17);
        line.description = "Item " + std::to_string(i);
        line.quantity = static_cast<double>(i % 4 + 1);
        line.unitPrice = 125.0 * (i % 7 + 1);
        line.cancelledQuantity = i % 9 == 0 ? 1.0 : 0.0;
        line.sentQuantity = 0.0;
        lines.push_back(line);
    }
    return lines;
}

std::vector<core::DomainRestaurantOrderLine> coreOrderLines() {
    std::vector<core::DomainRestaurantOrderLine> lines;
    for (const auto& l : frontOrderLines())
        lines.push_back({l.id, l.productId, l.description.value_or(""), "",
                         orvik_domain::availability::nativeJsValue(l.quantity),
                         orvik_domain::availability::nativeJsValue(l.unitPrice),
                         orvik_domain::availability::nativeJsValue(l.cancelledQuantity),
                         orvik_domain::availability::nativeJsValue(l.sentQuantity), "", std::nullopt, 0});
    return lines;
}

void BM_FrontRemainingToTender(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(till::remainingToTender(kFrontTenders, 9000));
}
void BM_CoreRemainingToTender(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(core::domain_remaining_to_tender(kCoreTenders, 9000));
}

void BM_FrontPlanPosTenders(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(till::planPosTenders(kFrontMethods, kFrontTenders, 7500));
}
void BM_CorePlanPosTenders(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(core::domain_plan_pos_tenders(kFrontMethods, kCoreTenders, 7500));
}

void BM_FrontPlanPosCredit(benchmark::State& state) {
    const auto orders = frontCreditOrders();
    for (auto _ : state)
        benchmark::DoNotOptimize(till::planPosCredit(true, "c-3", 50000, 20000, std::nullopt, orders, 3500));
}
void BM_CorePlanPosCredit(benchmark::State& state) {
    const std::string input = coreCreditInput();
    for (auto _ : state) benchmark::DoNotOptimize(core::domain_plan_pos_credit_json(input));
}

void BM_FrontPosDiscountAmount(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(till::posDiscountAmount(0, "preset:damaged", kFrontDiscounts, 18250));
}
void BM_CorePosDiscountAmount(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(
            core::domain_pos_discount_amount("preset:damaged", 18250, kCoreDiscounts, "amount", 0));
}

void BM_FrontParseWeightBarcode(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(orvik_domain::catalogue::parseWeightBarcode("2112345012507"));
}
void BM_CoreParseWeightBarcode(benchmark::State& state) {
    const core::DomainWeightBarcodeSettings settings{{"20", "21", "22"}, 5, 5, 2, "price"};
    for (auto _ : state) benchmark::DoNotOptimize(core::domain_parse_weight_barcode("2112345012507", settings));
}

void BM_FrontWeightBarcodeCartLine(benchmark::State& state) {
    const orvik_domain::catalogue::WeightBarcode barcode{"12345", "weight", 0.75};
    for (auto _ : state) benchmark::DoNotOptimize(orvik_domain::catalogue::weightBarcodeCartLine(barcode, 800));
}
void BM_CoreWeightBarcodeCartLine(benchmark::State& state) {
    const core::DomainWeightBarcode barcode{"12345", "weight", 0.75};
    for (auto _ : state) benchmark::DoNotOptimize(core::domain_weight_barcode_cart_line(barcode, 800));
}

void BM_FrontConfiguredSaleTotals(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(restaurant::calculateConfiguredSaleTotals(18250, kFrontTax, 250));
}
void BM_CoreConfiguredSaleTotals(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(core::domain_calculate_configured_sale_totals(18250, kCoreTax, 250));
}

void BM_FrontRestaurantOrderTotals(benchmark::State& state) {
    const auto lines = frontOrderLines();
    const std::optional<restaurant::TaxSettings> tax = kFrontTax;
    for (auto _ : state)
        benchmark::DoNotOptimize(restaurant::calculateRestaurantOrderTotals(lines, 3000, true, 500, tax));
}
void BM_CoreRestaurantOrderTotals(benchmark::State& state) {
    const auto lines = coreOrderLines();
    const std::optional<core::DomainTaxSettings> tax = kCoreTax;
    for (auto _ : state)
        benchmark::DoNotOptimize(core::domain_calculate_restaurant_order_totals(lines, 3000, 500, tax, true));
}

// The cart total shown after every key: the App formats finite amounts itself.
void BM_FrontFormatMoney(benchmark::State& state) {
    const std::optional<std::string> kes("KES");
    for (auto _ : state) benchmark::DoNotOptimize(orvik_domain::money::formatMoney(1234567.891, kes));
}
void BM_CoreFormatMoney(benchmark::State& state) {
    const std::optional<std::string> kes("KES");
    for (auto _ : state) benchmark::DoNotOptimize(core::domain_format_money(1234567.891, kes));
}

}  // namespace

BENCHMARK(BM_FrontRemainingToTender);
BENCHMARK(BM_CoreRemainingToTender);
BENCHMARK(BM_FrontPlanPosTenders);
BENCHMARK(BM_CorePlanPosTenders);
BENCHMARK(BM_FrontPlanPosCredit);
BENCHMARK(BM_CorePlanPosCredit);
BENCHMARK(BM_FrontPosDiscountAmount);
BENCHMARK(BM_CorePosDiscountAmount);
BENCHMARK(BM_FrontParseWeightBarcode);
BENCHMARK(BM_CoreParseWeightBarcode);
BENCHMARK(BM_FrontWeightBarcodeCartLine);
BENCHMARK(BM_CoreWeightBarcodeCartLine);
BENCHMARK(BM_FrontConfiguredSaleTotals);
BENCHMARK(BM_CoreConfiguredSaleTotals);
BENCHMARK(BM_FrontRestaurantOrderTotals);
BENCHMARK(BM_CoreRestaurantOrderTotals);
BENCHMARK(BM_FrontFormatMoney);
BENCHMARK(BM_CoreFormatMoney);
