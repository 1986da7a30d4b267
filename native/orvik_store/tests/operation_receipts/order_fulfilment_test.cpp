#include "orvik_store/operation_receipts/order_fulfilment.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "operation_receipts/goods_fixture.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using namespace orvik_store::test_support;
using orvik_store::operation_receipts::execute_order_fulfill;
using orvik_store::store::Store;

constexpr const char* kFulfil = "order.fulfill";

json fulfil_line(const std::string& id, int number, const std::string& product_id, double quantity) {
    json row = order_line(id, "so-1", number);
    row["product_id"] = product_id;
    row["sku"] = "SKU-" + product_id;
    row["quantity"] = quantity;
    return row;
}

// Order "so-1" (number "SO-so-1"): 5 Apple, 3 Bread, 2 Cheese and a service.
// Ten of each on the shelf at Main, two Apples at Back.
void fulfil_seed(Store& store) {
    goods_basics(store);
    for (const auto& p :
         {goods_product("p-a", "Apple", 2.0), goods_product("p-b", "Bread", 3.0), goods_product("p-c", "Cheese", 4.0),
          goods_product("p-x", "Extra", 1.0), goods_product("p-svc", "Delivery", 0.0, "service")})
        store.entity("products").save(p);
    store.entity("sales_orders").save(sales_order("so-1"));
    for (const auto& line : {fulfil_line("l-1", 1, "p-a", 5), fulfil_line("l-2", 2, "p-b", 3),
                             fulfil_line("l-3", 3, "p-c", 2), fulfil_line("l-4", 4, "p-svc", 1)})
        store.entity("sales_order_lines").save(line);
    for (const char* p : {"p-a", "p-b", "p-c"})
        store.entity("stock_movements").save(goods_stock(std::string("s-") + p, p, "loc-a", 10));
    store.entity("stock_movements").save(goods_stock("s-back", "p-a", "loc-b", 2));
}

std::unique_ptr<Store> fulfil_store() {
    auto store = Store::open_memory(kCompany);
    fulfil_seed(*store);
    return store;
}

json fulfil(Store& store, const json& payload, const std::string& request = "r-1",
            const std::string& actor = "u-owner") {
    return dispatch(store, [&](Store& s) {
        return execute_order_fulfill(s, actor, "dev-hub", request, payload, command_context("cmd-" + request));
    });
}

json pick(const std::string& product_id, const json& quantity) {
    return {{"productId", product_id}, {"quantity", quantity}};
}

json sale_of(const std::string& id, const std::string& product_id, double qty, const std::string& note = "") {
    json row = movement(id, "sale", qty, product_id, "loc-a");
    row["related_document_id"] = "so-1";
    row["related_document_type"] = "sales_order";
    row["note"] = note;
    row["date"] = "2026-01-02";
    return row;
}

// (product, qty, location) of each movement a result wrote.
std::vector<std::tuple<std::string, double, std::string>> picked(const json& result) {
    std::vector<std::tuple<std::string, double, std::string>> out;
    for (const auto& entry : result["writes"])
        out.emplace_back(entry["row"]["product_id"], entry["row"]["qty"], entry["row"]["location_id"]);
    return out;
}

