#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_commands.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_rows.hpp"
#include "operation_receipts/shipments/shipment_fixture.hpp"

namespace {

using namespace orvik_store::test_support;
using namespace orvik_store::operation_receipts;
using orvik_store::operation_receipts::shipments::execute_order_ship;
using orvik_store::store::Store;

json order_ship_run(Store& store, const json& payload, const std::string& request = "r1",
                    const std::string& actor = "u-owner") {
    const json context = command_context(request);
    return dispatch(store, [&](Store& s) { return execute_order_ship(s, actor, "dev-1", request, payload, context); });
}

std::string order_ship_refusal(Store& store, const json& payload, const std::string& actor = "u-owner") {
    return refusal_of([&] { order_ship_run(store, payload, "r-refused", actor); });
}

json order_ship_lines_of(const json& row) { return orvik_common::json::parse(row.at("lines").get<std::string>()); }

TEST(OrderShipTest, ShipsWhatFulfilmentTookOutAndNumbersTheShipment) {
    auto store = shipping_store();
    store->entity("shipments").save(shipment_row("s-0", "SHP-0001", R"([{"productId":"P","quantity":2}])"));
    const auto before = manifest_counts(*store, "order.ship");
    const auto movements_before = row_count(*store, "stock_movements");

    json payload = ship_payload(json::array({{{"productId", "P"}, {"quantity", 4}, {"packageNumber", " BOX-1 "}}}));
    payload["expectedShipped"] = {{"P", 2}};
    payload["carrier"] = "  DHL ";
    payload["shippedAt"] = " 2026-03-01 ";
    payload["shippingAddressId"] = "addr-7";
    const json result = order_ship_run(*store, payload);

    ASSERT_EQ(result.at("writes").size(), 1u);
    const json& entry = result["writes"][0];
    EXPECT_EQ(entry.at("table"), "shipments");
    EXPECT_TRUE(entry.at("before").is_null());
    const json& row = entry.at("row");
    EXPECT_EQ(row, *store->entity("shipments").by_id("cloud-ship-r1"));
    EXPECT_EQ(row.at("number"), "SHP-0002");
    EXPECT_EQ(row.at("sales_order_id"), "so-1");
    EXPECT_EQ(row.at("status"), "shipped");
    EXPECT_EQ(row.at("version"), 1);
    EXPECT_EQ(row.at("carrier"), "DHL");
    EXPECT_EQ(row.at("shipped_at"), " 2026-03-01 ");
    EXPECT_EQ(row.at("shipping_address_id"), "addr-7");
    EXPECT_EQ(row.at("cancel_reason"), "");
    EXPECT_TRUE(row.at("cancelled_at").is_null());
    EXPECT_EQ(row.at("lines"),
              R"([{"description":"Blue mug","id":"cloud-ship-r1-1","packageNumber":"BOX-1","productId":"P",)"
              R"("quantity":3.0,"sku":"MUG-B"}])");

    const auto receipt = store->entity("backoffice_operation_receipts").by_id("op-r1");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(receipt->at("command"), "order.ship");
    EXPECT_EQ(receipt->at("actor_id"), "u-owner");
    EXPECT_EQ(receipt->at("device_id"), "dev-1");
    EXPECT_EQ(receipt->at("body_hash"), "hash-r1");
    EXPECT_EQ(receipt->at("created_at"), row.at("created_at"));
    EXPECT_EQ(row.at("created_at"), row.at("updated_at"));
    EXPECT_EQ(orvik_common::json::parse(receipt->at("result_json").get<std::string>()), result);
    EXPECT_EQ(result.at("action"), "order.ship");
    EXPECT_EQ(result.at("cloudCommand"), command_context("r1"));

    auto after = manifest_counts(*store, "order.ship");
    EXPECT_EQ(after["shipments"], before.at("shipments") + 1);
    EXPECT_EQ(after["backoffice_operation_receipts"], before.at("backoffice_operation_receipts") + 1);
    EXPECT_EQ(row_count(*store, "stock_movements"), movements_before);
}

TEST(OrderShipTest, RefusalsWriteNothing) {
    auto store = shipping_store();
    json elsewhere = shipping_store()->entity("sales_orders").by_id("so-1").value();
    elsewhere["id"] = "so-other";
    elsewhere["company_id"] = "co-2";
    store->entity("sales_orders").save(elsewhere);
    json gone = elsewhere;
    gone["id"] = "so-gone";
    gone["company_id"] = kCompany;
    gone["deleted_at"] = kStamp;
    store->entity("sales_orders").save(gone);
    json cancelled = gone;
    cancelled["id"] = "so-cancelled";
    cancelled["deleted_at"] = nullptr;
    cancelled["status"] = "cancelled";
    store->entity("sales_orders").save(cancelled);
    store->entity("shipments").save(shipment_row("s-0", "SHP-0001", R"([{"productId":"P","quantity":2}])"));

    const json one = json::array({ship_line("P", 1)});
    const auto with = [&](const char* key, json value, json payload = json()) {
        if (payload.is_null()) payload = ship_payload(one);
        payload[key] = std::move(value);
        return payload;
    };
    const struct {
        const char* name;
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {"stranger", ship_payload(one), "u-nobody", "This record is unavailable in this business."},
        {"viewer", ship_payload(one), "u-viewer", "Shipment permission is required to manage shipments."},
        {"missing order", with("salesOrderId", "so-none"), "u-owner", "This sales order is no longer available."},
        {"order id not text", with("salesOrderId", 1), "u-owner", "This sales order is no longer available."},
        {"deleted order", with("salesOrderId", "so-gone"), "u-owner", "This sales order is no longer available."},
        {"other business", with("salesOrderId", "so-other"), "u-owner", "This sales order is no longer available."},
        {"cancelled order", with("salesOrderId", "so-cancelled"), "u-owner", "A cancelled order cannot be shipped."},
        {"stale shipped", with("expectedShipped", {{"P", 1}}), "u-owner",
         "This order was shipped elsewhere meanwhile. Review it again before shipping."},
        {"shipped as text", with("expectedShipped", {{"P", "2"}}), "u-owner",
         "This order was shipped elsewhere meanwhile. Review it again before shipping."},
        {"never shipped not 0", with("expectedShipped", {{"P", 2}, {"T", 1}}), "u-owner",
         "This order was shipped elsewhere meanwhile. Review it again before shipping."},
        {"quantity as text", ship_payload(json::array({ship_line("P", "2")})), "u-owner",
         "Enter a quantity above zero for every shipped line."},
        {"quantity zero", ship_payload(json::array({ship_line("P", 1), ship_line("T", 0)})), "u-owner",
         "Enter a quantity above zero for every shipped line."},
        {"quantity negative", ship_payload(json::array({ship_line("P", -1)})), "u-owner",
         "Enter a quantity above zero for every shipped line."},
        {"quantity missing", ship_payload(json::array({{{"productId", "P"}}})), "u-owner",
         "Enter a quantity above zero for every shipped line."},
        {"line not an object", ship_payload(json::array({"P"})), "u-owner",
         "Enter a quantity above zero for every shipped line."},
        {"no lines", json{{"salesOrderId", "so-1"}}, "u-owner", "None of those quantities can be shipped."},
        {"empty lines", ship_payload(json::array()), "u-owner", "None of those quantities can be shipped."},
        {"service only", ship_payload(json::array({ship_line("S", 1)})), "u-owner",
         "None of those quantities can be shipped."},
        {"not fulfilled", ship_payload(json::array({ship_line("Q", 1)})), "u-owner",
         "None of those quantities can be shipped."},
    };
    for (const auto& c : cases) {
        const auto before = manifest_counts(*store, "order.ship");
        EXPECT_EQ(order_ship_refusal(*store, c.payload, c.actor), c.refusal) << c.name;
        EXPECT_EQ(manifest_counts(*store, "order.ship"), before) << c.name;
    }
    // Stock-permission order: a stranger is refused before the payload is looked at.
    EXPECT_EQ(order_ship_refusal(*store, json::array(), "u-nobody"), "This record is unavailable in this business.");
}

TEST(OrderShipTest, RemainingQuantitiesAreSharedCutAndFreedByWithdrawals) {
    auto store = shipping_store();
    // A withdrawn shipment of 4 mugs no longer counts as shipped, but its number does.
    store->entity("shipments")
        .save(shipment_row("s-0", "SHP-0041", R"([{"productId":"P","quantity":4}])", "cancelled"));
    json deleted = product("D", "Old mug");
    deleted["deleted_at"] = kStamp;
    store->entity("products").save(deleted);
    store->entity("stock_movements").save(picked("m-4", "D", -3));

    const json result =
        order_ship_run(*store, ship_payload(json::array({ship_line("D", 1), ship_line("P", 4), ship_line("S", 1),
                                                         ship_line("P", 4), ship_line("T", 9), ship_line("P", 1)})));
    const json& row = result["writes"][0]["row"];
    EXPECT_EQ(row.at("number"), "SHP-0042");
    const json lines = order_ship_lines_of(row);
    ASSERT_EQ(lines.size(), 3u) << lines.dump();
    const struct {
        const char* id;
        const char* product;
        double quantity;
    } expected[] = {{"cloud-ship-r1-1", "P", 4}, {"cloud-ship-r1-2", "P", 1}, {"cloud-ship-r1-3", "T", 2}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].at("id"), expected[i].id);
        EXPECT_EQ(lines[i].at("productId"), expected[i].product);
        EXPECT_EQ(lines[i].at("quantity"), expected[i].quantity);
        EXPECT_TRUE(lines[i].at("quantity").is_number_float());
    }
    // Everything is shipped now; an empty stale form compares nothing.
    json again = ship_payload(json::array({ship_line("P", 1)}));
    again["expectedShipped"] = json::object();
    EXPECT_EQ(order_ship_refusal(*store, again), "None of those quantities can be shipped.");
}

