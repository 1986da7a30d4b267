#include "orvik_native/workspace/document_repository.hpp"

#include <gtest/gtest.h>

#include "orvik_native/workspace/typed_repositories.hpp"
#include "orvik_native/workspace/write_errors.hpp"
#include "workspace_test_support.hpp"

namespace {

using namespace workspace_test;
using nlohmann::json;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::DocumentKind;
using orvik_native::workspace::HubManagedWrite;
using orvik_native::workspace::NativeDocumentRepository;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::StateError;

TestRow order(const std::string& id, const std::string& status, double paid = 0.0) {
    return row(id, {{"number", "SO-" + id},
                    {"date", "2026-01-05"},
                    {"customer_id", "cust-1"},
                    {"customer", "Amina"},
                    {"status", status},
                    {"subtotal", 7.0},
                    {"total", 7.0},
                    {"paid", paid}});
}

TestRow orderLine(const std::string& id, const std::string& orderId, int number) {
    return row(id, {{"sales_order_id", orderId},
                    {"line_number", number},
                    {"product_id", "p-1"},
                    {"sku", "SKU-1"},
                    {"description", "Widget"},
                    {"quantity", 2.0},
                    {"unit_price", 3.5},
                    {"line_total", 7.0}});
}

class DocumentRepositoryTest : public ::testing::Test {
  protected:
    void open(bool lanClient = false) { workspace = memoryWorkspace(lanClient); }
    void TearDown() override {
        if (workspace && !workspace->closed()) waitForTask(workspace->close());
    }
    NativeDocumentRepository<TestRow, TestRow> orders() {
        return workspace->document(testCodec("sales_orders"), DocumentKind::salesOrder, testCodec("sales_order_lines"));
    }
    NativeDocumentRepository<TestRow, TestRow> quotes() {
        return workspace->document(testCodec("sales_quotes"), DocumentKind::salesQuote, testCodec("sales_quote_lines"));
    }
    std::shared_ptr<NativeWorkspace> workspace;
};

TEST_F(DocumentRepositoryTest, AHeaderAndItsLinesAreSavedTogetherAndReadBackInLineOrder) {
    open();
    auto repository = orders();
    waitForTask(
        repository.saveWithLines(order("so-1", "open"), {orderLine("l-2", "so-1", 2), orderLine("l-1", "so-1", 1)}));
    auto header = waitForTask(repository.byId("so-1"));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->columns["status"], "open");
    auto lines = waitForTask(repository.linesFor("so-1"));
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].id, "l-1");
    EXPECT_EQ(lines[1].id, "l-2");
    EXPECT_TRUE(waitForTask(repository.linesFor("nothing")).empty());
    EXPECT_EQ(waitForTask(repository.nextNumber("SO")).rfind("SO-", 0), 0U);
}

TEST_F(DocumentRepositoryTest, AnEditSaveWithoutCollaborativeEditingIsAPlainSaveFromStoredIncluded) {
    open();
    auto repository = orders();
    waitForTask(repository.saveWithLines(order("so-1", "draft", 5.0), {orderLine("l-1", "so-1", 1)}));
    TestRow edited = order("so-1", "draft", 0.0);
    edited.version = 2;
    const json fromStored = {{"fields", {"paid", "invoiced"}}, {"status", {{"draft", "open"}}}};
    waitForTask(repository.saveDocumentEdit(edited, {orderLine("l-1", "so-1", 1)},
                                            orvik_native::workspace::importPricing(), {{"enabled", false}},
                                            fromStored));
    auto stored = waitForTask(repository.byId("so-1"));
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->columns["paid"], 5.0) << "the stored payment wins";
    EXPECT_EQ(stored->columns["status"], "open") << "a stored draft is saved as open";
}

TEST_F(DocumentRepositoryTest, AnEditSaveThatMustWaitForSyncWritesNothing) {
    open();
    auto repository = orders();
    struct Case {
        json view;
        const char* sentence;
    };
    const Case cases[] = {
        {{{"needsHistory", true}, {"needsRefresh", true}, {"enabled", true}},
         "Document history is still syncing. Try again after sync completes."},
        {{{"needsHistory", false}, {"needsRefresh", true}, {"enabled", false}},
         "Refresh cloud data before reapplying this document."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureOf(repository.saveDocumentEdit(order("so-1", "open"), {}, json::object(), c.view)),
                  c.sentence);
    }
    EXPECT_EQ(waitForTask(repository.byId("so-1")), std::nullopt);
    EXPECT_FALSE(workspace->writeWiringSent());
}

