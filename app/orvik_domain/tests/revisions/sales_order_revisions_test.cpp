#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_bridge/api/domain/revisions.hpp"
#include "orvik_domain/revisions/sales_order_revisions.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::revisions;
using nlohmann::json;

json revisionsOrder() {
    return json{{"id", "so-1"},
                {"status", "open"},
                {"customerId", "c-1"},
                {"customer", "Duka Ltd"},
                {"date", "2026-03-01"},
                {"terms", "Net 30"},
                {"remarks", "Deliver before noon"},
                {"tax", 18},
                {"freight", 0},
                {"lines", json::array({json{{"id", "l-1"},
                                            {"lineNumber", 1},
                                            {"sku", "SKU-1"},
                                            {"productId", "p-1"},
                                            {"quantity", 2},
                                            {"unitPrice", 50}},
                                       json{{"id", "l-2"},
                                            {"lineNumber", 2},
                                            {"sku", "SKU-2"},
                                            {"productId", "p-2"},
                                            {"quantity", 1},
                                            {"unitPrice", 30}}})}};
}

json revisionRecord(const std::string& id, const std::string& orderId, int number) {
    return json{{"id", id}, {"salesOrderId", orderId}, {"revision", number}, {"snapshot", json::object()}};
}

std::string revisionsListText(const std::vector<json>& values) {
    json list = json::array();
    for (const json& v : values) list.push_back(v);
    return list.dump();
}

std::vector<json> revisionsAsVector(const std::string& text) {
    std::vector<json> out;
    for (const json& v : json::parse(text)) out.push_back(v);
    return out;
}

