// Receipts, assemblies and fulfilments run one after another in random
// order: every movement they write is in their results, refusals and faults
// write nothing, and every movement leaves the write path with its cost.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "operation_receipts/goods_fixture.hpp"
#include "orvik_store/operation_receipts/order_fulfilment.hpp"
#include "orvik_store/operation_receipts/stock_assemble.hpp"
#include "orvik_store/operation_receipts/stock_receive.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using namespace orvik_store::test_support;
namespace ops = orvik_store::operation_receipts;
using orvik_store::store::Store;
using orvik_store::store::StoreError;

const std::vector<std::string> kGoodsProducts = {"p-a", "p-b", "p-out"};
const std::vector<std::string> kGoodsLocations = {"loc-a", "loc-b"};

// Two components and the product built of them, a purchase order for the
// components, a sales order for all three, a little stock at Main.
void invariant_seed(Store& store) {
    goods_basics(store);
    store.entity("products").save(goods_product("p-a", "Flour", 1.5));
    store.entity("products").save(goods_product("p-b", "Sugar", 3.0));
    store.entity("products").save(goods_product("p-out", "Cake", 0.0));
    store.entity("purchase_orders").save(goods_purchase_order());
    store.entity("purchase_order_lines").save(goods_line("purchase_order_lines", "pl-a", 1, "p-a", 60));
    store.entity("purchase_order_lines").save(goods_line("purchase_order_lines", "pl-b", 2, "p-b", 40));
    store.entity("sales_orders").save(sales_order("so-1"));
    store.entity("sales_order_lines").save(goods_line("sales_order_lines", "sl-a", 1, "p-a", 30));
    store.entity("sales_order_lines").save(goods_line("sales_order_lines", "sl-b", 2, "p-b", 20));
    store.entity("sales_order_lines").save(goods_line("sales_order_lines", "sl-out", 3, "p-out", 10));
    store.entity("stock_movements").save(goods_stock("s-a", "p-a", "loc-a", 5, 1.5));
    store.entity("stock_movements").save(goods_stock("s-b", "p-b", "loc-a", 5, 3.0));
}

using Shelf = std::map<std::pair<std::string, std::string>, double>;

Shelf shelf_of(Store& store) {
    Shelf shelf;
    for (const auto& product : kGoodsProducts)
        for (const auto& location : kGoodsLocations)
            shelf[{product, location}] = orvik_store::stock::on_hand_at(store, product, location);
    return shelf;
}

// A random command of one of the three kinds, as a cloud command could carry it.
std::pair<std::string, json> random_command(std::mt19937& random) {
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const std::string location = kGoodsLocations[pick(2)];
    switch (pick(3)) {
        case 0: {
            json lines = json::array();
            for (const char* line : {"pl-a", "pl-b"})
                if (pick(3) > 0) lines.push_back({{"lineId", line}, {"quantity", 1 + pick(25)}});
            json payload = {{"purchaseOrderId", "po-1"},
                            {"locationId", location},
                            {"date", "2026-02-0" + std::to_string(1 + pick(9))},
                            {"expectedReceived", json::object()}};
            if (pick(4) > 0) payload["lines"] = lines;
            return {"stock.receive", payload};
        }
        case 1:
            return {"stock.assemble",
                    {{"locationId", location},
                     {"outputLocationId", kGoodsLocations[pick(2)]},
                     {"outputProductId", "p-out"},
                     {"amount", 1 + pick(3)},
                     {"components", {{"p-a", pick(3)}, {"p-b", 0.5 * pick(3)}}}}};
        default: {
            json lines = json::array();
            for (const auto& product : kGoodsProducts)
                if (pick(2) > 0) lines.push_back({{"productId", product}, {"quantity", 1 + pick(8)}});
            json payload = {{"salesOrderId", "so-1"}, {"lines", lines}};
            if (pick(2) > 0) payload["locationId"] = location;
            return {"order.fulfill", payload};
        }
    }
}

json run_goods(Store& store, const std::string& command, const json& payload, const std::string& request) {
    return dispatch(store, [&](Store& s) {
        const json context = command_context("cmd-" + request);
        if (command == "stock.receive")
            return ops::execute_stock_receive(s, "u-owner", "dev", request, payload, context);
        if (command == "stock.assemble")
            return ops::execute_stock_assemble(s, "u-owner", "dev", request, payload, context);
        return ops::execute_order_fulfill(s, "u-owner", "dev", request, payload, context);
    });
}

