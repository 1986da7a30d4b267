#include "orvik_bridge/api/domain/revisions.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "support/bridge_test_support.hpp"

namespace revisions_test {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using nlohmann::json;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const domain_walk::WalkGroup kRevisionsWalk{
    "revisions", [] {
        using Case = domain_walk::WalkCase;
        return std::vector<Case>{
            {"domain_allocate_order_discount",
             [] { return domain_allocate_order_discount("[{]", "percent", 5).empty(); }},
            {"domain_apply_sales_order_snapshot_json",
             [] { return domain_apply_sales_order_snapshot_json("{}", "").empty(); }},
            {"domain_build_sales_order_revision_json",
             [] {
                 return domain_build_sales_order_revision_json(std::nullopt, "", "", "{}", "", kNaN, "", "{}").empty();
             }},
            {"domain_capture_sales_order_snapshot_json",
             [] { return domain_capture_sales_order_snapshot_json("{\"id\"").empty(); }},
            {"domain_is_selectable_sales_order_status",
             [] { return !domain_is_selectable_sales_order_status("Open"); }},
            {"domain_next_sales_order_revision_number_json",
             [] { return domain_next_sales_order_revision_number_json("so-1", "null") == 0; }},
            {"domain_order_discount_amount", [] { return domain_order_discount_amount("[1]", "amount", 5) == 0; }},
            {"domain_plan_sales_order_revert_json",
             [] { return domain_plan_sales_order_revert_json("{}", "[").is_empty; }},
            {"domain_resolve_sales_order_save_status",
             [] { return domain_resolve_sales_order_save_status(std::nullopt, "") == "open"; }},
            {"domain_sales_order_list_view_from_query",
             [] { return domain_sales_order_list_view_from_query("") == ""; }},
            {"domain_sales_order_revert_audit_log_json",
             [] { return domain_sales_order_revert_audit_log_json(std::nullopt, "", "", "", "}", kNaN, {}).empty(); }},
            {"domain_sales_order_revert_blocker_json",
             [] { return !domain_sales_order_revert_blocker_json("[]", "{}", "{}", "[]", "[]"); }},
            {"domain_sales_order_revisions_for_json",
             [] { return domain_sales_order_revisions_for_json("so-1", "\"r1\"").empty(); }},
            {"domain_starting_order_discount_percent", [] { return !domain_starting_order_discount_percent(kNaN); }},
            {"domain_trim_sales_order_revisions_json",
             [] { return domain_trim_sales_order_revisions_json("[", "so-1", 1).empty(); }},
        };
    }};

// The message the JSON reader gives for a text.
std::string reader_message(const std::string& text) {
    try {
        orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& e) {
        return e.what();
    }
    return "";
}

const char* const kOrder = R"({"id":"so-1","number":"SO-0007","status":"open","customerId":"cus-1","customer":"Amani",
    "date":"2024-03-01","terms":"Net 30","remarks":"call first","customerReference":null,"tax":"16","freight":2.5,
    "taxCodeId":"vat","version":4,
    "lines":[{"id":"l1","sku":"RICE","quantity":2,"unitPrice":45,"lineNumber":1},"stray",
             {"id":"l2","sku":"OIL","quantity":1,"unitPrice":12,"lineNumber":2}]})";

TEST(SalesOrderSnapshotTest, CaptureKeepsTheEditableHeadAndObjectLines) {
    EXPECT_EQ(domain_capture_sales_order_snapshot_json(kOrder),
              R"({"billingAddressId":null,"customer":"Amani","customerId":"cus-1","customerReference":"",)"
              R"("date":"2024-03-01","freight":2.5,"lines":[{"id":"l1","lineNumber":1,"quantity":2,"sku":"RICE",)"
              R"("unitPrice":45},{"id":"l2","lineNumber":2,"quantity":1,"sku":"OIL","unitPrice":12}],)"
              R"("paymentTermId":null,"priceLevelId":null,"remarks":"call first",)"
              R"("salesRepId":null,"shippingAddressId":null,"tax":16.0,"taxCodeId":"vat","terms":"Net 30",)"
              R"("validUntil":null})");
    // Keys only an order has are left out of a snapshot of nothing.
    EXPECT_EQ(domain_capture_sales_order_snapshot_json("[]"),
              R"({"billingAddressId":null,"customerReference":"","freight":0.0,"lines":[],"paymentTermId":null,)"
              R"("priceLevelId":null,"salesRepId":null,"shippingAddressId":null,"tax":0.0,"taxCodeId":null,)"
              R"("validUntil":null})");
}

