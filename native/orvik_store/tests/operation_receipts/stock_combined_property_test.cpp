// Every stock operation and the shipments in one random sequence, as the
// dispatcher runs them: after every step the stock on hand per product and
// location is the sum of the stored movements and what the answered results
// wrote, every movement written carries its cost, and a refused step leaves
// every row of the workspace as it was.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "operation_receipts/goods_fixture.hpp"
#include "orvik_store/operation_receipts/order_fulfilment.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_commands.hpp"
#include "orvik_store/operation_receipts/stock_assemble.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/operation_receipts/stock_receive.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using namespace orvik_store::test_support;
namespace ops = orvik_store::operation_receipts;
namespace ship = orvik_store::operation_receipts::shipments;
using orvik_store::store::Store;
using orvik_store::store::StoreError;

const std::vector<std::string> kMixedProducts = {"p-a", "p-b", "p-out"};
const std::vector<std::string> kMixedLocations = {"loc-a", "loc-b"};

// Two components and the product built of them, a purchase order for the
// components, an open sales order for all three, a little stock at Main.
void mixed_seed(Store& store) {
    goods_basics(store);
    store.entity("products").save(goods_product("p-a", "Flour", 1.5));
    store.entity("products").save(goods_product("p-b", "Sugar", 3.0));
    store.entity("products").save(goods_product("p-out", "Cake", 0.0));
    store.entity("purchase_orders").save(goods_purchase_order());
    store.entity("purchase_order_lines").save(goods_line("purchase_order_lines", "pl-a", 1, "p-a", 80));
    store.entity("purchase_order_lines").save(goods_line("purchase_order_lines", "pl-b", 2, "p-b", 60));
    json order = sales_order("so-1");
    order["status"] = "open";
    store.entity("sales_orders").save(order);
    store.entity("sales_order_lines").save(goods_line("sales_order_lines", "sl-a", 1, "p-a", 40));
    store.entity("sales_order_lines").save(goods_line("sales_order_lines", "sl-b", 2, "p-b", 30));
    store.entity("sales_order_lines").save(goods_line("sales_order_lines", "sl-out", 3, "p-out", 10));
    store.entity("stock_movements").save(goods_stock("s-a", "p-a", "loc-a", 8, 1.5));
    store.entity("stock_movements").save(goods_stock("s-b", "p-b", "loc-a", 6, 3.0));
}

// Every stored row of every table, as text: what a refused step must leave alone.
std::vector<std::string> mixed_every_row(Store& store) {
    std::vector<std::string> rows;
    std::vector<std::string> tables = {"pending_mutations"};
    for (const auto& table : orvik_store::schema::tables()) tables.emplace_back(table.name);
    for (const auto& table : tables) {
        auto statement = store.connection().prepare("SELECT * FROM \"" + table + "\" ORDER BY rowid");
        while (statement.step()) {
            std::string text = table;
            for (int i = 0; i < statement.column_count(); ++i)
                text += "|" + std::to_string(statement.column_type(i)) + ":" + statement.column_text(i);
            rows.push_back(std::move(text));
        }
    }
    return rows;
}

using MixedShelf = std::map<std::pair<std::string, std::string>, double>;

struct MixedRun {
    Store& store;
    std::mt19937& random;
    std::string request;
    std::string actor = "u-owner";

    int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }
    const std::string& product() { return kMixedProducts[static_cast<std::size_t>(pick(3))]; }
    const std::string& location() { return kMixedLocations[static_cast<std::size_t>(pick(2))]; }
    double on_hand(const std::string& product, const std::string& location) {
        return orvik_store::stock::on_hand_at(store, product, location);
    }
};

// A step names its command and builds the call; refusals are allowed for all.
struct MixedCall {
    std::string command;
    std::function<json(Store&, const std::string&)> run;  // (store, request id)
    std::function<void(Store&)> check = {};               // what an answered call must have done
};

using Execute = json (*)(Store&, std::string_view, std::string_view, std::string_view, const json&, const json&);

MixedCall mixed_plain(MixedRun& run, const std::string& command, Execute execute, json payload) {
    const std::string actor = run.actor;
    return {command, [=](Store& s, const std::string& request) {
                return execute(s, actor, "dev", request, payload, command_context("cmd-" + request));
            }};
}

