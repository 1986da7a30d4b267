// Costing speed: one new movement against a long product history, and a
// full restatement of every product's costs.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "orvik_core/stock/costing/stock_costing.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/stock/kept_ledgers.hpp"
#include "orvik_store/store/store.hpp"

namespace stock = orvik_core::stock;

namespace {

std::string day_text(int index) {
    // Three movements a day from 2020-01-01 on, on a 28-day calendar month.
    const int d = index / 3;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", 2020 + d / 336, 1 + (d / 28) % 12, 1 + d % 28);
    return buf;
}

// A product's history: receipts, sales against orders, transfers between two
// shops, returns and landed costs, in date order.
std::vector<stock::CostMovement> product_history(const std::string& product, int count, std::mt19937& rng) {
    std::vector<stock::CostMovement> out;
    out.reserve(static_cast<std::size_t>(count) + 8);
    std::vector<std::string> receipts;
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    const char* places[] = {"shop-1", "shop-2"};
    int i = 0;
    auto add = [&](const std::string& type, double qty, double cost, const std::string& place) -> stock::CostMovement& {
        stock::CostMovement m;
        m.id = product + "-" + std::to_string(i);
        m.product_id = product;
        m.location_id = place;
        m.type = type;
        m.day = day_text(i * 3 / 2);
        m.created_at = m.day + "T" + std::to_string(100000 + i);
        m.number = std::to_string(i);
        m.qty = qty;
        m.unit_cost = cost;
        ++i;
        out.push_back(std::move(m));
        return out.back();
    };
    while (i < count) {
        const std::string place = places[pick(2)];
        const int roll = pick(20);
        if (roll < 6) {
            auto& r = add("receipt", 10 + pick(20), 5 + pick(10), place);
            r.related_document_id = "PO-" + std::to_string(i / 50);
            receipts.push_back(r.id);
        } else if (roll < 16) {
            auto& s = add("sale", -(1 + pick(8)), 0, place);
            s.related_document_id = "SO-" + std::to_string(i);
        } else if (roll < 18 && i + 1 < count) {
            const double q = 1 + pick(5);
            auto& out_half = add("transfer", -q, 0, place);
            const std::string moment = out_half.created_at;
            auto& in_half = add("transfer", q, 0, place == "shop-1" ? "shop-2" : "shop-1");
            in_half.created_at = moment;
            in_half.day = out.at(out.size() - 2).day;
        } else if (roll < 19 && !receipts.empty()) {
            auto& l = add("landed_cost", 0, 0.5, place);
            l.related_document_line_id = receipts[static_cast<std::size_t>(pick(static_cast<int>(receipts.size())))];
        } else {
            auto& a = add("count_adjustment", pick(2) ? 1 : -1, 0, place);
            (void)a;
        }
    }
    return out;
}

// Stores the costs that costing gives, as the store would hold them.
void store_costs(std::vector<stock::CostMovement>& movements, const stock::CostingSettings& settings) {
    const std::string product = movements.front().product_id;
    auto costs = stock::restate(settings, product, movements, 5);
    std::unordered_map<std::string, const stock::RestatedCost*> by_id;
    for (const auto& c : costs) by_id.emplace(c.id, &c);
    for (auto& m : movements) {
        const auto* c = by_id.at(m.id);
        m.unit_cost = c->unit_cost;
        m.cost_lots = c->lots;
        m.cost_status = c->status;
    }
}

void BM_CostNewMovement(benchmark::State& state) {
    std::mt19937 rng(7);
    const stock::CostingSettings settings;
    auto history = product_history("P", static_cast<int>(state.range(0)), rng);
    store_costs(history, settings);
    stock::CostMovement sale;
    sale.id = "new-sale";
    sale.product_id = "P";
    sale.location_id = "shop-1";
    sale.type = "sale";
    sale.day = "2099-01-01";
    sale.qty = -3;
    sale.related_document_id = "SO-new";
    for (auto _ : state) {
        auto answer = stock::cost_new_movement(settings, history, sale, 5);
        benchmark::DoNotOptimize(answer);
    }
    state.SetComplexityN(state.range(0));
    state.counters["history"] = static_cast<double>(history.size());
}
BENCHMARK(BM_CostNewMovement)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(30000)
    ->Arg(100000)
    ->Arg(300000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// Stores the history with its costs in a fresh in-memory workspace.
std::unique_ptr<orvik_store::store::Store> workspace_with(const std::vector<stock::CostMovement>& history) {
    auto store = orvik_store::store::Store::open_memory("co-bench");
    auto& connection = store->connection();
    connection.exec("BEGIN");
    auto insert = connection.prepare(
        "INSERT INTO stock_movements (id, company_id, created_at, updated_at, version, number, date, product_id, "
        "product, type, qty, location_id, location, unit_cost, note, related_document_id, related_document_line_id, "
        "related_document_type, cost_lots, cost_status) VALUES (?1, 'co-bench', ?2, ?2, 1, ?3, ?4, ?5, 'Widget', ?6, "
        "?7, ?8, 'Shop', ?9, '', ?10, ?11, ?12, ?13, ?14)");
    auto optional = [&](int index, const std::optional<std::string>& text) {
        if (text)
            insert.bind(index, *text);
        else
            insert.bind_null(index);
    };
    for (const auto& m : history) {
        insert.bind(1, m.id).bind(2, m.created_at).bind(3, m.number).bind(4, m.day).bind(5, m.product_id);
        insert.bind(6, m.type).bind(7, m.qty).bind(8, m.location_id).bind(9, m.unit_cost);
        optional(10, m.related_document_id);
        optional(11, m.related_document_line_id);
        optional(12, m.related_document_type);
        optional(13, m.cost_lots ? std::optional<std::string>(stock::cost_lots_text(*m.cost_lots)) : std::nullopt);
        optional(14, m.cost_status);
        insert.execute();
        insert.reset();
    }
    connection.exec("COMMIT");
    return store;
}

// The store's costing step for a sale dated after the whole history (which
// reaches past 2400 at 300,000 movements), written through
// the stock movements' write road, with the product's ledger kept between
// saves (argument 1: 1 keeps, 0 replays every time as before).
void BM_CostNewSaleInStore(benchmark::State& state) {
    std::mt19937 rng(7);
    const stock::CostingSettings settings;
    auto history = product_history("P", static_cast<int>(state.range(0)), rng);
    store_costs(history, settings);
    auto store = workspace_with(history);
    store->kept_ledgers().set_enabled(state.range(1) != 0);
    auto movements = store->entity("stock_movements");
    long n = 0;
    // The first save reads and replays the history once.
    auto sale = [&] {
        ++n;
        char id[32];
        std::snprintf(id, sizeof id, "new-sale-%06ld", n);
        nlohmann::json row = {{"id", id},
                              {"company_id", "co-bench"},
                              {"created_at", std::string("2999-01-01T10:") + (id + 9)},
                              {"updated_at", "2999-01-01T10:00:00.000Z"},
                              {"version", 1},
                              {"number", id},
                              {"date", "2999-01-01"},
                              {"product_id", "P"},
                              {"product", "Widget"},
                              {"type", "sale"},
                              {"qty", -1},
                              {"location_id", "shop-1"},
                              {"location", "Shop"},
                              {"unit_cost", 0},
                              {"note", ""},
                              {"related_document_id", std::string("SO-") + id}};
        movements.save(row);
    };
    sale();
    for (auto _ : state) sale();
    state.counters["history"] = static_cast<double>(history.size());
    state.counters["replays"] = static_cast<double>(store->kept_ledgers().replays());
}
BENCHMARK(BM_CostNewSaleInStore)
    ->Args({1000, 1})
    ->Args({100000, 1})
    ->Args({300000, 1})
    ->Args({1000, 0})
    ->Args({100000, 0})
    ->Unit(benchmark::kMillisecond);

void BM_RestateAll(benchmark::State& state) {
    const int products = static_cast<int>(state.range(0));
    const int per_product = static_cast<int>(state.range(1));
    std::mt19937 rng(11);
    const auto settings = stock::CostingSettings::from_value(nlohmann::json::parse(
        R"({"periods":[{"method":"fifo","from":"2020-02-01"},{"method":"average","from":"2021-01-01"}]})"));
    std::vector<stock::CostMovement> all;
    all.reserve(static_cast<std::size_t>(products) * (per_product + 2));
    for (int p = 0; p < products; ++p) {
        auto one = product_history("prod-" + std::to_string(p), per_product, rng);
        for (auto& m : one) all.push_back(std::move(m));
    }
    std::size_t rewritten_entries = 0;
    for (auto _ : state) {
        // Grouped by product as the store groups them, then each restated.
        std::map<std::string, std::vector<stock::CostMovement>> by_product;
        for (const auto& m : all) by_product[m.product_id].push_back(m);
        rewritten_entries = 0;
        for (const auto& [product, list] : by_product) {
            auto costs = stock::restate(settings, product, list, 5);
            rewritten_entries += costs.size();
            benchmark::DoNotOptimize(costs);
        }
    }
    state.counters["movements"] = static_cast<double>(all.size());
    state.counters["restated"] = static_cast<double>(rewritten_entries);
}
BENCHMARK(BM_RestateAll)->Args({10000, 100})->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RestateOneProduct(benchmark::State& state) {
    std::mt19937 rng(13);
    const stock::CostingSettings settings;
    auto history = product_history("P", static_cast<int>(state.range(0)), rng);
    for (auto _ : state) {
        auto costs = stock::restate(settings, "P", history, 5);
        benchmark::DoNotOptimize(costs);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RestateOneProduct)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
