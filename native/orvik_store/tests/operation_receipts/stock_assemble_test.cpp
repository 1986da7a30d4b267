#include "orvik_store/operation_receipts/stock_assemble.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "operation_receipts/goods_fixture.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using namespace orvik_store::test_support;
using orvik_store::operation_receipts::execute_stock_assemble;
using orvik_store::store::Store;

constexpr const char* kAssemble = "stock.assemble";

// Cake ("p-out") is built from Flour (1.5 each) and Sugar (3 each); ten of
// each at Main, a hundred Flour at Back.
void assemble_seed(Store& store) {
    goods_basics(store);
    store.entity("products").save(goods_product("p-out", "Cake", 0.0));
    store.entity("products").save(goods_product("p-a", "Flour", 1.5));
    store.entity("products").save(goods_product("p-b", "Sugar", 3.0));
    store.entity("products").save(goods_product("p-svc", "Baking", 5.0, "service"));
    json off = goods_product("p-off", "Old flour", 1.0);
    off["is_active"] = false;
    store.entity("products").save(off);
    store.entity("stock_movements").save(goods_stock("s-a", "p-a", "loc-a", 10, 1.5));
    store.entity("stock_movements").save(goods_stock("s-b", "p-b", "loc-a", 10, 3.0));
    store.entity("stock_movements").save(goods_stock("s-a-back", "p-a", "loc-b", 100, 1.5));
    store.entity("stock_movements").save(goods_stock("s-off", "p-off", "loc-a", 10, 1.0));
}

std::unique_ptr<Store> assemble_store() {
    auto store = Store::open_memory(kCompany);
    assemble_seed(*store);
    return store;
}

json assemble_payload() {
    return {
        {"locationId", "loc-a"}, {"outputProductId", "p-out"}, {"amount", 2}, {"components", {{"p-a", 2}, {"p-b", 1}}}};
}

json assemble(Store& store, const json& payload, const std::string& request = "r-1",
              const std::string& actor = "u-owner") {
    return dispatch(store, [&](Store& s) {
        return execute_stock_assemble(s, actor, "dev-hub", request, payload, command_context("cmd-" + request));
    });
}

// (product, qty, location) of each movement written.
using Moved = std::vector<std::tuple<std::string, double, std::string>>;

Moved moved(const json& result) {
    Moved out;
    for (const auto& entry : result["writes"])
        out.emplace_back(entry["row"]["product_id"], entry["row"]["qty"], entry["row"]["location_id"]);
    return out;
}

TEST(StockAssembleTest, ConsumesTheComponentsAndProducesAtTheirTotalCost) {
    auto store = assemble_store();
    const json result = assemble(*store, assemble_payload());

    EXPECT_EQ(result["action"], kAssemble);
    ASSERT_EQ(result["writes"].size(), 3u);
    const auto receipt = store->entity("backoffice_operation_receipts").by_id("op-r-1");
    ASSERT_TRUE(receipt.has_value());
    const std::vector<std::tuple<std::string, std::string, double, const char*, double>> expected = {
        {"p-a", "Flour", -4, "work_order_consume", 1.5},
        {"p-b", "Sugar", -2, "work_order_consume", 3},
        {"p-out", "Cake", 2, "work_order_produce", 6}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& entry = result["writes"][i];
        const json& row = entry["row"];
        EXPECT_EQ(entry["table"], "stock_movements");
        EXPECT_TRUE(entry["before"].is_null());
        EXPECT_EQ(row["id"], "cloud-assemble-r-1-" + std::to_string(i + 1));
        EXPECT_EQ(row["product_id"], std::get<0>(expected[i]));
        EXPECT_EQ(row["product"], std::get<1>(expected[i]));
        EXPECT_EQ(row["qty"], std::get<2>(expected[i]));
        EXPECT_EQ(row["type"], std::get<3>(expected[i]));
        EXPECT_EQ(row["unit_cost"], std::get<4>(expected[i]));
        EXPECT_EQ(row["location_id"], "loc-a");
        EXPECT_EQ(row["location"], "Main");
        EXPECT_EQ(row["related_document_id"], "cloud-wo-r-1");
        EXPECT_EQ(row["related_document_type"], "work_order");
        EXPECT_EQ(row["note"], "Build SKU-p-out");
        EXPECT_EQ(row["number"], "M-000" + std::to_string(i + 1));
        EXPECT_EQ(row["recorded_by_user_id"], "u-owner");
        EXPECT_EQ(row["created_at"], (*receipt)["created_at"]);
        EXPECT_EQ(row, *store->entity("stock_movements").by_id(row["id"].get<std::string>()));
    }
    EXPECT_EQ((*receipt)["command"], kAssemble);
    EXPECT_EQ((*receipt)["body_hash"], "hash-cmd-r-1");
    EXPECT_EQ(orvik_common::json::parse((*receipt)["result_json"].get<std::string>()), result);
}