TEST(OrderFulfilTest, WritesOneSaleMovementPerPickedProductAndTheReceipt) {
    auto store = fulfil_store();
    const json payload = {{"salesOrderId", "so-1"},
                          {"expectedFulfilled", {{"p-a", 0}, {"p-x", 0}}},
                          {"lines", {pick("p-c", 1), pick("p-a", 2), pick("p-b", 3)}}};
    const json result = fulfil(*store, payload);

    EXPECT_EQ(result["action"], kFulfil);
    EXPECT_EQ(result["protocolVersion"], 1);
    EXPECT_EQ(result["cloudCommand"], command_context("cmd-r-1"));
    ASSERT_EQ(result["writes"].size(), 3u);
    // Plan order is the order's own: products as they first appear on its lines.
    const std::vector<std::tuple<std::string, std::string, double>> expected = {
        {"p-a", "Apple", -2}, {"p-b", "Bread", -3}, {"p-c", "Cheese", -1}};
    const auto receipt = store->entity("backoffice_operation_receipts").by_id("op-r-1");
    ASSERT_TRUE(receipt.has_value());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const json& entry = result["writes"][i];
        const json& row = entry["row"];
        EXPECT_EQ(entry["table"], "stock_movements");
        EXPECT_TRUE(entry["before"].is_null());
        EXPECT_EQ(row["id"], "cloud-fulfill-r-1-" + std::to_string(i + 1));
        EXPECT_EQ(row["product_id"], std::get<0>(expected[i]));
        EXPECT_EQ(row["product"], std::get<1>(expected[i]));
        EXPECT_EQ(row["qty"], std::get<2>(expected[i]));
        EXPECT_EQ(row["type"], "sale");
        EXPECT_EQ(row["location_id"], "loc-a");
        EXPECT_EQ(row["location"], "Main");
        EXPECT_EQ(row["related_document_id"], "so-1");
        EXPECT_EQ(row["related_document_type"], "sales_order");
        EXPECT_EQ(row["note"], "Fulfilled SO-so-1");
        EXPECT_EQ(row["number"], "M-000" + std::to_string(i + 1));
        EXPECT_EQ(row["recorded_by_user_id"], "u-owner");
        EXPECT_EQ(row["recorded_by"], "User u-owner");
        EXPECT_TRUE(row["related_document_line_id"].is_null());
        EXPECT_TRUE(row["sublocation_id"].is_null());
        EXPECT_TRUE(row["unit_cost"].is_number());
        EXPECT_EQ(row["created_at"], (*receipt)["created_at"]);
        EXPECT_EQ(row, *store->entity("stock_movements").by_id(row["id"].get<std::string>()));
    }
    EXPECT_EQ((*receipt)["command"], kFulfil);
    EXPECT_EQ((*receipt)["request_id"], "r-1");
    EXPECT_EQ((*receipt)["actor_id"], "u-owner");
    EXPECT_EQ((*receipt)["device_id"], "dev-hub");
    EXPECT_EQ((*receipt)["body_hash"], "hash-cmd-r-1");
    EXPECT_EQ(orvik_common::json::parse((*receipt)["result_json"].get<std::string>()), result);
    // The order and its lines are not touched.
    EXPECT_EQ((*store->entity("sales_orders").by_id("so-1"))["version"], 1);
}