TEST(DocumentImportRuleTest, WithCollaborativeEditingOnlyUntaxedDraftsMayBeImported) {
    using orvik_native::workspace::importAllowed;
    const json on = {{"enabled", true}}, off = {{"enabled", false}};
    struct Case {
        const char* header;
        bool allowedWhenOn;
    };
    const Case cases[] = {
        {R"({"status":"draft","tax":0})", true},
        {R"({"status":"draft"})", true},
        {R"({"status":"draft","tax":null})", true},
        {R"({"status":"draft","tax":0.0})", true},
        {R"({"status":"open","tax":0})", false},
        {R"({"status":"draft","tax":1.5})", false},
        {R"({"tax":0})", false},
        {R"({"status":"draft","tax":"0"})", false},
    };
    for (const auto& c : cases) {
        const auto header = nlohmann::ordered_json::parse(c.header);
        EXPECT_EQ(importAllowed(on, header), c.allowedWhenOn) << c.header;
        EXPECT_TRUE(importAllowed(off, header)) << c.header;
    }
}

TEST_F(DocumentRepositoryTest, AnImportWithoutCollaborativeEditingSavesTheDocument) {
    open();
    auto repository = orders();
    const json view = waitForTask(repository.documentEditView("so-1", orvik_native::workspace::importPricing()));
    ASSERT_FALSE(orvik_native::workspace::viewFlag(view, "enabled")) << view.dump();
    waitForTask(repository.saveDocumentImport(order("so-1", "open"), {orderLine("l-1", "so-1", 1)}));
    EXPECT_TRUE(waitForTask(repository.byId("so-1")).has_value());
    EXPECT_EQ(waitForTask(repository.linesFor("so-1")).size(), 1U);
}

TEST_F(DocumentRepositoryTest, AReviewOfAnotherQuotesContextIsRefusedBeforeAnythingIsSent) {
    open();
    auto repository = quotes();
    waitForTask(workspace->close());
    // On a closed handle any core call would fail with "not open": the check comes first.
    EXPECT_EQ(failureOf(repository.submitLegacyQuoteReview("sq-1", {{"sourceId", "sq-2"}}, "convert", "",
                                                           {{"localUserId", "u-1"}, {"localName", "Amina"}})),
              "Review source does not match captured context.");
}

TEST_F(DocumentRepositoryTest, ALanClientMaySaveSalesOrdersButNotQuotes) {
    open(true);
    EXPECT_THROW(waitForTask(quotes().saveWithLines(row("sq-1", {{"number", "SQ-1"}}), {})), HubManagedWrite);
    EXPECT_FALSE(workspace->writeWiringSent());
    EXPECT_EQ(waitForTask(quotes().byId("sq-1")), std::nullopt);

    waitForTask(orders().saveWithLines(order("so-1", "open"), {orderLine("l-1", "so-1", 1)}));
    EXPECT_TRUE(workspace->writeWiringSent());
    EXPECT_TRUE(waitForTask(orders().byId("so-1")).has_value());
}

TEST_F(DocumentRepositoryTest, TheEntityClassesReadAndWriteStoredDocuments) {
    open();
    waitForTask(orders().saveWithLines(order("so-1", "open"), {orderLine("l-1", "so-1", 1)}));
    auto typed = orvik_native::workspace::salesOrders(*workspace);
    auto header = waitForTask(typed.byId("so-1"));
    ASSERT_TRUE(header.has_value());
    EXPECT_EQ(header->number(), "SO-so-1");
    auto lines = waitForTask(typed.linesFor("so-1"));
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].sku(), "SKU-1");

    // Saved back unchanged, the document reads back equal.
    waitForTask(typed.saveWithLines(*header, lines));
    EXPECT_EQ(waitForTask(typed.byId("so-1")), header);
    EXPECT_EQ(waitForTask(typed.linesFor("so-1")), lines);
}

}  // namespace