MixedCall mixed_adjust(MixedRun& run) {
    const std::string product = run.product(), location = run.location();
    const double before = run.on_hand(product, location), quantity = (run.pick(17) - 8) / 2.0;
    MixedCall call =
        mixed_plain(run, "stock.adjust", ops::execute_stock_adjust,
                    {{"productId", product}, {"locationId", location}, {"quantity", quantity}, {"reason", "check"}});
    call.check = [=](Store& s) { EXPECT_EQ(orvik_store::stock::on_hand_at(s, product, location), before + quantity); };
    return call;
}

MixedCall mixed_transfer(MixedRun& run) {
    const std::string product = run.product();
    return mixed_plain(run, "stock.transfer.dispatch", ops::execute_stock_transfer,
                       {{"productId", product},
                        {"fromLocationId", run.location()},
                        {"toLocationId", run.location()},
                        {"quantity", run.pick(9) / 2.0}});
}

MixedCall mixed_count(MixedRun& run) {
    const std::string location = run.location();
    json counts = json::object(), expected = json::object();
    for (const auto& product : kMixedProducts) {
        if (run.pick(3) == 0) continue;
        const double on_hand = run.on_hand(product, location);
        counts[product] = static_cast<double>(run.pick(12));
        // Now and then the sheet was opened before stock moved.
        expected[product] = run.pick(8) == 0 ? on_hand + 1 : on_hand;
    }
    MixedCall call = mixed_plain(run, "stock.count", ops::execute_stock_count,
                                 {{"locationId", location}, {"counts", counts}, {"expected", expected}});
    call.check = [=](Store& s) {
        for (const auto& [product, counted] : counts.items())
            EXPECT_EQ(orvik_store::stock::on_hand_at(s, product, location), counted.get<double>()) << product;
    };
    return call;
}

MixedCall mixed_receive(MixedRun& run) {
    json lines = json::array();
    for (const char* line : {"pl-a", "pl-b"})
        if (run.pick(3) > 0) lines.push_back({{"lineId", line}, {"quantity", 1 + run.pick(12)}});
    json payload = {{"purchaseOrderId", "po-1"},
                    {"locationId", run.location()},
                    {"date", "2026-02-0" + std::to_string(1 + run.pick(9))},
                    {"expectedReceived", json::object()}};
    if (run.pick(4) > 0) payload["lines"] = lines;
    return mixed_plain(run, "stock.receive", ops::execute_stock_receive, payload);
}

MixedCall mixed_assemble(MixedRun& run) {
    return mixed_plain(run, "stock.assemble", ops::execute_stock_assemble,
                       {{"locationId", run.location()},
                        {"outputLocationId", run.location()},
                        {"outputProductId", "p-out"},
                        {"amount", 1 + run.pick(3)},
                        {"components", {{"p-a", run.pick(3)}, {"p-b", 0.5 * run.pick(3)}}}});
}

MixedCall mixed_fulfil(MixedRun& run) {
    json lines = json::array();
    for (const auto& product : kMixedProducts)
        if (run.pick(2) > 0) lines.push_back({{"productId", product}, {"quantity", 1 + run.pick(5)}});
    json payload = {{"salesOrderId", "so-1"}, {"lines", lines}};
    if (run.pick(2) > 0) payload["locationId"] = run.location();
    return mixed_plain(run, "order.fulfill", ops::execute_order_fulfill, payload);
}

MixedCall mixed_ship(MixedRun& run) {
    json lines = json::array();
    for (const auto& product : kMixedProducts)
        if (run.pick(2) > 0) lines.push_back({{"productId", product}, {"quantity", 1 + run.pick(4)}});
    return mixed_plain(run, "order.ship", ship::execute_order_ship,
                       {{"salesOrderId", "so-1"}, {"lines", lines}, {"carrier", "DHL"}});
}

// An edit or a cancel of a shipment made earlier, now and then at a stale version.
MixedCall mixed_shipment_change(MixedRun& run, bool cancel) {
    const auto shipments = run.store.entity("shipments").all();
    json target = json::object();
    if (!shipments.empty()) target = shipments[static_cast<std::size_t>(run.pick(static_cast<int>(shipments.size())))];
    json payload = {{"shipmentId", target.value("id", "cloud-ship-none")},
                    {"expectedVersion", target.value("version", 1) + (run.pick(5) == 0 ? 1 : 0)}};
    if (cancel) {
        payload["reason"] = "wrong parcel";
        return mixed_plain(run, "order.ship.cancel", ship::execute_order_ship_cancel, payload);
    }
    payload["edit"] = {{"carrier", "UPS"}};
    return mixed_plain(run, "order.ship.edit", ship::execute_order_ship_edit, payload);
}

