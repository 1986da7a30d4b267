#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/sales/sales_order_revisions.hpp"

namespace sales = orvik_core::sales;
using nlohmann::json;

namespace {

const json kRevisedOrder = json::parse(R"({
    "id":"so-1","number":"SO-0001","status":"open","customerId":"c1","customer":"Ama","date":"2026-01-02",
    "freight":"12.50","tax":5,"remarks":null,
    "lines":[{"id":"l1","lineNumber":1,"productId":"p1","sku":"A","quantity":2,"unitPrice":10,"lineTotal":20},
             {"id":"l2","lineNumber":2,"productId":"p2","sku":"B","quantity":1,"unitPrice":5,"lineTotal":5},
             "junk"]})");

std::vector<json> records(const char* text) { return json::parse(text).get<std::vector<json>>(); }

TEST(SalesOrderRevisions, SnapshotCaptureAndApply) {
    const json snapshot = sales::capture_sales_order_snapshot(kRevisedOrder);
    EXPECT_EQ(snapshot["customerReference"], "");
    EXPECT_EQ(snapshot["freight"], 12.5);
    EXPECT_TRUE(snapshot.contains("remarks"));
    EXPECT_TRUE(snapshot["remarks"].is_null());
    EXPECT_FALSE(snapshot.contains("terms"));
    EXPECT_EQ(snapshot["lines"].size(), 2u);
    EXPECT_EQ(
        orvik_common::json::write_json(sales::capture_sales_order_snapshot(json::object())),
        R"({"billingAddressId":null,"customerReference":"","freight":0.0,"lines":[],"paymentTermId":null,"priceLevelId":null,"salesRepId":null,"shippingAddressId":null,"tax":0.0,"taxCodeId":null,"validUntil":null})");

    json target = snapshot;
    target.erase("remarks");
    target["lines"] = json::array({json{{"id", "l9"}}, 5});
    const json applied = sales::apply_sales_order_snapshot(kRevisedOrder, target);
    EXPECT_FALSE(applied.contains("remarks"));
    EXPECT_EQ(applied["status"], "open");
    EXPECT_EQ(applied["number"], "SO-0001");
    EXPECT_EQ(applied["lines"], json::array({json{{"id", "l9"}}}));
    EXPECT_EQ(applied["freight"], 12.5);
}

TEST(SalesOrderRevisions, NumberingListingAndTrimming) {
    EXPECT_EQ(sales::next_sales_order_revision_number("so-1", {}), 1);
    const auto existing = records(R"([{"id":"r1","salesOrderId":"so-1","revision":1},
        {"id":"r2","salesOrderId":"so-1","revision":"2"},{"id":"r7","salesOrderId":"so-1","revision":7},
        {"id":"r9","salesOrderId":"so-2","revision":9},{"id":"rx","salesOrderId":5,"revision":50}])");
    EXPECT_EQ(sales::next_sales_order_revision_number("so-1", existing), 8);  // the text "2" is skipped, 7 is the max

    const json record =
        sales::build_sales_order_revision(std::nullopt, "co-1", "T", 3.0, kRevisedOrder, "", "rev-8", existing);
    EXPECT_EQ(record.size(), 13u);
    EXPECT_EQ(orvik_common::json::write_json(record["revision"]), "8.0");
    EXPECT_EQ(orvik_common::json::write_json(record["revertedFromRevision"]), "3.0");
    EXPECT_EQ(record["version"], 1);
    EXPECT_TRUE(record["actorId"].is_null());
    EXPECT_EQ(record["recordedAt"], "T");

    const auto listed = sales::sales_order_revisions_for("so-1", existing);
    ASSERT_EQ(listed.size(), 3u);
    EXPECT_EQ(listed[0]["id"], "r7");
    EXPECT_EQ(listed[1]["id"], "r2");

    std::vector<json> many;
    for (int i = 1; i <= 52; ++i)
        many.push_back({{"id", "r" + std::to_string(i)}, {"salesOrderId", "so-1"}, {"revision", i}});
    many.insert(many.begin() + 10, json{{"id", "other"}, {"salesOrderId", "so-2"}, {"revision", 1}});
    const auto trimmed = sales::trim_sales_order_revisions(many, "so-1", 50);
    ASSERT_EQ(trimmed.size(), 51u);
    EXPECT_EQ(trimmed[0]["id"], "r3");
    EXPECT_EQ(trimmed[8]["id"], "other");
    EXPECT_EQ(sales::trim_sales_order_revisions(many, "so-1", 60).size(), 53u);
    EXPECT_EQ(sales::trim_sales_order_revisions(many, "so-1", std::nan("")).size(), 1u);
    EXPECT_EQ(sales::trim_sales_order_revisions(many, "so-1", -50).size(), 3u);  // all but the last 50 of 52
    EXPECT_EQ(sales::trim_sales_order_revisions(many, "so-1", 2.9).size(), 3u);
}

