#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/shipments.hpp"
#include "orvik_domain/shipments/shipments.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::shipments;
using nlohmann::json;

std::string shipmentsText(const std::vector<json>& values) {
    json list = json::array();
    for (const json& v : values) list.push_back(v);
    return list.dump();
}

json shippingOrder() {
    return json{
        {"id", "so-1"},
        {"number", "SO-1"},
        {"lines",
         json::array({json{{"productId", "p-1"}, {"sku", "SOAP-L"}, {"description", "Soap bar"}, {"quantity", 10}},
                      json{{"productId", "p-2"}, {"quantity", 5}}, json{{"productId", "p-svc"}, {"quantity", 1}}})}};
}

std::vector<json> shippingProducts() {
    return {json{{"id", "p-1"}, {"name", "Soap"}, {"sku", "SOAP"}, {"type", "stocked"}},
            json{{"id", "p-2"}, {"name", "Rice"}, {"sku", "RICE"}, {"type", "stocked"}},
            json{{"id", "p-svc"}, {"name", "Delivery"}, {"sku", "DLV"}, {"type", "service"}}};
}

json saleOf(const char* product, double qty, const char* note = "") {
    return json{{"productId", product}, {"qty", -qty}, {"type", "sale"}, {"relatedDocumentId", "so-1"}, {"note", note}};
}

json returnOf(const char* product, double qty) {
    return json{
        {"productId", product}, {"qty", qty}, {"type", "sales_return"}, {"relatedDocumentId", "so-1"}, {"note", ""}};
}

json shipmentOf(const char* id, const char* status, double soapQty, const char* shippedAt, const char* number) {
    return json{{"id", id},
                {"salesOrderId", "so-1"},
                {"status", status},
                {"number", number},
                {"shippedAt", shippedAt},
                {"carrier", "DHL"},
                {"version", 2},
                {"lines", json::array({json{{"productId", "p-1"}, {"quantity", soapQty}}})}};
}

ShipmentRow rowOfCore(const core::DomainShipmentRow& r) {
    return {r.description, r.fulfilled, r.product_id, r.product_name, r.remaining, r.shipped, r.sku};
}

TEST(Shipments, RowsStateAndTrackingAnswerAsTheCore) {
    struct Case {
        const char* name;
        std::vector<json> shipments;
        std::vector<json> movements;
        std::vector<double> remaining;  // per row: p-1, then p-2 when picked
        const char* state;
    };
    const std::vector<Case> cases = {
        {"nothing picked", {}, {}, {}, "unshipped"},
        {"picked, returned, nothing shipped", {}, {saleOf("p-1", 10), returnOf("p-1", 4)}, {6}, "unshipped"},
        {"shipped six, four returned",
         {shipmentOf("sh-1", "shipped", 6, "2026-03-02", "SHP-0001")},
         {saleOf("p-1", 10), returnOf("p-1", 4)},
         {4},
         "partial"},
        {"cancelled shipment does not count",
         {shipmentOf("sh-1", "cancelled", 10, "2026-03-02", "SHP-0001")},
         {saleOf("p-1", 10), saleOf("p-svc", 1)},
         {10},
         "unshipped"},
        {"everything came back", {}, {saleOf("p-1", 3), returnOf("p-1", 3)}, {0}, "shipped"},
        {"reversal of a return is no pick",
         {shipmentOf("sh-1", "shipped", 2, "2026-03-02", "SHP-0001")},
         {saleOf("p-1", 2), saleOf("p-1", 5, "Reversed return of RET-1"), saleOf("p-2", 5)},
         {0, 5},
         "partial"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ShipmentRow> rows =
            buildShipmentRows(shippingOrder(), shippingProducts(), c.shipments, c.movements);
        std::vector<ShipmentRow> direct;
        for (const auto& r :
             core::domain_build_shipment_rows_json(shippingOrder().dump(), shipmentsText(shippingProducts()),
                                                   shipmentsText(c.shipments), shipmentsText(c.movements)))
            direct.push_back(rowOfCore(r));
        EXPECT_EQ(rows, direct);
        ASSERT_EQ(rows.size(), c.remaining.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].remaining, c.remaining[i]);
        EXPECT_EQ(salesOrderShipmentState(shippingOrder(), shippingProducts(), c.shipments, c.movements), c.state);
        EXPECT_EQ(
            salesOrderShipmentState(shippingOrder(), shippingProducts(), c.shipments, c.movements),
            core::domain_sales_order_shipment_state_json(shippingOrder().dump(), shipmentsText(shippingProducts()),
                                                         shipmentsText(c.shipments), shipmentsText(c.movements)));
        const auto tracking = shipmentTrackingEntries("so-1", c.shipments);
        const auto directTracking = core::domain_shipment_tracking_entries_json("so-1", shipmentsText(c.shipments));
        ASSERT_EQ(tracking.size(), directTracking.size());
        for (std::size_t i = 0; i < tracking.size(); ++i) {
            const auto& d = directTracking[i];
            EXPECT_EQ(tracking[i],
                      (ShipmentTrackingEntry{d.carrier, d.id, d.method, d.number, d.package_number, d.quantity,
                                             d.remarks, d.shipped_at, d.status, d.tracking_number, d.tracking_url}));
        }
    }
    const auto rows = buildShipmentRows(shippingOrder(), shippingProducts(), {}, {saleOf("p-1", 2), saleOf("p-2", 1)});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].description, "Soap bar");
    EXPECT_EQ(rows[0].sku, "SOAP-L");
    EXPECT_EQ(rows[1].description, "Rice");
    EXPECT_EQ(rows[1].sku, "RICE");
}