// Each scenario runs every operation through the front and straight through
// the core on the same inputs; the answers must be the same values.
TEST(SalesOrderRevisions, FrontAnswersAsTheCore) {
    struct Scenario {
        const char* name;
        json order;
        std::vector<json> revisions;
        std::vector<json> payments;
        std::vector<json> invoices;
        std::vector<json> shipments;
        std::vector<json> movements;
    };
    json changed = revisionsOrder();
    changed["remarks"] = "";
    changed["lines"][1]["lineNumber"] = 3;
    std::vector<json> many;
    for (int i = 1; i <= 51; ++i) many.push_back(revisionRecord("r" + std::to_string(i), "so-1", i));
    many.push_back(revisionRecord("other", "so-2", 9));
    const std::vector<Scenario> scenarios = {
        {"first revision", revisionsOrder(), {}, {}, {}, {}, {}},
        {"numbered after others",
         changed,
         {revisionRecord("a", "so-1", 1), revisionRecord("b", "so-1", 2), revisionRecord("c", "so-2", 9),
          revisionRecord("d", "so-1", 7)},
         {json{{"salesOrderId", "so-1"}}},
         {},
         {},
         {}},
        {"over the limit", revisionsOrder(), many, {}, {json{{"salesOrderId", "so-1"}}}, {}, {}},
        {"shipped and sold",
         changed,
         {},
         {},
         {json{{"salesOrderId", "so-1"}}},
         {json{{"salesOrderId", "so-1"}, {"status", "shipped"}}},
         {json{{"relatedDocumentId", "so-1"}, {"type", "sale"}}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(buildSalesOrderRevision("u-1", "co-1", "2026-03-02T10:00:00.000Z", s.order, "Edited", "rev-new",
                                          s.revisions),
                  json::parse(core::domain_build_sales_order_revision_json("u-1", "co-1", "2026-03-02T10:00:00.000Z",
                                                                           s.order.dump(), "Edited", std::nullopt,
                                                                           "rev-new", revisionsListText(s.revisions))));
        EXPECT_EQ(trimSalesOrderRevisions(s.revisions, "so-1"),
                  revisionsAsVector(
                      core::domain_trim_sales_order_revisions_json(revisionsListText(s.revisions), "so-1", 50)));
        EXPECT_EQ(
            salesOrderRevisionsFor("so-1", s.revisions),
            revisionsAsVector(core::domain_sales_order_revisions_for_json("so-1", revisionsListText(s.revisions))));
        const json revision = buildSalesOrderRevision(std::nullopt, "co-1", "t", revisionsOrder(), "r", "x", {});
        const core::DomainRevisionRevertPreview direct =
            core::domain_plan_sales_order_revert_json(s.order.dump(), revision.dump());
        const RevisionRevertPreview preview = planSalesOrderRevert(s.order, revision);
        EXPECT_EQ(preview.isEmpty, direct.is_empty);
        ASSERT_EQ(preview.fields.size(), direct.field_changes.size());
        for (std::size_t i = 0; i < preview.fields.size(); ++i)
            EXPECT_EQ(preview.fields[i],
                      (RevisionFieldChange{direct.field_changes[i].field, direct.field_changes[i].from,
                                           direct.field_changes[i].to}));
        ASSERT_EQ(preview.lines.size(), direct.line_changes.size());
        for (std::size_t i = 0; i < preview.lines.size(); ++i)
            EXPECT_EQ(preview.lines[i], (RevisionLineChange{direct.line_changes[i].change, direct.line_changes[i].id,
                                                            direct.line_changes[i].sku}));
        EXPECT_EQ(salesOrderRevertBlocker(s.payments, s.invoices, s.order, s.shipments, s.movements),
                  core::domain_sales_order_revert_blocker_json(
                      revisionsListText(s.payments), revisionsListText(s.invoices), s.order.dump(),
                      revisionsListText(s.shipments), revisionsListText(s.movements)));
        EXPECT_EQ(
            applySalesOrderSnapshot(s.order, revision["snapshot"]),
            json::parse(core::domain_apply_sales_order_snapshot_json(s.order.dump(), revision["snapshot"].dump())));
    }
}

TEST(SalesOrderRevisions, NumbersRevisionsPerOrder) {
    const json first = buildSalesOrderRevision(std::nullopt, "co-1", "2026-03-02T10:00:00.000Z", revisionsOrder(),
                                               "Created", "rev-1", {revisionRecord("o", "so-2", 4)});
    EXPECT_EQ(first["revision"], 1);
    EXPECT_EQ(first["salesOrderId"], "so-1");
    EXPECT_TRUE(first["revertedFromRevision"].is_null());
    EXPECT_TRUE(first["actorId"].is_null());
    EXPECT_EQ(first["snapshot"]["remarks"], "Deliver before noon");
    const json next = buildSalesOrderRevision("u-1", "co-1", "now", revisionsOrder(), "Edited", "rev-8",
                                              {revisionRecord("a", "so-1", 1), revisionRecord("b", "so-1", 2),
                                               revisionRecord("c", "so-1", 7), revisionRecord("d", "so-2", 30)});
    EXPECT_EQ(next["revision"], 8);
}

TEST(SalesOrderRevisions, TrimsToTheNewestFiftyOfTheOrder) {
    std::vector<json> revisions;
    for (int i = 1; i <= 51; ++i) revisions.push_back(revisionRecord("r" + std::to_string(i), "so-1", i));
    revisions.push_back(revisionRecord("other", "so-2", 1));
    const std::vector<json> kept = trimSalesOrderRevisions(revisions, "so-1");
    ASSERT_EQ(kept.size(), 51u);
    EXPECT_EQ(kept.front()["revision"], 2);
    EXPECT_EQ(kept.back()["id"], "other");
    revisions.erase(revisions.begin());
    EXPECT_EQ(trimSalesOrderRevisions(revisions, "so-1"), revisions);
    const std::vector<json> listed = salesOrderRevisionsFor("so-1", revisions);
    ASSERT_EQ(listed.size(), 50u);
    EXPECT_EQ(listed.front()["revision"], 51);
}

TEST(SalesOrderRevisions, PreviewNamesFieldAndLineChanges) {
    const json revision = buildSalesOrderRevision(std::nullopt, "co-1", "t", revisionsOrder(), "r", "x", {});
    EXPECT_TRUE(planSalesOrderRevert(revisionsOrder(), revision).isEmpty);

    json current = revisionsOrder();
    current["remarks"] = "Call first";
    current["lines"][1]["lineNumber"] = 3;
    current["lines"].erase(0);
    const RevisionRevertPreview preview = planSalesOrderRevert(current, revision);
    EXPECT_FALSE(preview.isEmpty);
    EXPECT_EQ(preview.fields, (std::vector<RevisionFieldChange>{{"remarks", "Call first", "Deliver before noon"}}));
    EXPECT_EQ(preview.lines, (std::vector<RevisionLineChange>{{"changed", "l-2", "SKU-2"}, {"added", "l-1", "SKU-1"}}));
    EXPECT_EQ(preview.toJson(), json::parse(R"({"fields":[{"field":"remarks","from":"Call first",)"
                                            R"("to":"Deliver before noon"}],"isEmpty":false,"lines":[)"
                                            R"({"change":"changed","id":"l-2","sku":"SKU-2"},)"
                                            R"({"change":"added","id":"l-1","sku":"SKU-1"}]})"));

    json cleared = revisionsOrder();
    cleared["remarks"] = "";
    const json clearedRevision = buildSalesOrderRevision(std::nullopt, "co-1", "t", cleared, "r", "y", {});
    EXPECT_EQ(planSalesOrderRevert(revisionsOrder(), clearedRevision).fields,
              (std::vector<RevisionFieldChange>{{"remarks", "Deliver before noon", "\u2014"}}));
}

TEST(SalesOrderRevisions, BlockerTakesTheFirstRuleThatHolds) {
    struct Case {
        const char* name;
        std::string status;
        std::vector<json> payments;
        std::vector<json> invoices;
        std::vector<json> shipments;
        std::vector<json> movements;
        std::optional<std::string> expected;
    };
    const json invoice = json{{"salesOrderId", "so-1"}};
    const std::vector<Case> cases = {
        {"free", "open", {}, {}, {}, {}, std::nullopt},
        {"cancelled", "cancelled", {}, {invoice}, {}, {}, "cancelled"},
        {"sale beats invoice",
         "open",
         {},
         {invoice},
         {},
         {json{{"relatedDocumentId", "so-1"}, {"type", "sale"}}},
         "fulfilled"},
        {"return first",
         "open",
         {},
         {},
         {},
         {json{{"relatedDocumentId", "so-1"}, {"type", "transfer"}},
          json{{"relatedDocumentId", "so-1"}, {"type", "sales_return"}},
          json{{"relatedDocumentId", "so-1"}, {"type", "sale"}}},
         "returned"},
        {"fulfilled status", "fulfilled", {}, {}, {}, {}, "fulfilled"},
        {"invoiced", "open", {invoice}, {invoice}, {}, {}, "invoiced"},
        {"paid", "open", {invoice}, {}, {}, {}, "paid"},
        {"shipped", "open", {}, {}, {json{{"salesOrderId", "so-1"}, {"status", "shipped"}}}, {}, "shipped"},
        {"cancelled shipment",
         "open",
         {},
         {},
         {json{{"salesOrderId", "so-1"}, {"status", "cancelled"}}},
         {},
         std::nullopt},
        {"number id never equals text", "open", {json{{"salesOrderId", 1}}}, {}, {}, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const json order{{"id", "so-1"}, {"status", c.status}};
        EXPECT_EQ(salesOrderRevertBlocker(c.payments, c.invoices, order, c.shipments, c.movements), c.expected);
    }
}

TEST(SalesOrderRevisions, ApplyingASnapshotReplacesOnlySnapshotKeys) {
    json snapshot = buildSalesOrderRevision(std::nullopt, "co-1", "t", revisionsOrder(), "r", "x", {})["snapshot"];
    snapshot.erase("customer");
    json current = revisionsOrder();
    current["status"] = "draft";
    current["remarks"] = "Changed";
    const json applied = applySalesOrderSnapshot(current, snapshot);
    EXPECT_FALSE(applied.contains("customer"));
    EXPECT_EQ(applied["status"], "draft");
    EXPECT_EQ(applied["id"], "so-1");
    EXPECT_EQ(applied["remarks"], "Deliver before noon");
}

}  // namespace
