#include "orvik_bridge/api/domain/shipments.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using nlohmann::json;
using testing::StartsWith;

const std::vector<std::string> kShipmentManage{"sales.view", "sales.shipManage"};

const domain_walk::WalkGroup kShipmentsWalk{
    "shipments", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_build_shipment_record_json",
             [] { return domain_build_shipment_record_json("", "{", {}, "", {}, "{}", "", "[]").has_value(); }},
            {"domain_build_shipment_rows_json",
             [] { return domain_build_shipment_rows_json("{}", "[", "[]", "[]").empty(); }},
            {"domain_is_active_shipment_json", [] { return domain_is_active_shipment_json(""); }},
            {"domain_plan_shipment",
             [] {
                 return domain_plan_shipment({}, {{"p", DomainJsValue{"garbage", 5.0, "5"}, std::nullopt}}).empty();
             }},
            {"domain_plan_shipment_cancel_json",
             [] { return domain_plan_shipment_cancel_json("", {}, "", "{\"id\":").empty(); }},
            {"domain_plan_shipment_edit_json",
             [] { return domain_plan_shipment_edit_json("[1,", "", {}, "{}").empty(); }},
            {"domain_sales_order_shipment_state_json",
             [] { return domain_sales_order_shipment_state_json("{}", "[]", "{}", "[]").empty(); }},
            {"domain_shipment_audit_log_json",
             [] { return domain_shipment_audit_log_json("", std::nullopt, "", "", "{}", "", "nul", "{}").empty(); }},
            {"domain_shipment_tracking_entries_json",
             [] { return domain_shipment_tracking_entries_json("", "null").empty(); }},
            {"domain_shipments_for_order_json", [] { return domain_shipments_for_order_json("", "]").empty(); }},
            {"domain_shipped_quantity_by_product_json",
             [] { return domain_shipped_quantity_by_product_json("", "\"x\"").empty(); }},
        };
    }};

// --- shipping rows and state -----------------------------------------------------------------

const char* kShipmentOrder = R"({"id":"so1","lines":[{"productId":"p","description":"Blue paint","sku":"LINE-P"},
                                             {"productId":"q"}]})";
const char* kShipmentProducts = R"([{"id":"p","name":"Paint","sku":"P-1","type":"stock"},
                            {"id":"q","name":"Quartz","sku":"Q-1","type":"stock"},
                            {"id":"svc","name":"Fitting","sku":"F-1","type":"service"},
                            {"id":"ns","name":"Voucher","sku":"V-1","type":"non_stocked"}])";

std::string shipment_sold(const char* product, double qty, const char* type = "sale", const char* note = "") {
    return json{{"productId", product}, {"qty", qty}, {"type", type}, {"relatedDocumentId", "so1"}, {"note", note}}
        .dump();
}

std::string shipment_of(const char* id, const char* status, const char* product, const json& quantity) {
    return json{{"id", id},
                {"salesOrderId", "so1"},
                {"status", status},
                {"lines", json::array({{{"productId", product}, {"quantity", quantity}}})}}
        .dump();
}

TEST(ShipmentOperationsTest, RowsShipOnlyWhatWasFulfilledLessShippedOrReturned) {
    const std::string movements = "[" + shipment_sold("p", -5) + "," + shipment_sold("p", 3, "sales_return") + "," +
                                  shipment_sold("q", -2) + "," + shipment_sold("svc", -1) + "," +
                                  shipment_sold("ns", -1) + "]";
    const std::string shipments = "[" + shipment_of("s1", "shipped", "p", 2) + "," +
                                  shipment_of("s2", "cancelled", "q", 2) + "," +
                                  shipment_of("s3", "shipped", "q", "-4") + "]";
    EXPECT_EQ(domain_build_shipment_rows_json(kShipmentOrder, kShipmentProducts, shipments, movements),
              (std::vector<DomainShipmentRow>{{"Blue paint", 5, "p", "Paint", 2, 2, "LINE-P"},
                                              {"Quartz", 2, "q", "Quartz", 2, 0, "Q-1"}}))
        << "fulfilled 5, shipped 2 and returned 3 leave 2: the larger is taken, not the sum";
    EXPECT_EQ(domain_sales_order_shipment_state_json(kShipmentOrder, kShipmentProducts, shipments, movements),
              "partial");
    EXPECT_EQ(domain_sales_order_shipment_state_json(kShipmentOrder, kShipmentProducts, "[]", movements), "unshipped");
    EXPECT_EQ(domain_sales_order_shipment_state_json(kShipmentOrder, kShipmentProducts, "[]", "[]"), "unshipped");
    const std::string all =
        "[" + shipment_of("s1", "shipped", "p", 5) + "," + shipment_of("s2", "shipped", "q", 2) + "]";
    EXPECT_EQ(domain_sales_order_shipment_state_json(kShipmentOrder, kShipmentProducts, all, movements), "shipped");
}

