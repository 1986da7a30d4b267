#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/sales/sales_order_shipment_rules.hpp"

namespace sales = orvik_core::sales;
using nlohmann::json;

namespace {

const std::vector<std::string> kManage{"sales.view", "sales.shipManage"};

std::vector<json> list(const char* text) { return json::parse(text).get<std::vector<json>>(); }

const json kShippedOrder =
    json::parse(R"({"id":"so-1","lines":[{"productId":"p1","description":"Rice 5kg"},{"productId":"p2"}]})");
const std::vector<json> kShipmentProducts = list(R"([{"id":"p1","type":"stocked","name":"Rice","sku":"R5"},
    {"id":"p2","type":"stocked","name":"Beans","sku":"B1"},{"id":"p3","type":"service","name":"Delivery"}])");

TEST(ShipmentRules, RowsAndState) {
    const auto movements = list(R"([
        {"productId":"p1","qty":-5,"type":"sale","relatedDocumentId":"so-1"},
        {"productId":"p2","qty":"-5","type":"sale","relatedDocumentId":"so-1"},
        {"productId":"p2","qty":5,"type":"sales_return","relatedDocumentId":"so-1"},
        {"productId":"p3","qty":-1,"type":"sale","relatedDocumentId":"so-1"},
        {"productId":"p1","qty":-9,"type":"sale","relatedDocumentId":"so-2"}])");
    const auto shipments = list(R"([
        {"id":"s1","salesOrderId":"so-1","status":"shipped","lines":[{"productId":"p1","quantity":2},{"productId":"p2","quantity":3}]},
        {"id":"s2","salesOrderId":"so-1","status":"cancelled","lines":[{"productId":"p1","quantity":3}]},
        {"id":"s3","salesOrderId":"so-9","lines":[{"productId":"p1","quantity":7}]}])");
    EXPECT_EQ(sales::shipped_quantity_by_product("so-1", shipments).entries(),
              (std::vector<std::pair<std::string, double>>{{"p1", 2}, {"p2", 3}}));
    EXPECT_EQ(sales::shipments_for_order("so-1", shipments).size(), 2u);
    const auto rows = sales::build_shipment_rows(kShippedOrder, kShipmentProducts, shipments, movements);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].description, "Rice 5kg");
    EXPECT_EQ(rows[0].sku, "R5");
    EXPECT_EQ(rows[0].shipped, 2);
    EXPECT_EQ(rows[0].remaining, 3);
    EXPECT_EQ(rows[1].description, "Beans");
    EXPECT_EQ(rows[1].remaining, 0);  // returned 5 of 5 counts as gone
    EXPECT_EQ(sales::sales_order_shipment_state(kShippedOrder, kShipmentProducts, shipments, movements), "partial");
    EXPECT_EQ(sales::sales_order_shipment_state(kShippedOrder, kShipmentProducts, {}, movements), "unshipped");
    const auto all = list(R"([{"salesOrderId":"so-1","lines":[{"productId":"p1","quantity":5}]}])");
    EXPECT_EQ(sales::sales_order_shipment_state(kShippedOrder, kShipmentProducts, all, movements), "shipped");
    EXPECT_EQ(sales::sales_order_shipment_state(kShippedOrder, kShipmentProducts, all, {}), "unshipped");
}