MixedCall mixed_step(MixedRun& run) {
    switch (run.pick(9)) {
        case 0:
            return mixed_adjust(run);
        case 1:
            return mixed_transfer(run);
        case 2:
            return mixed_count(run);
        case 3:
            return mixed_receive(run);
        case 4:
            return mixed_assemble(run);
        case 5:
            return mixed_fulfil(run);
        case 6:
            return mixed_ship(run);
        case 7:
            return mixed_shipment_change(run, false);
        default:
            return mixed_shipment_change(run, true);
    }
}

MixedShelf mixed_shelf(Store& store) {
    MixedShelf shelf;
    for (const auto& product : kMixedProducts)
        for (const auto& location : kMixedLocations)
            shelf[{product, location}] = orvik_store::stock::on_hand_at(store, product, location);
    return shelf;
}

// On hand as the store answers it, as the stored movements sum, and as the
// results so far wrote it; every stored movement has a cost.
void expect_mixed_invariants(Store& store, const MixedShelf& from_results) {
    MixedShelf sums;
    for (const json& row : store.entity("stock_movements").all()) {
        ASSERT_TRUE(row["unit_cost"].is_number()) << row.dump();
        EXPECT_TRUE(std::isfinite(row["unit_cost"].get<double>())) << row.dump();
        sums[{row["product_id"], row["location_id"]}] += row["qty"].get<double>();
    }
    const MixedShelf shelf = mixed_shelf(store);
    for (const auto& [key, quantity] : shelf) {
        EXPECT_NEAR(quantity, sums[key], 1e-9) << key.first << " at " << key.second;
        EXPECT_NEAR(quantity, from_results.at(key), 1e-9) << key.first << " at " << key.second;
    }
}

TEST(StockCombinedPropertyTest, EveryOperationKeepsOnHandCostsAndRefusalsWhole) {
    const char* settings[] = {R"({"inventory":{"costing":{"periods":[{"method":"fifo"}]}}})",
                              R"({"inventory":{"costing":{"periods":[{"method":"average"}]}}})",
                              R"({"inventory":{"allowNegativeStock":false}})"};
    std::map<std::string, std::pair<int, int>> outcomes;  // command -> answered, refused
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto store = Store::open_memory(kCompany);
        mixed_seed(*store);
        goods_settings(*store, settings[seed % 3]);
        MixedShelf from_results = mixed_shelf(*store);
        for (int step = 0; step < 60; ++step) {
            MixedRun run{*store, random, "r-" + std::to_string(step)};
            if (run.pick(20) == 0) run.actor = "u-viewer";
            const MixedCall call = mixed_step(run);
            SCOPED_TRACE("step " + std::to_string(step) + " " + call.command);
            const auto rows = mixed_every_row(*store);
            try {
                const json result = dispatch(*store, [&](Store& s) { return call.run(s, run.request); });
                ++outcomes[call.command].first;
                for (const json& entry : result["writes"]) {
                    if (entry["table"] != "stock_movements") continue;
                    // Costed on the way in: the result shows the row as stored.
                    ASSERT_TRUE(entry["row"]["unit_cost"].is_number()) << entry.dump();
                    EXPECT_EQ(
                        entry["row"],
                        store->entity("stock_movements").by_id(entry["row"]["id"].get<std::string>()).value_or(json()))
                        << "the result does not show the stored row";
                    from_results[{entry["row"]["product_id"], entry["row"]["location_id"]}] +=
                        entry["row"]["qty"].get<double>();
                }
                if (call.check) call.check(*store);
            } catch (const StoreError& error) {
                ASSERT_EQ(error.kind(), StoreError::Kind::WriteRefused) << error.what();
                ++outcomes[call.command].second;
                EXPECT_EQ(mixed_every_row(*store), rows) << error.what();
            }
            expect_mixed_invariants(*store, from_results);
            if (::testing::Test::HasFailure()) return;
        }
    }
    // Each command must have gone both ways over the runs.
    for (const auto& [command, counts] : outcomes) {
        EXPECT_GT(counts.first, 0) << command << " never answered";
        EXPECT_GT(counts.second, 0) << command << " never refused";
    }
    EXPECT_EQ(outcomes.size(), 9u);
}

}  // namespace