TEST(OrderFulfilTest, PicksAreCappedByWhatRemainsAndWhatIsOnTheShelf) {
    struct Case {
        const char* name;
        std::function<void(Store&)> arrange;
        json payload;
        std::vector<std::tuple<std::string, double, std::string>> movements;
    };
    const auto set_line = [](const char* id, const char* key, json value) {
        return [=](Store& s) {
            json line = *s.entity("sales_order_lines").by_id(id);
            line[key] = value;
            s.entity("sales_order_lines").save(line);
        };
    };
    const auto settings = [](const char* payload) { return [=](Store& s) { goods_settings(s, payload); }; };
    const auto nothing = [](Store&) {};
    const Case cases[] = {
        {"above remaining", nothing, {{"lines", {pick("p-a", 9)}}}, {{"p-a", -5, "loc-a"}}},
        {"after earlier picks",
         [](Store& s) {
             s.entity("stock_movements").save(sale_of("old-1", "p-a", -4));
             s.entity("stock_movements").save(sale_of("old-2", "p-a", -3, "Reversed return of SO-so-1"));
         },
         {{"lines", {pick("p-a", 5), pick("p-x", 1), pick("p-svc", 1)}}},
         {{"p-a", -1, "loc-a"}}},
        {"later pick of a product wins",
         nothing,
         {{"lines", {pick("p-b", 1), pick("p-b", 2)}}},
         {{"p-b", -2, "loc-a"}}},
        {"negative stock allowed by default",
         nothing,
         {{"locationId", "loc-b"}, {"lines", {pick("p-a", 5)}}},
         {{"p-a", -5, "loc-b"}}},
        {"negative stock allowed",
         settings(R"({"inventory":{"allowNegativeStock":true}})"),
         {{"locationId", "loc-b"}, {"lines", {pick("p-a", 5)}}},
         {{"p-a", -5, "loc-b"}}},
        {"negative stock refused",
         settings(R"({"inventory":{"allowNegativeStock":false}})"),
         {{"locationId", "loc-b"}, {"lines", {pick("p-a", 5), pick("p-b", 1)}}},
         {{"p-a", -2, "loc-b"}}},
        {"packs count in base units",
         set_line("l-3", "unit_factor", 12),
         {{"lines", {pick("p-c", 24)}}},
         {{"p-c", -24, "loc-a"}}},
        {"the line's source location",
         set_line("l-2", "source_location_id", "loc-b"),
         {{"locationId", ""}, {"lines", {pick("p-b", 1)}}},
         {{"p-b", -1, "loc-b"}}},
        {"another line's source location",
         set_line("l-3", "source_location_id", "loc-b"),
         {{"lines", {pick("p-a", 1)}}},
         {{"p-a", -1, "loc-b"}}},
        {"a completed order", set_line("l-1", "quantity", 1), {{"lines", {pick("p-a", 1)}}}, {{"p-a", -1, "loc-a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto store = fulfil_store();
        c.arrange(*store);
        json payload = c.payload;
        payload["salesOrderId"] = "so-1";
        EXPECT_EQ(picked(fulfil(*store, payload)), c.movements);
    }
}

TEST(OrderFulfilTest, RefusalsWriteNothingAndLeaveNoReceipt) {
    struct Case {
        std::function<void(Store&)> arrange;
        json payload;
        std::string actor;
        std::string sentence;
    };
    const json fine = {{"salesOrderId", "so-1"}, {"lines", {pick("p-a", 1)}}};
    const auto with = [&](const char* key, json value) {
        json p = fine;
        p[key] = std::move(value);
        return p;
    };
    const auto order_change = [](const char* key, json value) {
        return [=](Store& s) {
            json order = *s.entity("sales_orders").by_id("so-1");
            order[key] = value;
            s.entity("sales_orders").save(order);
        };
    };
    const auto nothing = [](Store&) {};
    const std::string picked_elsewhere =
        "This order was picked elsewhere meanwhile. Review it again before fulfilling.";
    const std::string bad_pick = "Enter a quantity above zero for every pick.";
    const std::string none = "None of those quantities can be picked right now.";
    const Case cases[] = {
        {nothing, fine, "u-viewer", "Shipping permission is required to fulfil an order."},
        {nothing, fine, "u-nobody", "This record is unavailable in this business."},
        {nothing, with("salesOrderId", "so-none"), "u-owner", "This sales order is no longer available."},
        {nothing, with("salesOrderId", 7), "u-owner", "This sales order is no longer available."},
        {order_change("deleted_at", kStamp), fine, "u-owner", "This sales order is no longer available."},
        {order_change("company_id", "co-2"), fine, "u-owner", "This sales order is no longer available."},
        {order_change("status", "cancelled"), fine, "u-owner", "A cancelled order cannot be fulfilled."},
        {nothing, with("expectedFulfilled", {{"p-a", 1}}), "u-owner", picked_elsewhere},
        {nothing, with("expectedFulfilled", {{"p-a", "0"}}), "u-owner", picked_elsewhere},
        {nothing, with("expectedFulfilled", {{"p-x", 2}}), "u-owner", picked_elsewhere},
        {[](Store& s) { s.entity("stock_movements").save(sale_of("old", "p-a", -2)); },
         with("expectedFulfilled", {{"p-a", 1.999}}), "u-owner", picked_elsewhere},
        {[](Store& s) { s.entity("locations").save(goods_location("loc-off", "Off", false)); },
         with("locationId", "loc-off"), "u-owner", "Select an active location."},
        {nothing, with("locationId", "loc-none"), "u-owner", "Select an active location."},
        // The first fault wins: a stale view before a bad location before a bad pick.
        {nothing,
         {{"salesOrderId", "so-1"},
          {"expectedFulfilled", {{"p-a", 3}}},
          {"locationId", "loc-none"},
          {"lines", {pick("p-a", 0)}}},
         "u-owner",
         picked_elsewhere},
        {nothing,
         {{"salesOrderId", "so-1"}, {"locationId", "loc-none"}, {"lines", {pick("p-a", 0)}}},
         "u-owner",
         "Select an active location."},
        {nothing, with("lines", {pick("p-a", 1), pick("p-b", 0)}), "u-owner", bad_pick},
        {nothing, with("lines", json::array({pick("p-a", -1)})), "u-owner", bad_pick},
        {nothing, with("lines", {pick("p-a", "2"), pick("p-b", 1)}), "u-owner", bad_pick},
        {nothing, with("lines", {pick("p-b", 1), pick("p-a", nullptr)}), "u-owner", bad_pick},
        {nothing, with("lines", json::array({json{{"productId", "p-a"}}})), "u-owner", bad_pick},
        {nothing, with("lines", json::array({"p-a"})), "u-owner", bad_pick},
        {nothing, with("lines", json::array()), "u-owner", none},
        {nothing, with("lines", "p-a"), "u-owner", none},
        {nothing, with("lines", {pick("p-x", 1), pick("p-svc", 1), pick("p-nothing", 1)}), "u-owner", none},
        {[](Store& s) { s.entity("stock_movements").save(sale_of("old", "p-a", -5)); }, fine, "u-owner", none},
        {[](Store& s) { goods_settings(s, R"({"inventory":{"allowNegativeStock":false}})"); },
         {{"salesOrderId", "so-1"}, {"locationId", "loc-b"}, {"lines", json::array({pick("p-b", 1)})}},
         "u-owner",
         none},
        {[](Store& s) {
             for (const char* id : {"loc-a", "loc-b"}) {
                 json location = *s.entity("locations").by_id(id);
                 location["deleted_at"] = kStamp;
                 s.entity("locations").save(location);
             }
         },
         fine, "u-owner", none},
        {[](Store& s) {
             json receipt = {{"id", "op-r-1"},
                             {"company_id", kCompany},
                             {"created_at", kStamp},
                             {"updated_at", kStamp},
                             {"version", 1},
                             {"request_id", "r-1"},
                             {"command", kFulfil},
                             {"actor_id", "u-owner"},
                             {"device_id", "dev-hub"},
                             {"body_hash", "h"},
                             {"result_json", "{not json"}};
             s.entity("backoffice_operation_receipts").save(receipt);
         },
         fine, "u-owner", "The saved result is unreadable."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sentence + " " + c.payload.dump());
        auto store = fulfil_store();
        c.arrange(*store);
        const auto before = manifest_counts(*store, kFulfil);
        EXPECT_EQ(refusal_of([&] { fulfil(*store, c.payload, "r-1", c.actor); }), c.sentence);
        EXPECT_EQ(manifest_counts(*store, kFulfil), before);
    }
}

TEST(OrderFulfilTest, TheSameRequestAnswersItsFirstResultAndWritesNothingMore) {
    auto store = fulfil_store();
    const json first = fulfil(*store, {{"salesOrderId", "so-1"}, {"lines", {pick("p-a", 2)}}});
    const auto counts = manifest_counts(*store, kFulfil);
    EXPECT_EQ(fulfil(*store, {{"salesOrderId", "so-1"}, {"lines", {pick("p-b", 1)}}}), first);
    EXPECT_EQ(manifest_counts(*store, kFulfil), counts);

    // Further picks of the order change nothing of the stored answer.
    const json later = fulfil(*store, {{"salesOrderId", "so-1"}, {"lines", {pick("p-a", 9)}}}, "r-2");
    ASSERT_EQ(later["writes"].size(), 1u);
    EXPECT_EQ(later["writes"][0]["row"]["qty"], -3.0);
    EXPECT_EQ(fulfil(*store, json::object()), first);
}

TEST(OrderFulfilTest, ItsReceiptWritesTheSameMovementsOnAnotherStore) {
    expect_admitted_alike(
        fulfil_seed,
        [](Store& s) {
            return execute_order_fulfill(s, "u-owner", "dev-hub", "r-9",
                                         {{"salesOrderId", "so-1"}, {"lines", {pick("p-a", 2), pick("p-c", 2)}}},
                                         command_context("cmd-9"));
        },
        "r-9");
}

}  // namespace