TEST(StockAssembleTest, WhatABillOfMaterialsConsumesAndWhereTheOutputGoes) {
    struct Case {
        const char* name;
        std::function<void(Store&)> arrange;
        json changes;
        Moved moved;
        std::string note = "Build SKU-p-out";
        std::string prefix = "M";
    };
    const auto nothing = [](Store&) {};
    const Case cases[] = {
        {"a component of zero gives nothing",
         nothing,
         {{"amount", 3}, {"components", {{"p-a", 0}, {"p-b", 2}}}},
         {{"p-b", -6, "loc-a"}, {"p-out", 3, "loc-a"}}},
        {"fractions of a build",
         nothing,
         {{"amount", 2.5}, {"components", {{"p-a", 2}}}},
         {{"p-a", -5, "loc-a"}, {"p-out", 2.5, "loc-a"}}},
        {"the output itself, services and inactive products are ignored",
         nothing,
         {{"components", {{"p-out", 1}, {"p-svc", 1}, {"p-off", 1}, {"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-a"}}},
        {"exactly what is there",
         nothing,
         {{"components", {{"p-a", 5}}}},
         {{"p-a", -10, "loc-a"}, {"p-out", 2, "loc-a"}}},
        {"tiny quantities per build",
         nothing,
         {{"amount", 1e7}, {"components", {{"p-a", 1e-7}}}},
         {{"p-a", -(1e7 * 1e-7), "loc-a"}, {"p-out", 1e7, "loc-a"}}},
        {"another output location",
         nothing,
         {{"outputLocationId", "loc-b"}, {"components", {{"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-b"}}},
        {"an empty output location",
         nothing,
         {{"outputLocationId", ""}, {"components", {{"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-a"}}},
        {"an inactive service output is still built",
         [](Store& s) {
             json out = *s.entity("products").by_id("p-out");
             out["is_active"] = false;
             out["type"] = "service";
             s.entity("products").save(out);
         },
         {{"components", {{"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-a"}}},
        {"a product below zero that the build does not take",
         [](Store& s) { s.entity("stock_movements").save(goods_stock("s-b-out", "p-b", "loc-a", -25, 3.0)); },
         {{"components", {{"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-a"}}},
        {"a note",
         nothing,
         {{"note", " Batch 7 "}, {"components", {{"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-a"}},
         "Batch 7"},
        {"a blank prefix",
         [](Store& s) { goods_settings(s, R"({"numbering":{"stockMovementPrefix":"  "}})"); },
         {{"components", {{"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-a"}}},
        {"a prefix",
         [](Store& s) { goods_settings(s, R"({"numbering":{"stockMovementPrefix":" K "}})"); },
         {{"components", {{"p-a", 1}}}},
         {{"p-a", -2, "loc-a"}, {"p-out", 2, "loc-a"}},
         "Build SKU-p-out",
         "K"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = assemble_store();
        c.arrange(*store);
        json payload = assemble_payload();
        payload.update(c.changes);
        const json result = assemble(*store, payload);
        EXPECT_EQ(moved(result), c.moved);
        for (std::size_t i = 0; i < result["writes"].size(); ++i) {
            const json& row = result["writes"][i]["row"];
            EXPECT_EQ(row["note"], c.note);
            EXPECT_EQ(row["number"], c.prefix + "-000" + std::to_string(i + 1));
            const std::string location = std::get<2>(c.moved[i]);
            EXPECT_EQ(row["location"], location == "loc-a" ? "Main" : "Back");
        }
    }
}

TEST(StockAssembleTest, RefusalsWriteNothingAndLeaveNoReceipt) {
    struct Case {
        std::function<void(Store&)> arrange;
        json changes;
        std::string actor;
        std::string sentence;
    };
    const auto nothing = [](Store&) {};
    const auto location_off = [](const char* id) {
        return [=](Store& s) {
            json row = *s.entity("locations").by_id(id);
            row["is_active"] = false;
            s.entity("locations").save(row);
        };
    };
    const std::string components_bad = "Component quantities must be zero or more.";
    const std::string what = "Choose what you are building.";
    const std::string how_many = "Enter how many to build.";
    const std::string add = "Add at least one component.";
    const Case cases[] = {
        {nothing, json::object(), "u-viewer", "Inventory permission is required to build an assembly."},
        {nothing, json::object(), "u-nobody", "This record is unavailable in this business."},
        {location_off("loc-a"), json::object(), "u-owner", "Select an active location."},
        {nothing, {{"locationId", "loc-none"}}, "u-owner", "Select an active location."},
        {location_off("loc-b"),
         {{"outputLocationId", "loc-b"}},
         "u-owner",
         "Select an active location to receive the output."},
        {nothing, {{"outputLocationId", "loc-none"}}, "u-owner", "Select an active location to receive the output."},
        {nothing, {{"components", {{"p-a", "2"}}}}, "u-owner", components_bad},
        {nothing, {{"components", {{"p-a", 2}, {"p-b", -1}}}}, "u-owner", components_bad},
        {nothing, {{"components", {{"p-a", -1}}}, {"outputProductId", "p-none"}}, "u-owner", components_bad},
        {nothing, {{"outputProductId", "p-none"}}, "u-owner", what},
        {nothing, {{"outputProductId", ""}}, "u-owner", what},
        {[](Store& s) {
             json out = *s.entity("products").by_id("p-out");
             out["deleted_at"] = kStamp;
             s.entity("products").save(out);
         },
         json::object(), "u-owner", what},
        {nothing, {{"amount", 0}}, "u-owner", how_many},
        {nothing, {{"amount", -1}}, "u-owner", how_many},
        {nothing, {{"amount", "2"}}, "u-owner", how_many},
        {nothing, {{"components", {{"p-a", 0}}}}, "u-owner", add},
        {nothing, {{"components", {{"p-out", 1}, {"p-svc", 2}, {"p-off", 1}}}}, "u-owner", add},
        {nothing, {{"components", "p-a"}}, "u-owner", add},
        // Flour at Back does not count for a build at Main.
        {nothing, {{"components", {{"p-a", 6}}}}, "u-owner", "Only 10 Flour available; 12 needed."},
        {nothing, {{"amount", 0.5}, {"components", {{"p-b", 21}}}}, "u-owner", "Only 10 Sugar available; 10.5 needed."},
        {[](Store& s) {
             s.entity("backoffice_operation_receipts")
                 .save({{"id", "op-r-1"},
                        {"company_id", kCompany},
                        {"created_at", kStamp},
                        {"updated_at", kStamp},
                        {"version", 1},
                        {"request_id", "r-1"},
                        {"command", kAssemble},
                        {"actor_id", "u-owner"},
                        {"device_id", "dev-hub"},
                        {"body_hash", "h"},
                        {"result_json", "[1,"}});
         },
         json::object(), "u-owner", "The saved result is unreadable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence + " " + c.changes.dump());
        auto store = assemble_store();
        c.arrange(*store);
        json payload = assemble_payload();
        payload.update(c.changes);
        const auto before = manifest_counts(*store, kAssemble);
        EXPECT_EQ(refusal_of([&] { assemble(*store, payload, "r-1", c.actor); }), c.sentence);
        EXPECT_EQ(manifest_counts(*store, kAssemble), before);
    }
}

TEST(StockAssembleTest, TheSameRequestAnswersItsFirstResultAndWritesNothingMore) {
    auto store = assemble_store();
    const json first = assemble(*store, assemble_payload());
    const auto counts = manifest_counts(*store, kAssemble);
    json other = assemble_payload();
    other["amount"] = 1;
    EXPECT_EQ(assemble(*store, other), first);
    EXPECT_EQ(manifest_counts(*store, kAssemble), counts);
}

TEST(StockAssembleTest, ItsReceiptWritesTheSameMovementsOnAnotherStore) {
    expect_admitted_alike(
        assemble_seed,
        [](Store& s) {
            json payload = assemble_payload();
            payload["outputLocationId"] = "loc-b";
            return execute_stock_assemble(s, "u-owner", "dev-hub", "r-9", payload, command_context());
        },
        "r-9");
}

}  // namespace