TEST(OrderShipTest, ShippedAtAndNumberingFollowThePayloadAndSettings) {
    const struct {
        const char* name;
        const char* settings;  // the settings document, none when empty
        json shipped_at;
        const char* number;
    } cases[] = {
        {"defaults", "", "   ", "SHP-0001"},
        {"null prefix", R"({"numbering":{"shipmentPrefix":null,"minDigits":6}})", nullptr, "SHP-000001"},
        {"own prefix", R"({"numbering":{"shipmentPrefix":" out box "}})", 7, "OUT-BOX-0001"},
        {"prefix of nothing", R"({"numbering":{"shipmentPrefix":"--"}})", "", "DOC-0001"},
        {"numbering not an object", R"({"numbering":"SHIP"})", "   ", "SHP-0001"},
    };
    for (const auto& c : cases) {
        auto store = shipping_store();
        if (*c.settings) store->entity("company_settings").save(settings_row("set-1", "desktop", c.settings));
        json payload = ship_payload(json::array({ship_line("T", 1)}));
        payload["shippedAt"] = c.shipped_at;
        const json row = order_ship_run(*store, payload)["writes"][0]["row"];
        EXPECT_EQ(row.at("number"), c.number) << c.name;
        // No usable time in the payload: the shipment left when it was recorded.
        EXPECT_EQ(row.at("shipped_at"), row.at("created_at")) << c.name;
    }
}