TEST(GoodsInvariantsTest, OnHandFollowsTheResultsAndEveryMovementIsCosted) {
    int executed = 0, refused = 0;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto store = Store::open_memory(kCompany);
        invariant_seed(*store);
        if (seed % 3 == 0) goods_settings(*store, R"({"inventory":{"allowNegativeStock":false}})");
        Shelf expected = shelf_of(*store);
        std::vector<std::pair<std::string, json>> done;  // request id, result
        for (int step = 0; step < 14; ++step) {
            const auto [command, payload] = random_command(random);
            const std::string request = "r-" + std::to_string(step);
            const auto counts = manifest_counts(*store, command);
            try {
                const json result = run_goods(*store, command, payload, request);
                ++executed;
                for (const json& entry : result["writes"]) {
                    if (entry["table"] != "stock_movements") continue;
                    const json& row = entry["row"];
                    expected[{row["product_id"], row["location_id"]}] += row["qty"].get<double>();
                }
                done.emplace_back(request, result);
            } catch (const StoreError& error) {
                ASSERT_EQ(error.kind(), StoreError::Kind::WriteRefused) << error.what();
                ++refused;
                EXPECT_EQ(manifest_counts(*store, command), counts) << error.what();
            }
            const Shelf shelf = shelf_of(*store);
            for (const auto& [key, quantity] : expected)
                EXPECT_NEAR(shelf.at(key), quantity, 1e-9) << key.first << " at " << key.second << " step " << step;
            // Received never passes what was ordered.
            for (const json& line : store->entity("purchase_order_lines").all())
                EXPECT_LE(line["received_quantity"].get<double>(), line["quantity"].get<double>());
        }
        for (const json& row : store->entity("stock_movements").all()) {
            ASSERT_TRUE(row["unit_cost"].is_number()) << row.dump();
            EXPECT_TRUE(std::isfinite(row["unit_cost"].get<double>())) << row.dump();
        }
        // Replays answer the first results and move nothing.
        for (const auto& [request, result] : done)
            EXPECT_EQ(run_goods(*store, "order.fulfill", json::object(), request), result);
        EXPECT_EQ(shelf_of(*store), expected);
    }
    // The runs must exercise both ways out.
    EXPECT_GT(executed, 40);
    EXPECT_GT(refused, 10);
}

// A fault after some rows were saved leaves none of them and no receipt.
TEST(GoodsInvariantsTest, AFaultHalfWayRollsEveryRowBack) {
    struct Case {
        const char* command;
        json payload;
        const char* trigger;  // fails the write the operation makes second or later
    };
    const Case cases[] = {
        {"order.fulfill",
         {{"salesOrderId", "so-1"},
          {"lines", {{{"productId", "p-a"}, {"quantity", 1}}, {{"productId", "p-b"}, {"quantity", 1}}}}},
         "CREATE TRIGGER goods_fault BEFORE INSERT ON stock_movements WHEN NEW.id LIKE '%-2' "
         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"},
        {"stock.receive",
         {{"purchaseOrderId", "po-1"},
          {"locationId", "loc-a"},
          {"date", "2026-02-01"},
          {"expectedReceived", json::object()}},
         "CREATE TRIGGER goods_fault BEFORE UPDATE ON purchase_order_lines WHEN NEW.id = 'pl-b' "
         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"},
        {"stock.assemble",
         {{"locationId", "loc-a"},
          {"outputProductId", "p-out"},
          {"amount", 1},
          {"components", {{"p-a", 1}, {"p-b", 1}}}},
         "CREATE TRIGGER goods_fault BEFORE INSERT ON stock_movements WHEN NEW.type = 'work_order_produce' "
         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        auto store = Store::open_memory(kCompany);
        invariant_seed(*store);
        store->connection().exec(c.trigger);
        const auto counts = manifest_counts(*store, c.command);
        const json lines = store->entity("purchase_order_lines").all();
        const std::string outcome = refusal_of([&] { run_goods(*store, c.command, c.payload, "r-1"); });
        EXPECT_EQ(outcome.rfind("fault: ", 0), 0u) << outcome;
        EXPECT_EQ(manifest_counts(*store, c.command), counts);
        EXPECT_EQ(json(store->entity("purchase_order_lines").all()), lines);
        // Once the trouble is gone the same request runs in full.
        store->connection().exec("DROP TRIGGER goods_fault");
        EXPECT_FALSE(run_goods(*store, c.command, c.payload, "r-1")["writes"].empty());
    }
}

}  // namespace