TEST(ShipmentOperationsTest, TextsThatAreNotJsonOfTheirKindFailWithTheReadersMessage) {
    const struct {
        const char* name;
        std::function<void()> call;
        const char* start;
    } cases[] = {
        {"order", [] { domain_build_shipment_rows_json("{", kShipmentProducts, "[]", "[]"); }, "parse error at line 1"},
        {"products not a list", [] { domain_build_shipment_rows_json(kShipmentOrder, "{}", "[]", "[]"); },
         "type must be array, but is object"},
        {"movements", [] { domain_sales_order_shipment_state_json(kShipmentOrder, kShipmentProducts, "[]", ""); },
         "parse error"},
        {"request", [] { domain_build_shipment_record_json("c", "{]", {}, "T", {}, "{}", "s", "[]"); }, "parse error"},
        {"existing shipments", [] { domain_build_shipment_record_json("c", "{}", {}, "T", {}, "{}", "s", "7"); },
         "type must be array, but is number"},
        {"edit", [] { domain_plan_shipment_edit_json("{\"carrier\":}", "T", kShipmentManage, "{}"); }, "parse error"},
        {"cancel", [] { domain_plan_shipment_cancel_json("T", kShipmentManage, "", "[1,"); }, "parse error"},
        {"shipment", [] { domain_is_active_shipment_json("{"); }, "parse error"},
        {"shipments", [] { domain_shipments_for_order_json("so1", "{}"); }, "type must be array, but is object"},
        {"tracking", [] { domain_shipment_tracking_entries_json("so1", "[}"); }, "parse error"},
        {"shipped", [] { domain_shipped_quantity_by_product_json("so1", "null"); }, "type must be array, but is null"},
        {"audit order", [] { domain_shipment_audit_log_json("a", std::nullopt, "e", "c", "{}", "T", "{", "{}"); },
         "parse error"},
    };
    for (const auto& c : cases) EXPECT_THAT(failure_of(c.call), StartsWith(c.start)) << c.name;
}

TEST(ShipmentOperationsTest, ElementsOfOtherKindsAreSkippedNotFaults) {
    EXPECT_TRUE(domain_build_shipment_rows_json("7", "[1,null]", R"(["x"])", "[true,[]]").empty());
    EXPECT_EQ(domain_sales_order_shipment_state_json("null", R"([{"id":1}])", "[2]", R"([{"qty":"x"}])"), "unshipped");
    EXPECT_TRUE(domain_shipment_tracking_entries_json("so1", R"([1,{"salesOrderId":"so1","lines":[3,null]}])").size() ==
                1);
    EXPECT_EQ(domain_shipped_quantity_by_product_json("so1", R"([{"salesOrderId":"so1","lines":"many"}])"), "{}");
    EXPECT_EQ(json::parse(domain_shipments_for_order_json("so1", R"([[],{"salesOrderId":"so1"}])")).size(), 1u);
}

// --- planning and recording ---------------------------------------------------------------------

const std::vector<DomainShipmentRow> kShipmentRows{{"Blue paint", 5, "p", "Paint", 3, 2, "LINE-P"},
                                                   {"Quartz", 2, "q", "Quartz", 2, 0, "Q-1"}};

TEST(ShipmentOperationsTest, PlansShareEachProductsRemainingQuantity) {
    const std::vector<DomainShipmentRequestLine> requests{
        {"p", DomainJsValue::of_text("2"), std::string("  box 1 ")},
        {"x", DomainJsValue::of_number(9), std::nullopt},
        {"p", DomainJsValue::of_number(2), std::nullopt},
        {"q", DomainJsValue::of_number(0), std::nullopt},
        {"q", DomainJsValue{}, std::nullopt},
        {"q", DomainJsValue::of_number(-1), std::nullopt},
    };
    EXPECT_EQ(domain_plan_shipment(kShipmentRows, requests),
              (std::vector<DomainPlannedShipmentLine>{{"Blue paint", "box 1", "p", 2, "LINE-P"},
                                                      {"Blue paint", "", "p", 1, "LINE-P"}}))
        << "the second line for p gets only what is left";
}