TEST(SalesOrderRevisions, DisplayAndSignature) {
    EXPECT_EQ(sales::display_value(2.0), "2");
    EXPECT_EQ(sales::display_value(1.5), "1.5");
    EXPECT_EQ(sales::display_value(false), "false");
    EXPECT_EQ(sales::display_value(nullptr), "\u2014");
    EXPECT_EQ(sales::display_value(""), "\u2014");
    EXPECT_EQ(sales::display_value(json::parse(R"({"b":1,"a":[2]})")), R"({"a":[2],"b":1})");

    const json line = json::parse(R"({"id":"x","productId":"p1","quantity":"2","unitPrice":10})");
    EXPECT_EQ(sales::line_signature(line),
              "discountType=null\x1f"
              "discountValue=0\x1f"
              "priceOverridden=false\x1f"
              "productId=\"p1\"\x1f"
              "quantity=2\x1f"
              "taxCodeId=null\x1f"
              "unitId=null\x1f"
              "unitPrice=10");
    json with_false = line;
    with_false["priceOverridden"] = false;
    EXPECT_EQ(sales::line_signature(with_false), sales::line_signature(line));
    json with_description = line;
    with_description["description"] = nullptr;
    EXPECT_NE(sales::line_signature(with_description), sales::line_signature(line));
    json other_total = line;
    other_total["lineTotal"] = 99;
    other_total["lineNumber"] = 4;
    EXPECT_EQ(sales::line_signature(other_total), sales::line_signature(line));
}

TEST(SalesOrderRevisions, RevertPreview) {
    const json same{{"snapshot", sales::capture_sales_order_snapshot(kRevisedOrder)}};
    const auto none = sales::plan_sales_order_revert(kRevisedOrder, same);
    EXPECT_TRUE(none.is_empty);
    EXPECT_EQ(none.to_json().dump(), R"({"fields":[],"isEmpty":true,"lines":[]})");

    json snapshot = sales::capture_sales_order_snapshot(kRevisedOrder);
    snapshot["freight"] = 12.5;  // 12.50 vs 12.5.0: equal
    snapshot.erase("customer");
    snapshot["lines"] = json::parse(R"([
        {"id":"l2","lineNumber":1,"productId":"p2","sku":"B","quantity":1,"unitPrice":5,"lineTotal":5},
        {"id":"l1","lineNumber":1,"productId":"p1","sku":"A","quantity":2,"unitPrice":10,"lineTotal":99},
        {"id":"l3","sku":"C"}])");
    json current = kRevisedOrder;
    current["lines"].push_back(json{{"id", "l4"}, {"sku", 7}});
    current["lines"].push_back(json{{"id", "l5"}, {"sku", "E"}});
    const auto preview = sales::plan_sales_order_revert(current, json{{"snapshot", snapshot}});
    ASSERT_EQ(preview.fields.size(), 1u);
    EXPECT_EQ(preview.fields[0].field, "customer");
    EXPECT_EQ(preview.fields[0].from, "Ama");
    EXPECT_EQ(preview.fields[0].to, "\u2014");
    std::vector<std::string> lines;
    for (const auto& l : preview.lines) lines.push_back(l.change + ":" + l.id + ":" + l.sku);
    EXPECT_EQ(lines, (std::vector<std::string>{"changed:l2:B", "removed:l4:", "removed:l5:E", "added:l3:C"}));

    const auto audit =
        sales::sales_order_revert_audit_log(std::string("u1"), "a1", "co", 3, "T", kRevisedOrder, preview);
    EXPECT_EQ(audit["action"], "sales_orders.reverted");
    EXPECT_EQ(orvik_common::json::write_json(audit["metadata"]["toRevision"]), "3.0");
    EXPECT_EQ(audit["metadata"]["number"], "SO-0001");
    EXPECT_EQ(audit["metadata"]["lines"].size(), 4u);
}

TEST(SalesOrderRevisions, RevertBlockers) {
    const json order = json::parse(R"({"id":"so-1","status":"open"})");
    const auto none = std::vector<json>{};
    const auto sale = records(R"([{"relatedDocumentId":"so-2","type":"sales_return"},{"relatedDocumentId":"so-1"},
        {"relatedDocumentId":"so-1","type":"adjustment"},{"relatedDocumentId":"so-1","type":"sale"}])");
    const auto returned =
        records(R"([{"relatedDocumentId":"so-1","type":"sales_return"},{"relatedDocumentId":"so-1","type":"sale"}])");
    const auto refs = records(R"([{"salesOrderId":"so-1"}])");
    const auto cancelled_shipment = records(R"([{"salesOrderId":"so-1","status":"cancelled"}])");
    const auto live_shipment = records(R"([{"salesOrderId":"so-1","status":"shipped"}])");
    EXPECT_EQ(sales::sales_order_revert_blocker(none, none, json{{"id", "so-1"}, {"status", "cancelled"}}, none, sale),
              "cancelled");
    EXPECT_EQ(sales::sales_order_revert_blocker(none, none, order, none, sale), "fulfilled");
    EXPECT_EQ(sales::sales_order_revert_blocker(none, none, order, none, returned), "returned");
    EXPECT_EQ(sales::sales_order_revert_blocker(none, none, json{{"id", "so-1"}, {"status", "fulfilled"}}, none, none),
              "fulfilled");
    EXPECT_EQ(sales::sales_order_revert_blocker(refs, refs, order, live_shipment, none), "invoiced");
    EXPECT_EQ(sales::sales_order_revert_blocker(refs, none, order, live_shipment, none), "paid");
    EXPECT_EQ(sales::sales_order_revert_blocker(none, none, order, live_shipment, none), "shipped");
    EXPECT_EQ(sales::sales_order_revert_blocker(none, none, order, cancelled_shipment, none), std::nullopt);
}

}  // namespace
