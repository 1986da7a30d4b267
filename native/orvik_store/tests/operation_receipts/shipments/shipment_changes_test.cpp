#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/shipments/shipment_commands.hpp"
#include "operation_receipts/shipments/shipment_fixture.hpp"

namespace {

using namespace orvik_store::test_support;
using namespace orvik_store::operation_receipts;
using orvik_store::store::Store;
namespace ship = orvik_store::operation_receipts::shipments;

using ShipmentCommand = json (*)(Store&, std::string_view, std::string_view, std::string_view, const json&,
                                 const json&);

json shipment_change_run(Store& store, ShipmentCommand command, const json& payload, const std::string& request,
                         const std::string& actor = "u-owner") {
    const json context = command_context(request);
    return dispatch(store, [&](Store& s) { return command(s, actor, "dev-1", request, payload, context); });
}

// A shipped order with the shipment "cloud-ship-r0" (2 mugs, carrier DHL, address addr-1).
std::unique_ptr<Store> shipped_store() {
    auto store = shipping_store();
    json payload = ship_payload(json::array({ship_line("P", 2)}));
    payload["carrier"] = "DHL";
    payload["shippingAddressId"] = "addr-1";
    shipment_change_run(*store, ship::execute_order_ship, payload, "r0");
    return store;
}

json shipment_now(Store& store) { return store.entity("shipments").by_id("cloud-ship-r0").value(); }

json edit_payload(json edit, json version = 1) {
    return {{"shipmentId", "cloud-ship-r0"}, {"expectedVersion", std::move(version)}, {"edit", std::move(edit)}};
}

json cancel_payload(json reason, json version = 1) {
    return {{"shipmentId", "cloud-ship-r0"}, {"expectedVersion", std::move(version)}, {"reason", std::move(reason)}};
}

TEST(ShipmentChangesTest, AnEditChangesOnlyTheDetailsItNames) {
    auto store = shipped_store();
    const json before = shipment_now(*store);
    const json result = shipment_change_run(*store, ship::execute_order_ship_edit,
                                            edit_payload({{"carrier", " UPS "},
                                                          {"shippingAddressId", nullptr},
                                                          {"method", ""},
                                                          {"lines", json::array()},
                                                          {"status", "cancelled"},
                                                          {"number", "X"}}),
                                            "r1");

    ASSERT_EQ(result.at("writes").size(), 1u);
    const json& entry = result["writes"][0];
    EXPECT_EQ(entry.at("table"), "shipments");
    EXPECT_EQ(entry.at("before"), before);
    const json& row = entry.at("row");
    EXPECT_EQ(row, shipment_now(*store));
    EXPECT_EQ(row.at("carrier"), " UPS ");  // edits are taken as given
    EXPECT_TRUE(row.at("shipping_address_id").is_null());
    EXPECT_EQ(row.at("version"), 2);
    EXPECT_TRUE(row.at("version").is_number_integer());
    EXPECT_NE(row.at("updated_at"), before.at("updated_at"));
    EXPECT_EQ(row.at("created_at"), before.at("created_at"));
    for (const char* kept : {"lines", "status", "number", "method", "shipped_at", "sales_order_id"})
        EXPECT_EQ(row.at(kept), before.at(kept)) << kept;

    const auto receipt = store->entity("backoffice_operation_receipts").by_id("op-r1").value();
    EXPECT_EQ(receipt.at("command"), "order.ship.edit");
    EXPECT_EQ(receipt.at("created_at"), row.at("updated_at"));
    EXPECT_EQ(orvik_common::json::parse(receipt.at("result_json").get<std::string>()), result);
}

TEST(ShipmentChangesTest, AWithdrawalKeepsTheNumberAndFreesTheGoods) {
    auto store = shipped_store();
    const json before = shipment_now(*store);
    const json result =
        shipment_change_run(*store, ship::execute_order_ship_cancel, cancel_payload("  wrong parcel "), "r1");
    const json& row = result["writes"][0]["row"];
    EXPECT_EQ(result["writes"][0]["before"], before);
    EXPECT_EQ(row.at("status"), "cancelled");
    EXPECT_EQ(row.at("cancel_reason"), "wrong parcel");
    EXPECT_EQ(row.at("cancelled_at"), row.at("updated_at"));
    EXPECT_EQ(row.at("version"), 2);
    for (const char* kept : {"lines", "number", "carrier", "shipping_address_id", "shipped_at"})
        EXPECT_EQ(row.at(kept), before.at(kept)) << kept;
    EXPECT_EQ(orvik_common::json::parse(
                  store->entity("backoffice_operation_receipts").by_id("op-r1")->at("result_json").get<std::string>()),
              result);

    // The withdrawn goods can ship again; the withdrawn number still counts.
    json again = ship_payload(json::array({ship_line("P", 5)}));
    again["expectedShipped"] = {{"P", 0}};
    const json shipped = shipment_change_run(*store, ship::execute_order_ship, again, "r2")["writes"][0]["row"];
    EXPECT_EQ(shipped.at("number"), "SHP-0002");
    EXPECT_EQ(orvik_common::json::parse(shipped.at("lines").get<std::string>())[0].at("quantity"), 5.0);
}

TEST(ShipmentChangesTest, RefusalsLeaveTheShipmentAsItWas) {
    auto store = shipped_store();
    json gone = shipment_row("s-gone", "SHP-0100", "[]");
    gone["deleted_at"] = kStamp;
    store->entity("shipments").save(gone);
    json foreign = shipment_row("s-foreign", "SHP-0101", "[]");
    foreign["company_id"] = "co-2";
    store->entity("shipments").save(foreign);
    json withdrawn = shipment_row("s-withdrawn", "SHP-0102", "[]", "cancelled");
    withdrawn["version"] = 4;
    store->entity("shipments").save(withdrawn);
    const auto at = [](json payload, const char* id, json version) {
        payload["shipmentId"] = id;
        payload["expectedVersion"] = std::move(version);
        return payload;
    };
    const json edit = edit_payload({{"carrier", "UPS"}});
    const json cancel = cancel_payload("lost");
    const ShipmentCommand kEdit = ship::execute_order_ship_edit;
    const ShipmentCommand kCancel = ship::execute_order_ship_cancel;
    const std::string changed = "This shipment changed. Review it again before you change it.";
    const std::string withdrawn_sentence = "That shipment was withdrawn; its history cannot be rewritten.";
    const struct {
        const char* name;
        ShipmentCommand command;
        json payload;
        const char* actor;
        std::string refusal;
    } cases[] = {
        {"stranger edits", kEdit, edit, "u-nobody", "This record is unavailable in this business."},
        {"clerk edits", kEdit, edit, "u-clerk", "Shipment permission is required to manage shipments."},
        {"clerk withdraws", kCancel, cancel, "u-clerk", "Shipment permission is required to manage shipments."},
        {"missing", kEdit, at(edit, "s-none", 1), "u-owner", "This shipment is no longer available."},
        {"deleted", kCancel, at(cancel, "s-gone", 1), "u-owner", "This shipment is no longer available."},
        {"other business", kEdit, at(edit, "s-foreign", 1), "u-owner", "This shipment is no longer available."},
        {"stale version", kEdit, edit_payload({{"carrier", "UPS"}}, 2), "u-owner", changed},
        {"version 1.0", kCancel, cancel_payload("lost", 1.0), "u-owner", changed},
        {"version as text", kEdit, edit_payload({{"carrier", "UPS"}}, "1"), "u-owner", changed},
        {"version missing", kCancel, json{{"shipmentId", "cloud-ship-r0"}, {"reason", "lost"}}, "u-owner", changed},
        {"edit not an object", kEdit, edit_payload("carrier"), "u-owner", "Nothing changed."},
        {"edit missing", kEdit, json{{"shipmentId", "cloud-ship-r0"}, {"expectedVersion", 1}}, "u-owner",
         "Nothing changed."},
        {"same values", kEdit, edit_payload({{"carrier", "DHL"}, {"shippingAddressId", "addr-1"}}), "u-owner",
         "Nothing changed."},
        {"null over empty", kEdit, edit_payload({{"method", nullptr}}), "u-owner", "Nothing changed."},
        {"only locked keys", kEdit, edit_payload({{"lines", json::array()}, {"status", "cancelled"}}), "u-owner",
         "Nothing changed."},
        {"blank reason", kCancel, cancel_payload(" \t "), "u-owner", "Give a reason for withdrawing the shipment."},
        {"reason not text", kCancel, cancel_payload(5), "u-owner", "Give a reason for withdrawing the shipment."},
        {"edit withdrawn", kEdit, at(edit, "s-withdrawn", 4), "u-owner", withdrawn_sentence},
        {"withdraw withdrawn", kCancel, at(cancel, "s-withdrawn", 4), "u-owner", withdrawn_sentence},
        {"withdrawn, stale", kCancel, at(cancel, "s-withdrawn", 3), "u-owner", changed},
    };
    for (const auto& c : cases) {
        const auto counts = manifest_counts(*store, "order.ship.edit");
        const json shipment = shipment_now(*store);
        EXPECT_EQ(refusal_of([&] { shipment_change_run(*store, c.command, c.payload, "r-refused", c.actor); }),
                  c.refusal)
            << c.name;
        EXPECT_EQ(manifest_counts(*store, "order.ship.edit"), counts) << c.name;
        EXPECT_EQ(shipment_now(*store), shipment) << c.name;
    }
}

TEST(ShipmentChangesTest, AFaultAfterTheChangeWasSavedLeavesTheShipmentAsItWas) {
    auto store = shipped_store();
    store->connection().exec(
        "CREATE TEMP TRIGGER ship_change_receipt_fails BEFORE INSERT ON backoffice_operation_receipts "
        "BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END");
    const json shipment = shipment_now(*store);
    const auto counts = manifest_counts(*store, "order.ship.cancel");
    for (const auto& change :
         {std::pair<ShipmentCommand, json>{ship::execute_order_ship_edit, edit_payload({{"carrier", "UPS"}})},
          std::pair<ShipmentCommand, json>{ship::execute_order_ship_cancel, cancel_payload("lost")}}) {
        EXPECT_EQ(refusal_of([&] { shipment_change_run(*store, change.first, change.second, "r1"); }),
                  "fault: disk I/O error");
        EXPECT_EQ(shipment_now(*store), shipment);
        EXPECT_EQ(manifest_counts(*store, "order.ship.cancel"), counts);
    }
}

TEST(ShipmentChangesTest, ARequestIdRunsOnceAndItsReceiptMergesElsewhere) {
    auto store = shipped_store();
    auto replica = shipping_store();
    const auto copy_receipt = [&](const char* id) {
        const json receipt = store->entity("backoffice_operation_receipts").by_id(id).value();
        replica->transaction([&](Store& s) { accept(s, receipt); });
    };
    copy_receipt("op-r0");

    const json edited =
        shipment_change_run(*store, ship::execute_order_ship_edit, edit_payload({{"trackingNumber", "TN-1"}}), "r1");
    // Replayed after the shipment moved on: the first answer, nothing written.
    shipment_change_run(*store, ship::execute_order_ship_cancel, cancel_payload("lost", 2), "r2");
    const json shipment = shipment_now(*store);
    const auto counts = manifest_counts(*store, "order.ship.edit");
    EXPECT_EQ(shipment_change_run(*store, ship::execute_order_ship_edit, edit_payload({{"remarks", "x"}}, 3), "r1"),
              edited);
    EXPECT_EQ(shipment_change_run(*store, ship::execute_order_ship_edit, edit_payload({{"remarks", "x"}}, 3), "r2")
                  .at("action"),
              "order.ship.cancel");
    EXPECT_EQ(manifest_counts(*store, "order.ship.edit"), counts);
    EXPECT_EQ(shipment_now(*store), shipment);

    copy_receipt("op-r1");
    copy_receipt("op-r2");
    EXPECT_EQ(replica->entity("shipments").by_id("cloud-ship-r0"), shipment);
}

}  // namespace