TEST(SalesOrderSnapshotTest, ApplySetsOrRemovesEverySnapshotKeyAndKeepsTheRest) {
    const json applied = json::parse(domain_apply_sales_order_snapshot_json(
        kOrder, R"({"customer":"Baraka","lines":"not a list","tax":0,"unknown":1})"));
    EXPECT_EQ(applied["customer"], "Baraka");
    EXPECT_EQ(applied["lines"], json::array());
    EXPECT_EQ(applied["tax"], 0);
    EXPECT_FALSE(applied.contains("remarks"));
    EXPECT_FALSE(applied.contains("customerId"));
    EXPECT_FALSE(applied.contains("freight"));
    EXPECT_FALSE(applied.contains("unknown"));
    EXPECT_EQ(applied["number"], "SO-0007");
    EXPECT_EQ(applied["version"], 4);
    EXPECT_EQ(domain_apply_sales_order_snapshot_json("7", R"({"date":"2024-01-01"})"), R"({"date":"2024-01-01"})");

    // A snapshot without "remarks" takes them off an order that has them.
    const std::string snapshot =
        domain_capture_sales_order_snapshot_json(R"({"id":"so-1","customerReference":null,"lines":[]})");
    EXPECT_FALSE(json::parse(domain_apply_sales_order_snapshot_json(kOrder, snapshot)).contains("remarks"));
}

TEST(SalesOrderRevisionTest, RecordIsNumberedAfterTheOrdersOwnRevisions) {
    const std::string first =
        domain_build_sales_order_revision_json("usr-1", "co-1", "2024-03-01T10:00:00Z", kOrder, "Edited", std::nullopt,
                                               "rev-1", R"([{"id":"x","salesOrderId":"so-2","revision":9}])");
    const json record = json::parse(first);
    EXPECT_EQ(record.size(), 13u);
    EXPECT_NE(first.find(R"("revision":1.0)"), std::string::npos) << first;
    EXPECT_NE(first.find(R"("version":1})"), std::string::npos) << first;
    EXPECT_TRUE(record["deletedAt"].is_null());
    EXPECT_TRUE(record["revertedFromRevision"].is_null());
    EXPECT_EQ(record["actorId"], "usr-1");
    EXPECT_EQ(record["companyId"], "co-1");
    EXPECT_EQ(record["id"], "rev-1");
    EXPECT_EQ(record["reason"], "Edited");
    for (const char* stamp : {"createdAt", "updatedAt", "recordedAt"}) EXPECT_EQ(record[stamp], "2024-03-01T10:00:00Z");
    EXPECT_EQ(record["salesOrderId"], "so-1");
    EXPECT_EQ(record["snapshot"], json::parse(domain_capture_sales_order_snapshot_json(kOrder)));

    const std::string revisions = "[" + first + "]";
    const json second = json::parse(domain_build_sales_order_revision_json(std::nullopt, "co-1", "T2", kOrder,
                                                                           "Reverted", 1.0, "rev-2", revisions));
    EXPECT_EQ(second["revision"], 2.0);
    EXPECT_EQ(second["revertedFromRevision"], 1.0);
    EXPECT_TRUE(second["actorId"].is_null());
    EXPECT_EQ(domain_next_sales_order_revision_number_json("so-1", revisions), 2);
    EXPECT_EQ(domain_next_sales_order_revision_number_json("so-9", revisions), 1);

    // An order without a text id numbers against revisions of the empty id.
    const json anonymous = json::parse(domain_build_sales_order_revision_json(
        std::nullopt, "co-1", "T", "{}", "", std::nullopt, "r", R"([{"salesOrderId":"","revision":4}])"));
    EXPECT_EQ(anonymous["revision"], 5.0);
    EXPECT_TRUE(anonymous["salesOrderId"].is_null());
}

std::string revision(const std::string& id, const std::string& order, double number) {
    return json{{"id", id}, {"salesOrderId", order}, {"revision", number}}.dump();
}

std::vector<std::string> ids_of(const std::string& list) {
    std::vector<std::string> out;
    for (const auto& r : json::parse(list)) out.push_back(r["id"]);
    return out;
}

