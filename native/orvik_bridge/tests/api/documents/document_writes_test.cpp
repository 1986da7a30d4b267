#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/outbox/outbox.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/api/workspace/write_refusals.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/quotes/conversion_tables.hpp"
#include "orvik_store/store/store.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace documents = orvik_bridge::api::documents;
namespace outbox = orvik_bridge::api::outbox;
using bridge_test::failure_of;
using bridge_test::kCompany;
using documents::DocumentKind;
using nlohmann::json;

constexpr const char* kWriteStamp = "2026-01-05T10:00:00.000Z";

json order(const std::string& id, const std::string& number = "SO-0001") {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kWriteStamp},
            {"updated_at", kWriteStamp},
            {"version", 1},
            {"number", number},
            {"date", "2026-01-05"},
            {"customer_id", "cust-1"},
            {"customer", "Ada Lovelace"},
            {"status", "open"},
            {"subtotal", 7.0},
            {"total", 7.0}};
}

json line(const std::string& id, const std::string& order_id, int number) {
    return {{"id", id},         {"company_id", kCompany},     {"created_at", kWriteStamp}, {"updated_at", kWriteStamp},
            {"version", 1},     {"sales_order_id", order_id}, {"line_number", number},     {"product_id", "p-1"},
            {"sku", "SKU-1"},   {"description", "Widget"},    {"quantity", 2.0},           {"unit_price", 3.5},
            {"line_total", 7.0}};
}

std::vector<std::string> line_ids(const std::string& text) {
    std::vector<std::string> ids;
    for (const auto& row : json::parse(text)) ids.push_back(row.at("id"));
    return ids;
}

class DocumentWritesTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override {
        if (!closed) ws::close_workspace_store(handle);
    }
    void save(const json& header, const json& lines, ws::WriteAccess access = ws::kBusinessData) {
        documents::save_document(handle, DocumentKind::SalesOrder, header.dump(), lines.dump(), access);
    }
    std::string lines_of(const std::string& id) {
        return documents::document_lines(handle, DocumentKind::SalesOrder, id);
    }
    long long audit_rows() {
        return orvik_bridge::registry::with_store(handle, [](orvik_store::store::Store& store) {
            return store.connection().query_int("SELECT COUNT(*) FROM audit_logs");
        });
    }

    ws::Handle handle = 0;
    bool closed = false;
};

TEST(DocumentParsing, RefusesBadInputBeforeAnyJob) {
    struct Case {
        std::string header;
        std::string lines;
        const char* expected;
    };
    const std::string lines = "[]";
    const Case cases[] = {
        {R"({"number":"SO-1"})", lines, documents::kHeaderWithoutId},
        {R"({"id":7})", lines, documents::kHeaderWithoutId},
        {R"({"id":null})", lines, documents::kHeaderWithoutId},
        {"[]", lines, ws::kRowNotObject},
        {R"({"id":"so-1"})", "{}", ws::kRowsNotArray},
        {R"({"id":"so-1"})", "[1]", ws::kRowNotObject},
        // The header's fault is reported before the lines are looked at.
        {"[]", "{}", ws::kRowNotObject},
    };
    // Handle 0 is never open: a job that ran would answer "not open" instead.
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { documents::save_document(0, DocumentKind::SalesOrder, c.header, c.lines, 0); }),
                  c.expected)
            << c.header << " " << c.lines;
}

TEST_F(DocumentWritesTest, SavesHeaderAndReplacesLines) {
    EXPECT_EQ(lines_of("so-1"), "[]");
    save(order("so-1"), json::array({line("l2", "so-1", 2), line("l1", "so-1", 1)}));
    EXPECT_EQ(line_ids(lines_of("so-1")), (std::vector<std::string>{"l1", "l2"}));
    auto stored = ws::read_by_id(handle, "sales_orders", "so-1");
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(json::parse(*stored).at("customer"), "Ada Lovelace");

    json header = order("so-1");
    header["version"] = 2;
    header["customer"] = "Grace Hopper";
    save(header, json::array({line("l3", "so-1", 1)}));
    EXPECT_EQ(line_ids(lines_of("so-1")), std::vector<std::string>{"l3"});
    EXPECT_EQ(json::parse(*ws::read_by_id(handle, "sales_orders", "so-1")).at("customer"), "Grace Hopper");
}

