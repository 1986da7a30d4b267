#include "orvik_bridge/api/documents/edit_views.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "support/document_edit_rows.hpp"
#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_sync/document_edit/document_edit.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace documents = orvik_bridge::api::documents;
namespace snapshots = orvik_store::document_snapshots;
using bridge_test::failure_of;
using bridge_test::kCompany;
using documents::DocumentKind;
using nlohmann::json;
using orvik_store::store::Store;

using bridge_test::kPricing;

json edit_line(double quantity) { return bridge_test::edited_line(quantity); }

class EditViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        handle = ws::open_memory_workspace_store(kCompany);
        documents::save_document(handle, DocumentKind::SalesOrder, bridge_test::edited_order("open").dump(),
                                 json::array({edit_line(2)}).dump(), ws::kBusinessData);
    }
    void TearDown() override { ws::close_workspace_store(handle); }

    template <class F>
    auto on_store(F work) {
        return orvik_bridge::registry::with_store(handle, work);
    }
    void enable_document_edits() {
        on_store([](Store& store) { snapshots::set_enabled(store, true); });
    }
    std::string view() { return documents::document_edit_view(handle, DocumentKind::SalesOrder, "so-1", kPricing); }
    void save_edit(const json& header, double quantity, const std::string& from) {
        documents::save_document_edit(handle, DocumentKind::SalesOrder, header.dump(),
                                      json::array({edit_line(quantity)}).dump(), from, kPricing, ws::kBusinessData);
    }
    std::size_t nodes() {
        return on_store([](Store& store) { return snapshots::events(store, "sales_orders", "so-1").size(); });
    }
    json stored() { return json::parse(*ws::read_by_id(handle, "sales_orders", "so-1")); }
    // Payloads of the queued document edit commands.
    std::vector<json> commands() {
        return on_store([](Store& store) {
            std::vector<json> payloads;
            auto statement = store.connection().prepare(
                "SELECT payload FROM pending_mutations WHERE payload LIKE '%__document_operation%' ORDER BY sequence");
            while (statement.step()) payloads.push_back(json::parse(statement.column_text(0)));
            return payloads;
        });
    }

    ws::Handle handle = 0;
};

TEST(EditViewParsing, ArgumentsAreParsedInOrderBeforeAnyJob) {
    struct Case {
        std::string header, lines, view, pricing;
        std::string expected_start;
    };
    const Case cases[] = {
        {"[]", "{}", "{", "{", ws::kRowNotObject},
        {R"({"id":"so-1"})", "{}", "{", "{", ws::kRowsNotArray},
        {R"({"id":"so-1"})", "[]", "{", "{", "[json.exception.parse_error"},
        {R"({"id":"so-1"})", "[]", "{}", "nope", "[json.exception.parse_error"},
    };
    for (const Case& c : cases) {
        std::string failure = failure_of([&] {
            documents::save_document_edit(0, DocumentKind::SalesOrder, c.header, c.lines, c.view, c.pricing, 0);
        });
        EXPECT_EQ(failure.rfind(c.expected_start, 0), 0u) << failure;
    }
    EXPECT_EQ(
        failure_of([&] { documents::save_document_edit(0, DocumentKind::SalesOrder, "{}", "[]", "{}", "{}", 0); }),
        "workspace 0 is not open");
}

TEST_F(EditViewsTest, ViewOfADocumentWithoutHistory) {
    json opened = json::parse(view());
    EXPECT_EQ(opened["version"], 1);
    EXPECT_EQ(opened["parent"], snapshots::kBaselineOperation);
    EXPECT_EQ(opened["table"], "sales_orders");
    EXPECT_EQ(opened["lines"].size(), 1u);
    EXPECT_FALSE(opened["enabled"]);
    enable_document_edits();
    EXPECT_TRUE(json::parse(view())["enabled"]);
}

TEST_F(EditViewsTest, StatusOnlyChangeIsAPlainSave) {
    enable_document_edits();
    save_edit(bridge_test::edited_order("draft", 5), 2, view());
    EXPECT_EQ(nodes(), 0u);
    EXPECT_TRUE(commands().empty());
    EXPECT_EQ(stored()["status"], "draft");
    EXPECT_EQ(stored()["version"], 5);  // as the App sent it
}