TEST(OrderShipTest, ARequestIdRunsOnceAndItsReceiptReplaysElsewhere) {
    auto store = shipping_store();
    const json first = order_ship_run(*store, ship_payload(json::array({ship_line("P", 2)})));

    // Same request id, another payload, and the order cancelled since: the first answer stands.
    json order = store->entity("sales_orders").by_id("so-1").value();
    order["status"] = "cancelled";
    store->entity("sales_orders").save(order);
    const auto counts = manifest_counts(*store, "order.ship");
    EXPECT_EQ(order_ship_run(*store, ship_payload(json::array({ship_line("T", 1)}))), first);
    EXPECT_EQ(manifest_counts(*store, "order.ship"), counts);

    // Another device holding the same prior rows accepts the receipt and holds the same shipment.
    auto replica = shipping_store();
    const json receipt = store->entity("backoffice_operation_receipts").by_id("op-r1").value();
    replica->transaction([&](Store& s) { accept(s, receipt); });
    EXPECT_EQ(replica->entity("shipments").by_id("cloud-ship-r1"), store->entity("shipments").by_id("cloud-ship-r1"));
    EXPECT_EQ(row_count(*replica, "shipments"), 1);
    EXPECT_EQ(row_count(*replica, "stock_movements"), row_count(*shipping_store(), "stock_movements"));

    // A stored result that is not JSON refuses rather than shipping twice.
    store->connection().exec("UPDATE backoffice_operation_receipts SET result_json='{' WHERE id='op-r1'");
    EXPECT_EQ(refusal_of([&] { order_ship_run(*store, ship_payload(json::array({ship_line("P", 1)}))); }),
              "The saved result is unreadable.");
}

TEST(OrderShipTest, AFaultAfterTheShipmentWasSavedLeavesNothing) {
    auto store = shipping_store();
    store->connection().exec(
        "CREATE TEMP TRIGGER ship_receipt_fails BEFORE INSERT ON backoffice_operation_receipts "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const auto before = manifest_counts(*store, "order.ship");
    EXPECT_EQ(order_ship_refusal(*store, ship_payload(json::array({ship_line("P", 1)}))), "fault: disk I/O error");
    EXPECT_EQ(manifest_counts(*store, "order.ship"), before);

    // Nothing was recorded, so the same request id runs again once the fault is gone.
    store->connection().exec("DROP TRIGGER ship_receipt_fails");
    EXPECT_EQ(order_ship_run(*store, ship_payload(json::array({ship_line("P", 1)})), "r-refused")["writes"].size(), 1u);
}

TEST(OrderShipTest, AClerkMayShipAndASecondShipmentSeesTheFirst) {
    auto store = shipping_store();
    order_ship_run(*store, ship_payload(json::array({ship_line("P", 2)})), "r1", "u-clerk");
    json payload = ship_payload(json::array({ship_line("P", 9)}));
    payload["expectedShipped"] = {{"P", 2}};
    const json row = order_ship_run(*store, payload, "r2", "u-clerk")["writes"][0]["row"];
    EXPECT_EQ(row.at("number"), "SHP-0002");
    EXPECT_EQ(order_ship_lines_of(row)[0].at("quantity"), 3.0);
}

}  // namespace
