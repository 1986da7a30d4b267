// Random sequences of stock operations over a few products and locations.
// After every step the stock on hand per product and location must equal
// both an independent model of the operations and the sum of the stored
// movements, and every movement must carry its cost. Further operations join
// by adding a step to stock_property_steps().

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "operation_receipts/stock_operation_rows.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

const std::vector<std::string> kStockPropertyProducts = {"p-1", "p-2"};
const std::vector<std::string> kStockPropertyLocations = {"loc-1", "loc-2", "loc-3"};

// What the operations should have left on hand, by (product, location).
using StockModel = std::map<std::pair<std::string, std::string>, double>;

struct StockRun {
    Store& store;
    std::mt19937& rng;
    StockModel& model;
    std::string request;  // a fresh request id per step

    template <class T>
    const T& pick(const std::vector<T>& from) {
        return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(rng)];
    }
    // Halves from -max to max, so sums stay exact.
    double halves(int max) { return std::uniform_int_distribution<int>(-2 * max, 2 * max)(rng) / 2.0; }
    json call(const std::function<json(Store&)>& operation) { return dispatch(store, operation); }
};

struct StockStep {
    const char* name;
    std::function<void(StockRun&)> run;
};

void adjust_step(StockRun& run) {
    const std::string product = run.pick(kStockPropertyProducts), location = run.pick(kStockPropertyLocations);
    const double quantity = run.halves(6);
    const json payload = {
        {"productId", product}, {"locationId", location}, {"quantity", quantity}, {"reason", "check"}};
    const std::string refusal = refusal_of([&] {
        run.call(
            [&](Store& s) { return execute_stock_adjust(s, "u-1", "dev", run.request, payload, command_context()); });
    });
    if (quantity == 0) {
        EXPECT_EQ(refusal, "Enter a quantity other than zero.");
        return;
    }
    ASSERT_EQ(refusal, "(none)") << payload.dump();
    run.model[{product, location}] += quantity;
}

void transfer_step(StockRun& run) {
    const std::string product = run.pick(kStockPropertyProducts), from = run.pick(kStockPropertyLocations),
                      to = run.pick(kStockPropertyLocations);
    const double quantity = run.halves(4);
    const json payload = {
        {"productId", product}, {"fromLocationId", from}, {"toLocationId", to}, {"quantity", quantity}};
    const std::string refusal = refusal_of([&] {
        run.call(
            [&](Store& s) { return execute_stock_transfer(s, "u-1", "dev", run.request, payload, command_context()); });
    });
    const double available = run.model[{product, from}];
    if (from == to || quantity == 0 || std::fabs(quantity) > available) {
        EXPECT_NE(refusal, "(none)") << payload.dump();
        return;
    }
    ASSERT_EQ(refusal, "(none)") << payload.dump();
    run.model[{product, from}] -= std::fabs(quantity);
    run.model[{product, to}] += std::fabs(quantity);
}

void count_step(StockRun& run) {
    const std::string location = run.pick(kStockPropertyLocations);
    json counts = json::object(), expected = json::object();
    bool differs = false;
    for (const auto& product : kStockPropertyProducts) {
        if (run.rng() % 3 == 0) continue;  // not counted this time
        const double on_hand = run.model[{product, location}];
        // A shelf taken below zero by an adjustment can only be counted at zero or more.
        const double counted = run.rng() % 2 && on_hand >= 0 ? on_hand : std::fabs(run.halves(8));
        counts[product] = counted;
        expected[product] = on_hand;
        differs = differs || counted != on_hand;
    }
    const json payload = {{"locationId", location}, {"counts", counts}, {"expected", expected}};
    const std::string refusal = refusal_of([&] {
        run.call(
            [&](Store& s) { return execute_stock_count(s, "u-1", "dev", run.request, payload, command_context()); });
    });
    if (counts.empty()) {
        EXPECT_EQ(refusal, "Enter at least one counted quantity.");
        return;
    }
    if (!differs) {
        EXPECT_EQ(refusal, "Nothing to adjust: every count matches what is on hand.");
        return;
    }
    ASSERT_EQ(refusal, "(none)") << payload.dump();
    for (const auto& [product, counted] : counts.items()) run.model[{product, location}] = counted.get<double>();
}

std::vector<StockStep> stock_property_steps() {
    return {{"adjust", adjust_step}, {"transfer", transfer_step}, {"count", count_step}};
}

void expect_ledger_matches(Store& store, const StockModel& model, const std::string& context) {
    std::map<std::pair<std::string, std::string>, double> sums;
    for (const json& row : store.entity("stock_movements").all()) {
        ASSERT_TRUE(row["unit_cost"].is_number()) << context << " " << row.dump();
        EXPECT_TRUE(std::isfinite(row["unit_cost"].get<double>())) << context << " " << row.dump();
        sums[{row["product_id"].get<std::string>(), row["location_id"].get<std::string>()}] += row["qty"].get<double>();
    }
    for (const auto& product : kStockPropertyProducts)
        for (const auto& location : kStockPropertyLocations) {
            const auto key = std::make_pair(product, location);
            const double expected = model.count(key) ? model.at(key) : 0.0;
            EXPECT_NEAR(orvik_store::stock::on_hand_at(store, product, location), expected, 1e-9)
                << context << " " << product << "@" << location;
            EXPECT_NEAR(sums[key], expected, 1e-9) << context << " " << product << "@" << location;
        }
}

TEST(StockPropertyTest, OnHandFollowsEveryOperationAndEveryMovementIsCosted) {
    const auto steps = stock_property_steps();
    for (unsigned seed = 1; seed <= 12; ++seed) {
        auto store = Store::open_memory(kCompany);
        seed_stock_business(*store);
        store->entity("locations").save(stock_location("loc-3", "Van"));
        std::mt19937 rng(seed);
        StockModel model;
        for (int i = 0; i < 30; ++i) {
            const StockStep& step = steps[rng() % steps.size()];
            StockRun run{*store, rng, model, "r-" + std::to_string(seed) + "-" + std::to_string(i)};
            step.run(run);
            if (::testing::Test::HasFatalFailure()) return;
            expect_ledger_matches(*store, model,
                                  "seed " + std::to_string(seed) + " step " + std::to_string(i) + " " + step.name);
            if (::testing::Test::HasFailure()) return;
        }
    }
}

}  // namespace