TEST(ShipmentRules, Edit) {
    const json stored = json::parse(
        R"({"id":"s1","number":"SHP-0001","status":"shipped","carrier":"","shippingAddressId":"a1","version":3,"method":"road"})");
    auto refusal = [](const std::variant<sales::PlannedShipmentChange, std::string>& r) {
        return std::holds_alternative<std::string>(r) ? std::get<std::string>(r) : std::string("plan");
    };
    EXPECT_EQ(refusal(sales::plan_shipment_edit(json{{"carrier", nullptr}}, "now", kManage, stored)), "unchanged");
    EXPECT_EQ(refusal(sales::plan_shipment_edit(json{{"version", 9}, {"status", "x"}}, "now", kManage, stored)),
              "unchanged");
    EXPECT_EQ(refusal(sales::plan_shipment_edit(json{{"carrier", "DHL"}}, "now", {}, stored)), "forbidden");
    json withdrawn = stored;
    withdrawn["status"] = "cancelled";
    EXPECT_EQ(refusal(sales::plan_shipment_edit(json{{"carrier", "DHL"}}, "now", kManage, withdrawn)), "cancelled");
    EXPECT_EQ(refusal(sales::plan_shipment_cancel("now", {}, "x", withdrawn)), "forbidden");
    EXPECT_EQ(refusal(sales::plan_shipment_cancel("now", kManage, "x", withdrawn)), "cancelled");

    const auto plan = std::get<sales::PlannedShipmentChange>(sales::plan_shipment_edit(
        json{{"trackingUrl", json::array()}, {"shippingAddressId", nullptr}, {"carrier", "DHL"}, {"method", "road"}},
        "2026-01-02T00:00:00.000Z", kManage, stored));
    ASSERT_EQ(plan.changes.size(), 3u);
    EXPECT_EQ(plan.changes[0].first, "carrier");
    EXPECT_EQ(plan.changes[1].first, "shippingAddressId");
    EXPECT_EQ(orvik_common::json::write_json(plan.changes[1].second), R"({"from":"a1","to":null})");
    EXPECT_EQ(plan.changes[2].first, "trackingUrl");
    EXPECT_EQ(
        orvik_common::json::write_json(plan.next),
        R"({"carrier":"DHL","id":"s1","method":"road","number":"SHP-0001","shippingAddressId":null,"status":"shipped","trackingUrl":[],"updatedAt":"2026-01-02T00:00:00.000Z","version":4.0})");

    const auto cancel =
        std::get<sales::PlannedShipmentChange>(sales::plan_shipment_cancel("T", kManage, "  wrong box ", stored));
    EXPECT_EQ(orvik_common::json::write_json(cancel.changes[0].second), R"({"from":"shipped","to":"cancelled"})");
    EXPECT_EQ(cancel.next["cancelReason"], "wrong box");
    EXPECT_EQ(cancel.next["status"], "cancelled");
    EXPECT_EQ(cancel.next["version"], 4);
    EXPECT_TRUE(cancel.next["version"].is_number_float()) << "written 4.0, as the record keeps it";
}

TEST(ShipmentRules, TrackingAndAudit) {
    const auto shipments = list(R"([
        {"id":"a","salesOrderId":"so-1","number":"SHP-0001","shippedAt":"2024-05-01","lines":[{"quantity":2},{"quantity":-1}]},
        {"id":"b","salesOrderId":"so-1","number":"SHP-0002","shippedAt":"2024-05-01","status":"cancelled"},
        {"id":"c","salesOrderId":"so-1","number":"SHP-0003","shippedAt":"2024-04-01","carrier":7}])");
    const auto entries = sales::shipment_tracking_entries("so-1", shipments);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].number, "SHP-0002");
    EXPECT_EQ(entries[1].number, "SHP-0001");
    EXPECT_EQ(entries[1].quantity, 2);
    EXPECT_EQ(entries[2].carrier, "");

    const auto audit = sales::shipment_audit_log("cancelled", std::nullopt, "aud-1", "co-1", json::array(), "T",
                                                 json{{"number", "SO-7"}}, shipments[0]);
    EXPECT_EQ(
        orvik_common::json::write_json(audit),
        R"({"action":"shipments.cancelled","actorId":null,"companyId":"co-1","createdAt":"T","entity":"shipment","entityId":"a","id":"aud-1","metadata":{"number":"SHP-0001","salesOrderId":"so-1","salesOrderNumber":"SO-7"}})");
    const auto bare = sales::shipment_audit_log("edited", std::string("u1"), "x", "c", json{{"k", 1}}, "T",
                                                std::nullopt, json::object());
    EXPECT_EQ(orvik_common::json::write_json(bare["metadata"]),
              R"({"k":1,"number":null,"salesOrderId":null,"salesOrderNumber":null})");
}

}  // namespace