TEST(ShipmentOperationsTest, RecordsTrimTextsButNotTheShippingTime) {
    const std::string request = R"({"salesOrderId":"so1","shippedAt":" 2026-05-01T10:00:00Z ","carrier":"  DHL ",
        "method":7,"remarks":" fragile ","shippingAddress":" 1 Road ","packageNumber":" 2 ",
        "lines":[{"productId":"x","quantity":1},{"productId":"p","quantity":"2","packageNumber":" A "},
                 {"productId":"q","quantity":5}]})";
    const auto record = domain_build_shipment_record_json("co-1", request, {"line-1", "line-2"}, "T", kShipmentRows,
                                                          R"({"shipmentPrefix":"shp","minDigits":3})", "ship-9",
                                                          R"([{"number":"SHP-007","id":"s1"}])");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(
        *record,
        R"({"cancelReason":"","cancelledAt":null,"carrier":"DHL","companyId":"co-1","createdAt":"T",)"
        R"("deletedAt":null,"id":"ship-9","lines":[)"
        R"({"description":"Blue paint","id":"line-1","packageNumber":"A","productId":"p","quantity":2,"sku":"LINE-P"},)"
        R"({"description":"Quartz","id":"line-2","packageNumber":"","productId":"q","quantity":2,"sku":"Q-1"}],)"
        R"("method":"","number":"SHP-008","packageNumber":"2","remarks":"fragile","salesOrderId":"so1",)"
        R"("shippedAt":" 2026-05-01T10:00:00Z ","shippingAddress":"1 Road","shippingAddressId":null,)"
        R"("status":"shipped","trackingNumber":"","trackingUrl":"","updatedAt":"T","version":1})")
        << "a dropped request line shifts the line ids";

    const auto fewer_ids = domain_build_shipment_record_json("co-1", request, {}, "T", kShipmentRows, "{}", "s", "[]");
    ASSERT_TRUE(fewer_ids.has_value());
    EXPECT_EQ(json::parse(*fewer_ids)["lines"][0]["id"], "");

    for (const char* nothing : {R"({"lines":[{"productId":"p","quantity":0},{"productId":"q","quantity":"0"}]})",
                                R"({"lines":[{"productId":"x","quantity":4}]})", R"({"lines":{}})", "{}", "[]"})
        EXPECT_EQ(domain_build_shipment_record_json("co-1", nothing, {"l"}, "T", kShipmentRows, "{}", "s", "[]"),
                  std::nullopt)
            << nothing;
}

// --- edits and cancellations ----------------------------------------------------------------------

const char* kStoredShipment = R"({"id":"s1","number":"SHP-0001","salesOrderId":"so1","status":"shipped","carrier":"DHL",
                          "remarks":"","shippingAddressId":"a1","version":1})";

TEST(ShipmentOperationsTest, EditsRecordEachChangedFieldAndRaiseTheVersion) {
    EXPECT_EQ(
        domain_plan_shipment_edit_json(R"({"carrier":"UPS","remarks":null,"shippingAddressId":null,"status":"x"})",
                                       "T2", kShipmentManage, kStoredShipment),
        R"({"changes":{"carrier":{"from":"DHL","to":"UPS"},"shippingAddressId":{"from":"a1","to":null}},)"
        R"("next":{"carrier":"UPS","id":"s1","number":"SHP-0001","remarks":"","salesOrderId":"so1",)"
        R"("shippingAddressId":null,"status":"shipped","updatedAt":"T2","version":2.0}})");
    EXPECT_EQ(
        domain_plan_shipment_edit_json(R"({"carrier":"DHL","remarks":null})", "T2", kShipmentManage, kStoredShipment),
        R"({"denied":"unchanged"})")
        << "null remarks on empty remarks change nothing";
    EXPECT_EQ(domain_plan_shipment_edit_json(R"({"carrier":"UPS"})", "T2", {"sales.view"}, kStoredShipment),
              R"({"denied":"forbidden"})");
    EXPECT_EQ(
        domain_plan_shipment_edit_json(R"({"carrier":"UPS"})", "T2", kShipmentManage, R"({"status":"cancelled"})"),
        R"({"denied":"cancelled"})");
}