TEST(SalesOrderRevisionTest, ListingIsNewestFirstAndTrimmingKeepsOtherOrdersInPlace) {
    std::string all = "[";
    for (int i = 1; i <= 5; ++i) {
        all += revision("a" + std::to_string(i), "so-1", i) + ",";
        if (i == 2) all += revision("b1", "so-2", 1) + ",";
    }
    all += R"({"id":"c1","salesOrderId":1,"revision":99}])";  // a number is not the id "1"

    EXPECT_EQ(ids_of(domain_sales_order_revisions_for_json("so-1", all)),
              (std::vector<std::string>{"a5", "a4", "a3", "a2", "a1"}));
    EXPECT_EQ(ids_of(domain_trim_sales_order_revisions_json(all, "so-1", 3)),
              (std::vector<std::string>{"b1", "a3", "a4", "a5", "c1"}));
    EXPECT_EQ(domain_trim_sales_order_revisions_json(all, "so-1", 10), json::parse(all).dump());
    EXPECT_EQ(ids_of(domain_trim_sales_order_revisions_json(all, "so-1", -2)),
              (std::vector<std::string>{"b1", "a3", "a4", "a5", "c1"}));  // all but the last two
    EXPECT_EQ(ids_of(domain_trim_sales_order_revisions_json(all, "so-1", kNaN)),
              (std::vector<std::string>{"b1", "c1"}));
}

TEST(SalesOrderRevertTest, PreviewListsFieldAndLineChangesInTheirOrder) {
    const json order = json::parse(kOrder);
    json stored = json::parse(domain_capture_sales_order_snapshot_json(kOrder));
    EXPECT_TRUE(domain_plan_sales_order_revert_json(kOrder, json{{"snapshot", stored}}.dump()).is_empty);
    stored["tax"] = 16.0;  // the order holds the text "16": equal as numbers
    EXPECT_TRUE(domain_plan_sales_order_revert_json(kOrder, json{{"snapshot", stored}}.dump()).is_empty);

    stored["freight"] = 0;
    stored["remarks"] = "";
    stored["date"] = true;
    stored["priceLevelId"] = json::array();
    stored.erase("customer");
    stored["lines"] =
        json::array({json{{"id", "l3"}, {"sku", "SALT"}, {"quantity", 1}},
                     json{{"id", "l2"}, {"sku", "OIL"}, {"quantity", 3}, {"unitPrice", 12}},
                     json{{"id", "l1"}, {"sku", "RICE"}, {"quantity", 2.0}, {"unitPrice", "45"}, {"lineNumber", 1}}});
    const auto preview = domain_plan_sales_order_revert_json(kOrder, json{{"snapshot", stored}}.dump());
    EXPECT_FALSE(preview.is_empty);
    EXPECT_EQ(preview.field_changes, (std::vector<DomainRevisionFieldChange>{{"customer", "Amani", "\u2014"},
                                                                             {"date", "2024-03-01", "true"},
                                                                             {"remarks", "call first", "\u2014"},
                                                                             {"priceLevelId", "\u2014", "[]"},
                                                                             {"freight", "2.5", "0"}}));
    EXPECT_EQ(preview.line_changes,
              (std::vector<DomainRevisionLineChange>{{"changed", "l2", "OIL"}, {"added", "l3", "SALT"}}));

    stored["lines"] = json::array({json{{"id", "l9"}, {"sku", 7}}});
    const auto lines = domain_plan_sales_order_revert_json(kOrder, json{{"snapshot", stored}}.dump()).line_changes;
    EXPECT_EQ(lines, (std::vector<DomainRevisionLineChange>{
                         {"removed", "l1", "RICE"}, {"removed", "l2", "OIL"}, {"added", "l9", ""}}));

    // A revision without a snapshot differs in every key the order's snapshot
    // holds, even where both sides display as nothing.
    const auto bare = domain_plan_sales_order_revert_json(R"({"id":"so-1"})", "{}");
    ASSERT_EQ(bare.field_changes.size(), 10u);
    EXPECT_EQ(bare.field_changes.front(), (DomainRevisionFieldChange{"customerReference", "\u2014", "\u2014"}));
    EXPECT_EQ(bare.field_changes.back(), (DomainRevisionFieldChange{"freight", "0", "\u2014"}));
}