TEST_F(DocumentWritesTest, FailingLineRollsBackTheWholeDocument) {
    save(order("so-1"), json::array({line("l1", "so-1", 1)}));
    const auto queued = outbox::pending_mutation_count(handle);
    json header = order("so-1");
    header["customer"] = "Changed";
    json broken = {{"id", "l2"}, {"company_id", kCompany}, {"sales_order_id", "so-1"}};  // lacks NOT NULL columns
    EXPECT_NE(failure_of([&] { save(header, json::array({line("l1", "so-1", 1), broken})); }), "(answered)");
    EXPECT_EQ(json::parse(*ws::read_by_id(handle, "sales_orders", "so-1")).at("customer"), "Ada Lovelace");
    EXPECT_EQ(line_ids(lines_of("so-1")), std::vector<std::string>{"l1"});
    EXPECT_EQ(outbox::pending_mutation_count(handle), queued);
}

TEST_F(DocumentWritesTest, AccessDecidesTheOutboxAndTheAuditLog) {
    struct Case {
        ws::WriteAccess access;
        bool queued;
        bool noted;
    };
    const Case cases[] = {{ws::kBusinessData, true, true},
                          {ws::kLocalCredential, false, false},
                          {ws::kAppAudit, true, false},
                          {ws::kReplicated, false, false}};
    ws::set_activity_context(handle, "u1", "Asha", {}, {}, {});
    int n = 0;
    for (const auto& c : cases) {
        const std::string id = "so-" + std::to_string(++n);
        const auto before = audit_rows();
        if (c.access == ws::kReplicated)
            documents::apply_replicated_document(handle, DocumentKind::SalesOrder, order(id).dump(),
                                                 json::array({line(id + "-l1", id, 1)}).dump());
        else
            save(order(id), json::array({line(id + "-l1", id, 1)}), c.access);
        EXPECT_EQ(line_ids(lines_of(id)), std::vector<std::string>{id + "-l1"}) << c.access;
        auto ids = outbox::pending_record_ids(handle, "sales_orders");
        EXPECT_EQ(std::find(ids.begin(), ids.end(), id) != ids.end(), c.queued) << c.access;
        EXPECT_EQ(audit_rows() > before, c.noted) << c.access;
    }
}

TEST_F(DocumentWritesTest, LanSeatRefusesOnlyBusinessDataOfHubTables) {
    ws::set_write_wiring(handle, true);
    ASSERT_FALSE(ws::lan_seat_writable("purchase_orders"));
    std::string failure = failure_of([&] {
        documents::save_document(handle, DocumentKind::PurchaseOrder, R"({"id":"po-1"})", "[]", ws::kBusinessData);
    });
    EXPECT_EQ(failure.rfind("LAN_HUB_MANAGED: ", 0), 0u) << failure;
    EXPECT_EQ(ws::read_by_id(handle, "purchase_orders", "po-1"), std::nullopt);
    // A till keeps writing its own sales orders.
    save(order("so-1"), json::array({line("l1", "so-1", 1)}));
    EXPECT_EQ(line_ids(lines_of("so-1")), std::vector<std::string>{"l1"});
}

TEST_F(DocumentWritesTest, NextNumberFollowsTheLargestCounterOfTheKindsTable) {
    EXPECT_EQ(documents::next_document_number(handle, DocumentKind::SalesOrder, "SO"), "SO-0001");
    save(order("so-1", "SO-0007"), json::array());
    save(order("so-2", "R-000120"), json::array());
    EXPECT_EQ(documents::next_document_number(handle, DocumentKind::SalesOrder, "SO"), "SO-000121");
    // Nothing is reserved.
    EXPECT_EQ(documents::next_document_number(handle, DocumentKind::SalesOrder, "SO"), "SO-000121");
    // Other kinds read their own tables.
    EXPECT_EQ(documents::next_document_number(handle, DocumentKind::PurchaseOrder, "PO"), "PO-0001");
    EXPECT_EQ(documents::next_document_number(handle, DocumentKind::SalesQuote, "SQ"), "SQ-0001");
}

// Gives the stored sales order a history whose one node holds its stored rows.
void enrol(ws::Handle handle, const std::string& id, bool accepted, bool active = true) {
    namespace snapshots = orvik_store::document_snapshots;
    orvik_bridge::registry::with_store(handle, [&](orvik_store::store::Store& store) {
        auto documents = snapshots::repository(store, "sales_orders");
        snapshots::Event node;
        node.operation_id = "op-1";
        node.snapshot = orvik_common::json::write_json(
            snapshots::snapshot("sales_orders", *documents.header().by_id(id), documents.lines_for(id), nullptr));
        node.accepted = accepted;
        node.active = active;
        snapshots::insert(store, "sales_orders", id, node, "cmd-1", "cloud", std::nullopt);
    });
}