TEST_F(EditViewsTest, ContentAndStatusBecomeOneCommandAndAStatusSave) {
    enable_document_edits();
    save_edit(bridge_test::edited_order("draft"), 4, view());
    EXPECT_EQ(nodes(), 2u);  // baseline and edit
    auto queued = commands();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_EQ(queued[0]["status"], "open");  // the command carries the stored status
    EXPECT_EQ(stored()["status"], "draft");
    EXPECT_EQ(stored()["version"], 2);
    EXPECT_EQ(json::parse(documents::document_lines(handle, DocumentKind::SalesOrder, "so-1"))[0]["quantity"], 4.0);
}

TEST_F(EditViewsTest, ContentChangeWithoutTheCapabilityIsRefusedWhole) {
    EXPECT_EQ(failure_of([&] { save_edit(bridge_test::edited_order("draft"), 4, view()); }),
              orvik_sync::document_edit::kNotSupported);
    EXPECT_EQ(stored()["status"], "open");
    EXPECT_EQ(nodes(), 0u);
}

TEST_F(EditViewsTest, EntityPlainSaveRefusesRowsWithSharedHistory) {
    const std::string row = R"({"id":"p-1","company_id":"co-1","created_at":"x","updated_at":"x","version":1,)"
                            R"("sku":"SKU-1","name":"Widget"})";
    struct Case {
        const char* view;
        bool refused;
    };
    const Case cases[] = {
        {R"({"history":[{"field":"name"}],"enabled":false})", true},
        {R"({"history":[],"enabled":true})", true},
        {R"({"history":[],"enabled":false})", false},
    };
    for (const Case& c : cases) {
        std::string failure =
            failure_of([&] { documents::save_product_edit(handle, row, c.view, "{}", ws::kBusinessData); });
        EXPECT_EQ(failure, c.refused ? documents::kSharedFieldsUnsupported : "(answered)") << c.view;
    }
    EXPECT_TRUE(ws::read_by_id(handle, "products", "p-1").has_value());
}

TEST_F(EditViewsTest, LanSeatRecordsCommandsButNotItsStatusSave) {
    const json header = {{"id", "po-1"},
                         {"company_id", kCompany},
                         {"created_at", bridge_test::kEditStamp},
                         {"updated_at", bridge_test::kEditStamp},
                         {"version", 1},
                         {"number", "PO-1"},
                         {"date", "2026-01-01"},
                         {"expected_date", "2026-01-09"},
                         {"supplier_id", "s-1"},
                         {"supplier", "Shamba"},
                         {"status", "open"},
                         {"remarks", ""},
                         {"subtotal", 0},
                         {"tax", 0},
                         {"freight", 0},
                         {"total", 10},
                         {"paid", 0}};
    auto lines = [](double quantity) {
        return json::array({{{"id", "pl-1"},
                             {"company_id", kCompany},
                             {"created_at", bridge_test::kEditStamp},
                             {"updated_at", bridge_test::kEditStamp},
                             {"version", 1},
                             {"purchase_order_id", "po-1"},
                             {"line_number", 1},
                             {"product_id", "p-1"},
                             {"sku", "SKU-1"},
                             {"description", "Widget"},
                             {"quantity", quantity},
                             {"unit_price", 5.0},
                             {"line_total", 5.0 * quantity},
                             {"received_quantity", 0.0}}})
            .dump();
    };
    documents::save_document(handle, DocumentKind::PurchaseOrder, header.dump(), lines(2), ws::kBusinessData);
    enable_document_edits();
    ws::set_write_wiring(handle, true);
    auto po_view = [&] { return documents::document_edit_view(handle, DocumentKind::PurchaseOrder, "po-1", kPricing); };
    auto po_nodes = [&] {
        return on_store([](Store& store) { return snapshots::events(store, "purchase_orders", "po-1").size(); });
    };

    documents::save_document_edit(handle, DocumentKind::PurchaseOrder, header.dump(), lines(3), po_view(), kPricing,
                                  ws::kBusinessData);
    EXPECT_EQ(po_nodes(), 2u);

    json ordered = header;
    ordered["status"] = "ordered";
    std::string failure = failure_of([&] {
        documents::save_document_edit(handle, DocumentKind::PurchaseOrder, ordered.dump(), lines(4), po_view(),
                                      kPricing, ws::kBusinessData);
    });
    EXPECT_EQ(failure.rfind("LAN_HUB_MANAGED: ", 0), 0u) << failure;
    EXPECT_EQ(po_nodes(), 2u);  // the command of the failed save was rolled back with it
    EXPECT_EQ(json::parse(*ws::read_by_id(handle, "purchase_orders", "po-1"))["status"], "open");
}

}  // namespace