TEST(SalesOrderRevertTest, BlockersComeInTheirOrder) {
    const struct {
        const char* name;
        const char* payments;
        const char* invoices;
        const char* order;
        const char* shipments;
        const char* movements;
        std::optional<std::string> expected;
    } cases[] = {
        {"cancelled beats stock", "[]", "[]", R"({"id":"so-1","status":"cancelled"})", "[]",
         R"([{"relatedDocumentId":"so-1","type":"sale"}])", "cancelled"},
        {"first sale or return movement", "[]", "[]", R"({"id":"so-1","status":"open"})", "[]",
         R"([{"relatedDocumentId":"so-1","type":"adjustment"},{"relatedDocumentId":"so-1","type":"sales_return"},
             {"relatedDocumentId":"so-1","type":"sale"}])",
         "returned"},
        {"fulfilled status", R"([{"salesOrderId":"so-1"}])", "[]", R"({"id":"so-1","status":"fulfilled"})", "[]", "[]",
         "fulfilled"},
        {"invoiced before paid", R"([{"salesOrderId":"so-1"}])", R"([{"salesOrderId":"so-1"}])",
         R"({"id":"so-1","status":"open"})", "[]", "[]", "invoiced"},
        {"paid", R"([{"salesOrderId":"so-2"},{"salesOrderId":"so-1"}])", "[]", R"({"id":"so-1"})", "[]", "[]", "paid"},
        {"numbers match numerically", R"([{"salesOrderId":7.0}])", "[]", R"({"id":7})", "[]", "[]", "paid"},
        {"a cancelled shipment does not block", "[]", "[]", R"({"id":"so-1"})",
         R"([{"salesOrderId":"so-1","status":"cancelled"}])", "[]", std::nullopt},
        {"any other shipment does", "[]", "[]", R"({"id":"so-1"})", R"([{"salesOrderId":"so-1","status":"packed"}])",
         "[]", "shipped"},
        {"nothing", "[]", "[]", R"({"id":"so-1","status":"open"})", "[]", "[]", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_sales_order_revert_blocker_json(c.payments, c.invoices, c.order, c.shipments, c.movements),
                  c.expected)
            << c.name;
}

TEST(SalesOrderRevertTest, AuditEntryCarriesThePreview) {
    DomainRevisionRevertPreview preview;
    preview.field_changes = {{"tax", "16", "0"}};
    preview.line_changes = {{"added", "l3", "SALT"}};
    preview.is_empty = false;
    EXPECT_EQ(
        domain_sales_order_revert_audit_log_json("usr-1", "aud-1", "co-1", "2024-03-02T08:00:00Z", kOrder, 3, preview),
        R"({"action":"sales_orders.reverted","actorId":"usr-1","companyId":"co-1",)"
        R"("createdAt":"2024-03-02T08:00:00Z","entity":"sales_orders","entityId":"so-1","id":"aud-1",)"
        R"("metadata":{"fields":[{"field":"tax","from":"16","to":"0"}],)"
        R"("lines":[{"change":"added","id":"l3","sku":"SALT"}],"number":"SO-0007","toRevision":3.0}})");
    const json bare = json::parse(domain_sales_order_revert_audit_log_json(std::nullopt, "a", "c", "t", "{}", 1, {}));
    EXPECT_TRUE(bare["actorId"].is_null());
    EXPECT_TRUE(bare["entityId"].is_null());
    EXPECT_TRUE(bare["metadata"]["number"].is_null());
    EXPECT_EQ(bare["metadata"]["fields"], json::array());
}

TEST(SalesOrderStatusTest, SaveStatusSelectableStatusesAndListView) {
    EXPECT_EQ(domain_resolve_sales_order_save_status("fulfilled", "complete"), "fulfilled");
    EXPECT_EQ(domain_resolve_sales_order_save_status(std::nullopt, "complete"), "open");
    EXPECT_EQ(domain_resolve_sales_order_save_status("fulfilled", "draft"), "draft");
    for (const char* status : {"open", "draft", "cancelled"})
        EXPECT_TRUE(domain_is_selectable_sales_order_status(status));
    for (const char* status : {"Open", "fulfilled", ""}) EXPECT_FALSE(domain_is_selectable_sales_order_status(status));

    EXPECT_EQ(domain_sales_order_list_view_from_query(R"("backorders")"), "backorders");
    EXPECT_EQ(domain_sales_order_list_view_from_query(R"("Unpaid")"), "all");
    EXPECT_EQ(domain_sales_order_list_view_from_query("3"), "all");
    EXPECT_EQ(domain_sales_order_list_view_from_query("null"), "all");
}