TEST_F(DocumentWritesTest, EnrolledDocumentTakesOnlyChangesOutsideItsSnapshot) {
    save(order("so-1"), json::array({line("l1", "so-1", 1)}));
    enrol(handle, "so-1", true);
    json changed_line = line("l1", "so-1", 1);
    changed_line["quantity"] = 9.0;
    const long long queued = bridge_test::queued_count(handle);

    EXPECT_EQ(failure_of([&] { save(order("so-1"), json::array({changed_line})); }),
              orvik_store::document_snapshots::kReopenEditForm);
    EXPECT_EQ(json::parse(lines_of("so-1"))[0]["quantity"], 2.0);
    EXPECT_EQ(bridge_test::queued_count(handle), queued);

    json status_only = order("so-1");
    status_only["status"] = "draft";
    save(status_only, json::array({line("l1", "so-1", 1)}));
    EXPECT_EQ(json::parse(*ws::read_by_id(handle, "sales_orders", "so-1"))["status"], "draft");

    // Replicated data is written, then the rows follow the history again.
    save(order("so-1"), json::array({changed_line}), ws::kReplicated);
    EXPECT_EQ(json::parse(lines_of("so-1"))[0]["quantity"], 2.0);
}

TEST_F(DocumentWritesTest, EnrolledDocumentWithoutAHeadNeedsResolution) {
    save(order("so-1"), json::array({line("l1", "so-1", 1)}));
    enrol(handle, "so-1", false, false);
    EXPECT_EQ(failure_of([&] { save(order("so-1"), json::array({line("l1", "so-1", 1)})); }),
              orvik_store::document_snapshots::kResolutionRequired);
    // Access 1 skips the snapshot guards.
    save(order("so-1"), json::array({line("l1", "so-1", 1)}), ws::kLocalCredential);
}

TEST_F(DocumentWritesTest, ClosedHandleIsRefused) {
    ws::close_workspace_store(handle);
    closed = true;
    const std::string expected = "workspace " + std::to_string(handle) + " is not open";
    EXPECT_EQ(failure_of([&] { save(order("so-1"), json::array()); }), expected);
    EXPECT_EQ(failure_of([&] { lines_of("so-1"); }), expected);
    EXPECT_EQ(failure_of([&] { documents::next_document_number(handle, DocumentKind::SalesOrder, "SO"); }), expected);
}

TEST_F(DocumentWritesTest, QuoteWithAPendingConversionTakesNoGuardedSave) {
    orvik_bridge::registry::with_store(handle, [](orvik_store::store::Store& store) {
        orvik_store::quotes::conversion_pending(store, "q-1");  // makes the intent table
        store.connection().exec(
            "INSERT INTO sync_quote_conversion_intents(company_id,id,source_id,body,active) "
            "VALUES('" +
            std::string(kCompany) + "','conv-1','q-1','{}',1)");
    });
    const json quote = {{"id", "q-1"},
                        {"company_id", kCompany},
                        {"created_at", kWriteStamp},
                        {"updated_at", kWriteStamp},
                        {"number", "SQ-1"},
                        {"date", "2026-01-05"},
                        {"customer_id", "c-1"},
                        {"customer", "Bo"},
                        {"status", "sent"},
                        {"remarks", ""},
                        {"subtotal", 0.0},
                        {"tax", 0.0},
                        {"freight", 0.0},
                        {"total", 0.0}};
    struct Case {
        ws::WriteAccess access;
        const char* refusal;  // null: saved
    };
    const Case cases[] = {{ws::kBusinessData, orvik_store::quotes::kConversionPending},
                          {ws::kAppAudit, orvik_store::quotes::kConversionPending},
                          {ws::kLocalCredential, nullptr}};
    for (const auto& c : cases) {
        std::string failure = failure_of(
            [&] { documents::save_document(handle, DocumentKind::SalesQuote, quote.dump(), "[]", c.access); });
        EXPECT_EQ(failure, c.refusal ? c.refusal : "(answered)") << c.access;
        EXPECT_EQ(ws::read_by_id(handle, "sales_quotes", "q-1").has_value(), c.refusal == nullptr) << c.access;
        EXPECT_EQ(bridge_test::queued_count(handle), 0) << c.access;
    }
}

}  // namespace