TEST(ShipmentOperationsTest, CancellingFillsTheReasonAndIsRefusedTwice) {
    EXPECT_EQ(domain_plan_shipment_cancel_json("T3", kShipmentManage, "  damaged ", kStoredShipment),
              R"({"changes":{"status":{"from":"shipped","to":"cancelled"}},)"
              R"("next":{"cancelReason":"damaged","cancelledAt":"T3","carrier":"DHL","id":"s1","number":"SHP-0001",)"
              R"("remarks":"","salesOrderId":"so1","shippingAddressId":"a1","status":"cancelled","updatedAt":"T3",)"
              R"("version":2.0}})");
    EXPECT_EQ(domain_plan_shipment_cancel_json("T3", kShipmentManage, "", R"({"status":"cancelled"})"),
              R"({"denied":"cancelled"})");
    EXPECT_EQ(domain_plan_shipment_cancel_json("T3", {}, "", R"({"status":"cancelled"})"), R"({"denied":"forbidden"})")
        << "the permission is checked first, even for a cancelled shipment";
}

// --- an order's shipments -------------------------------------------------------------------------

TEST(ShipmentOperationsTest, AnOrdersShipmentsTrackingAndShippedQuantities) {
    const std::string shipments = R"([
      {"id":"s1","salesOrderId":"so1","status":"shipped","number":"SHP-2","shippedAt":"2026-05-01",
       "carrier":"DHL","lines":[{"productId":"p","quantity":2},{"productId":"q","quantity":"-3"}]},
      {"id":"s2","salesOrderId":"so2","status":"shipped","number":"SHP-3","shippedAt":"2026-05-09",
       "lines":[{"productId":"p","quantity":9}]},
      {"id":"s3","salesOrderId":"so1","status":"cancelled","number":"SHP-4","shippedAt":"2026-05-01",
       "lines":[{"productId":"p","quantity":7}]},
      {"id":"s4","salesOrderId":"so1","status":"shipped","number":"SHP-10","shippedAt":"2026-05-01",
       "trackingNumber":5,"lines":[{"productId":"b","quantity":1},{"quantity":2}]},
      {"id":"s5","salesOrderId":1,"status":"shipped"}])";
    const auto mine = json::parse(domain_shipments_for_order_json("so1", shipments));
    ASSERT_EQ(mine.size(), 3u);
    EXPECT_EQ(mine[1]["id"], "s3") << "cancelled shipments are listed too, in input order";

    const auto entries = domain_shipment_tracking_entries_json("so1", shipments);
    std::vector<std::string> numbers;
    for (const auto& e : entries) numbers.push_back(e.number);
    EXPECT_EQ(numbers, (std::vector<std::string>{"SHP-4", "SHP-2", "SHP-10"})) << "same time: number descending";
    EXPECT_EQ(entries[1],
              (DomainShipmentTrackingEntry{"DHL", "s1", "", "SHP-2", "", 2, "", "2026-05-01", "shipped", "", ""}));
    EXPECT_EQ(entries[2].tracking_number, "") << "a member that is not text reads empty";

    EXPECT_EQ(domain_shipped_quantity_by_product_json("so1", shipments), R"({"":2.0,"b":1.0,"p":2.0})");
    EXPECT_EQ(domain_shipped_quantity_by_product_json("none", shipments), "{}");

    EXPECT_TRUE(domain_is_active_shipment_json("{}"));
    EXPECT_TRUE(domain_is_active_shipment_json(R"({"status":7})"));
    EXPECT_TRUE(domain_is_active_shipment_json("[]"));
    EXPECT_FALSE(domain_is_active_shipment_json(R"({"status":"cancelled"})"));
}

TEST(ShipmentOperationsTest, AuditEntriesNameTheShipmentAndItsOrder) {
    EXPECT_EQ(domain_shipment_audit_log_json("cancelled", std::nullopt, "aud-1", "co-1", R"({"reason":"x"})", "T",
                                             R"({"number":"SO-7"})", kStoredShipment),
              R"({"action":"shipments.cancelled","actorId":null,"companyId":"co-1","createdAt":"T",)"
              R"("entity":"shipment","entityId":"s1","id":"aud-1",)"
              R"("metadata":{"number":"SHP-0001","reason":"x","salesOrderId":"so1","salesOrderNumber":"SO-7"}})");
    EXPECT_EQ(domain_shipment_audit_log_json("edited", "u1", "x", "c", "[1]", "T", std::nullopt, "{}"),
              R"({"action":"shipments.edited","actorId":"u1","companyId":"c","createdAt":"T","entity":"shipment",)"
              R"("entityId":null,"id":"x","metadata":{"number":null,"salesOrderId":null,"salesOrderNumber":null}})");
}

}  // namespace