TEST(OrderDiscountTest, AmountIsCappedAtTheSubtotalInCents) {
    const std::string lines = R"([{"quantity":2,"unitPrice":500},{"quantity":1,"unitPrice":300}])";
    const struct {
        const char* type;
        double value;
        double expected;
    } cases[] = {{"percent", 10, 130}, {"percent", 150, 1300},   {"amount", 2000, 1300}, {"amount", -5, 0},
                 {"amount", 0, 0},     {"fixed", 10.005, 10.01}, {"amount", kNaN, 0}};
    for (const auto& c : cases) EXPECT_EQ(domain_order_discount_amount(lines, c.type, c.value), c.expected) << c.type;
    EXPECT_EQ(domain_order_discount_amount("[]", "amount", 10), 0);
    // Products that overflow leave no base to discount.
    EXPECT_EQ(domain_order_discount_amount(R"([{"quantity":1e200,"unitPrice":1e200}])", "amount", 10), 0);
}

TEST(OrderDiscountTest, AllocationSpreadsTheAmountAndTheLastLineTakesTheRest) {
    const std::string three =
        R"([{"quantity":1,"unitPrice":1},{"quantity":1,"unitPrice":1},{"quantity":1,"unitPrice":1}])";
    EXPECT_EQ(domain_allocate_order_discount(three, "amount", 1),
              R"([{"type":"amount","value":0.33,"lineTotal":0.67},{"type":"amount","value":0.33,"lineTotal":0.67},)"
              R"({"type":"amount","value":0.34,"lineTotal":0.66}])");
    EXPECT_EQ(domain_allocate_order_discount(R"([{"quantity":2,"unitPrice":50},{"quantity":1,"unitPrice":-20}])",
                                             "percent", 150),
              R"([{"type":"percent","value":100.0,"lineTotal":0.0},{"type":"percent","value":100.0,"lineTotal":0.0}])");
    EXPECT_EQ(domain_allocate_order_discount(R"([{"quantity":2,"unitPrice":50},{"quantity":1,"unitPrice":-20}])",
                                             "percent", 10),
              R"([{"type":"percent","value":10.0,"lineTotal":90.0},{"type":"percent","value":10.0,"lineTotal":0.0}])");
    EXPECT_EQ(domain_allocate_order_discount(three, "amount", -1),
              R"([{"type":null,"value":null,"lineTotal":1.0},{"type":null,"value":null,"lineTotal":1.0},)"
              R"({"type":null,"value":null,"lineTotal":1.0}])");
    EXPECT_EQ(domain_allocate_order_discount("[]", "amount", 5), "[]");
}

TEST(OrderDiscountTest, StartingPercentIsHeldToHundredAtTwoDecimals) {
    EXPECT_EQ(domain_starting_order_discount_percent(12.345), 12.35);
    EXPECT_EQ(domain_starting_order_discount_percent(150), 100);
    EXPECT_EQ(domain_starting_order_discount_percent(1.005), 1);
    EXPECT_EQ(domain_starting_order_discount_percent(0.004), std::nullopt);
    EXPECT_EQ(domain_starting_order_discount_percent(-5), std::nullopt);
}

TEST(RevisionArgumentsTest, UnreadableJsonFailsWithTheReadersMessageOrTheShapeExpected) {
    EXPECT_EQ(failure_of([] { domain_capture_sales_order_snapshot_json("{\"id\":"); }), reader_message("{\"id\":"));
    EXPECT_EQ(failure_of([] { domain_apply_sales_order_snapshot_json("{}", "[1,"); }), reader_message("[1,"));
    EXPECT_EQ(failure_of([] { domain_sales_order_list_view_from_query("unpaid"); }), reader_message("unpaid"));
    EXPECT_EQ(failure_of([] { domain_sales_order_revisions_for_json("so-1", "{}"); }),
              "invalid type: object, expected an array");
    EXPECT_EQ(failure_of([] { domain_sales_order_revert_blocker_json("[]", "[]", "{}", "null", "[]"); }),
              "invalid type: null, expected an array");
    EXPECT_EQ(failure_of([] { domain_order_discount_amount(R"([{"quantity":1,"unitPrice":2},3])", "amount", 1); }),
              "invalid type: number, expected an object at lines[1]");
    EXPECT_EQ(failure_of([] { domain_order_discount_amount(R"([{"quantity":1}])", "amount", 1); }),
              "missing field `unitPrice` at lines[0]");
    EXPECT_EQ(failure_of([] { domain_allocate_order_discount(R"([{"quantity":"2","unitPrice":2}])", "amount", 1); }),
              "invalid type: string, expected a number for `quantity` at lines[0]");
    EXPECT_EQ(failure_of([] { domain_allocate_order_discount(R"([{"quantity":null,"unitPrice":2}])", "amount", 1); }),
              "invalid type: null, expected a number for `quantity` at lines[0]");
}

}  // namespace revisions_test