TEST(Shipments, TrackingListsCancelledShipmentsNewestFirst) {
    const std::vector<json> shipments = {shipmentOf("sh-1", "shipped", 3, "2026-03-01", "SHP-0001"),
                                         shipmentOf("sh-2", "cancelled", -2, "2026-03-05", "SHP-0002"),
                                         shipmentOf("sh-3", "shipped", 4, "2026-03-01", "SHP-0003")};
    const auto tracking = shipmentTrackingEntries("so-1", shipments);
    ASSERT_EQ(tracking.size(), 3u);
    EXPECT_EQ(tracking[0].id, "sh-2");
    EXPECT_EQ(tracking[0].status, "cancelled");
    EXPECT_EQ(tracking[0].quantity, 0);
    EXPECT_EQ(tracking[1].id, "sh-3");
    EXPECT_EQ(tracking[2].id, "sh-1");
    EXPECT_EQ(tracking[2].toJson()["packageNumber"], "");
}

TEST(Shipments, BuildsARecordOfWhatCanShip) {
    const std::vector<ShipmentRow> rows = {{"Soap bar", 10, "p-1", "Soap", 5, 5, "SOAP"},
                                           {"Rice", 4, "p-2", "Rice", 0, 4, "RICE"}};
    const json numbering = json{{"numbering", {{"shipmentPrefix", "SHP"}, {"minDigits", 4}}}};
    const std::vector<json> existing = {shipmentOf("sh-0", "shipped", 1, "2026-01-01", "SHP-0007")};
    const auto maker = [](std::size_t index) { return std::string("sh-9-") + std::to_string(index + 1); };
    struct Case {
        const char* name;
        json lines;
        std::vector<double> shipped;  // per built line
    };
    const std::vector<Case> cases = {
        {"eight against five", json::array({json{{"productId", "p-1"}, {"quantity", 8}}}), {5}},
        {"two lines share the room",
         json::array({json{{"productId", "p-1"}, {"quantity", 3}}, json{{"productId", "p-1"}, {"quantity", 3}}}),
         {3, 2}},
        {"unknown product dropped",
         json::array({json{{"productId", "p-x"}, {"quantity", 3}}, json{{"productId", "p-1"}, {"quantity", 1}}}),
         {1}},
        {"nothing left", json::array({json{{"productId", "p-2"}, {"quantity", 3}}}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json request = {
            {"salesOrderId", "so-1"}, {"shippedAt", "2026-03-09"}, {"carrier", "  DHL "}, {"lines", c.lines}};
        const std::optional<json> record =
            buildShipmentRecord("co-1", request, maker, "2026-03-09T08:00:00.000Z", rows, numbering, "sh-9", existing);
        std::vector<std::string> ids;
        for (std::size_t i = 0; i < c.lines.size(); ++i) ids.push_back(maker(i));
        std::vector<core::DomainShipmentRow> coreRows;
        for (const auto& r : rows)
            coreRows.push_back({r.description, r.fulfilled, r.productId, r.productName, r.remaining, r.shipped, r.sku});
        const std::optional<std::string> direct =
            core::domain_build_shipment_record_json("co-1", request.dump(), ids, "2026-03-09T08:00:00.000Z", coreRows,
                                                    numbering["numbering"].dump(), "sh-9", shipmentsText(existing));
        ASSERT_EQ(record.has_value(), direct.has_value());
        if (c.shipped.empty()) {
            EXPECT_FALSE(record.has_value());
            continue;
        }
        EXPECT_EQ(*record, json::parse(*direct));
        EXPECT_EQ((*record)["carrier"], "DHL");
        EXPECT_EQ((*record)["status"], "shipped");
        EXPECT_EQ((*record)["version"], 1);
        ASSERT_EQ((*record)["lines"].size(), c.shipped.size());
        for (std::size_t i = 0; i < c.shipped.size(); ++i)
            EXPECT_EQ((*record)["lines"][i]["quantity"].get<double>(), c.shipped[i]);
        EXPECT_EQ((*record)["lines"][0]["id"], "sh-9-1");
        EXPECT_EQ((*record)["number"], "SHP-0008");
    }
    const json request = {{"salesOrderId", "so-1"},
                          {"lines", json::array({json{{"productId", "p-1"}, {"quantity", 1}}})}};
    const json otherSeries = {{"numbering", {{"shipmentPrefix", "DLV"}, {"minDigits", 5}}}};
    EXPECT_EQ(buildShipmentRecord("co-1", request, maker, "now", rows, otherSeries, "sh-9", {})->at("number"),
              "DLV-00001");
    const json notAList = {{"salesOrderId", "so-1"}, {"lines", "p-1"}};
    EXPECT_THROW(buildShipmentRecord("co-1", notAList, maker, "now", rows, numbering, "sh-9", {}),
                 std::invalid_argument);
}

TEST(Shipments, EditAndCancelPlans) {
    const std::set<std::string> manage = {"sales.view", "sales.shipManage"};
    json shipment = shipmentOf("sh-1", "shipped", 3, "2026-03-01", "SHP-0001");
    shipment["shippingAddressId"] = "addr-1";
    struct Case {
        const char* name;
        std::set<std::string> permissions;
        json shipment;
        json edits;
        std::optional<std::string> denied;
    };
    json cancelled = shipment;
    cancelled["status"] = "cancelled";
    const std::vector<Case> cases = {
        {"forbidden", {"sales.view"}, shipment, json{{"carrier", "UPS"}}, "forbidden"},
        {"cancelled", manage, cancelled, json{{"carrier", "UPS"}}, "cancelled"},
        {"same values", manage, shipment, json{{"carrier", "DHL"}}, "unchanged"},
        {"version only", manage, shipment, json{{"version", 9}}, "unchanged"},
        {"carrier cleared", manage, shipment, json{{"carrier", nullptr}}, std::nullopt},
        {"address cleared", manage, shipment, json{{"shippingAddressId", nullptr}}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PlannedShipmentChange plan =
            planShipmentEdit(c.edits, "2026-03-10T00:00:00.000Z", c.permissions, c.shipment);
        EXPECT_EQ(plan.denied, c.denied);
        const json direct = json::parse(core::domain_plan_shipment_edit_json(
            c.edits.dump(), "2026-03-10T00:00:00.000Z",
            std::vector<std::string>(c.permissions.begin(), c.permissions.end()), c.shipment.dump()));
        EXPECT_EQ(plan.toJson(), direct);
    }
    const PlannedShipmentChange carrier = planShipmentEdit(json{{"carrier", nullptr}}, "t", manage, shipment);
    EXPECT_EQ(carrier.next["carrier"], "");
    EXPECT_EQ(carrier.changes["carrier"], (json{{"from", "DHL"}, {"to", ""}}));
    EXPECT_EQ(carrier.next["version"].get<double>(), 3);
    const PlannedShipmentChange address = planShipmentEdit(json{{"shippingAddressId", nullptr}}, "t", manage, shipment);
    EXPECT_TRUE(address.next["shippingAddressId"].is_null());

    const PlannedShipmentChange cancel =
        planShipmentCancel("2026-03-10T00:00:00.000Z", manage, "  Wrong box ", shipment);
    ASSERT_FALSE(cancel.denied);
    EXPECT_EQ(cancel.next["cancelReason"], "Wrong box");
    EXPECT_EQ(cancel.next["status"], "cancelled");
    EXPECT_EQ(cancel.changes, (json{{"status", {{"from", "shipped"}, {"to", "cancelled"}}}}));
    EXPECT_EQ(cancel.toJson(),
              json::parse(core::domain_plan_shipment_cancel_json(
                  "2026-03-10T00:00:00.000Z", {"sales.shipManage", "sales.view"}, "  Wrong box ", shipment.dump())));
    EXPECT_EQ(planShipmentCancel("t", manage, "again", cancel.next).denied, "cancelled");
    EXPECT_EQ(planShipmentCancel("t", {}, "x", shipment).toJson(), (json{{"denied", "forbidden"}}));
}

}  // namespace
