#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "support/document_edit_rows.hpp"
#include "orvik_bridge/api/documents/documents.hpp"
#include "orvik_bridge/api/documents/edit_views.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/store.hpp"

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

json conflict_order() { return bridge_test::edited_order(); }
json lines(double quantity) { return json::array({bridge_test::edited_line(quantity)}); }

struct Queued {
    std::string id, operation;
    json payload;
};

class ConflictArchiveTest : public ::testing::Test {
  protected:
    template <class F>
    auto on_store(F work) {
        return orvik_bridge::registry::with_store(handle, work);
    }
    void SetUp() override {
        handle = ws::open_memory_workspace_store(kCompany);
        documents::save_document(handle, DocumentKind::SalesOrder, conflict_order().dump(), lines(2).dump(),
                                 ws::kBusinessData);
        on_store([](Store& store) { snapshots::set_enabled(store, true); });
    }
    void TearDown() override { ws::close_workspace_store(handle); }

    void edit(double quantity) {
        std::string view = documents::document_edit_view(handle, DocumentKind::SalesOrder, "so-1", kPricing);
        documents::save_document_edit(handle, DocumentKind::SalesOrder, conflict_order().dump(), lines(quantity).dump(),
                                      view, kPricing, ws::kBusinessData);
    }
    std::string archive() {
        return documents::archive_document_conflict(handle, DocumentKind::SalesOrder, "so-1", kPricing);
    }
    std::vector<Queued> queue() {
        return on_store([](Store& store) {
            std::vector<Queued> items;
            auto statement =
                store.connection().prepare("SELECT id, operation, payload FROM pending_mutations ORDER BY sequence");
            while (statement.step())
                items.push_back(
                    {statement.column_text(0), statement.column_text(1), json::parse(statement.column_text(2))});
            return items;
        });
    }
    static std::size_t count_operation(const std::vector<Queued>& items, const std::string& operation) {
        std::size_t n = 0;
        for (const auto& item : items) n += item.operation == operation ? 1 : 0;
        return n;
    }
    static const Queued* edit_command(const std::vector<Queued>& items) {
        for (const auto& item : items)
            if (item.payload.contains("__document_operation")) return &item;
        return nullptr;
    }

    ws::Handle handle = 0;
};

TEST_F(ConflictArchiveTest, OffALanSeatArchivesWithoutANotice) {
    edit(4);
    const auto before = queue();
    ASSERT_NE(edit_command(before), nullptr);
    json view = json::parse(archive());

    const auto after = queue();
    EXPECT_EQ(edit_command(after), nullptr);
    EXPECT_EQ(count_operation(after, "document_archive"), 0u);
    // The plain save of the same document is neither listed nor removed.
    EXPECT_EQ(after.size(), before.size() - 1);
    // Without accepted history the device must refresh the document.
    EXPECT_TRUE(view["needsRefresh"]);
    EXPECT_EQ(view["lines"], json::array());
}

TEST_F(ConflictArchiveTest, OnALanSeatTellsTheHubWhatWasArchived) {
    ws::set_write_wiring(handle, true);
    edit(4);
    const Queued command = *edit_command(queue());
    archive();

    const auto after = queue();
    ASSERT_EQ(count_operation(after, "document_archive"), 1u);
    const Queued& notice = after.back();
    EXPECT_EQ(notice.payload["id"], "so-1");
    EXPECT_EQ(notice.payload["company_id"], kCompany);
    const json& body = notice.payload["__document_archive"];
    EXPECT_EQ(body["commandIds"], json::array({command.id}));
    ASSERT_EQ(body["commands"].size(), 1u);
    EXPECT_EQ(body["commands"][0]["id"], command.id);
    EXPECT_EQ(body["commands"][0]["documentOperation"], command.payload["__document_operation"]);

    // Nothing left to archive: no second notice.
    archive();
    EXPECT_EQ(count_operation(queue(), "document_archive"), 1u);
}

TEST_F(ConflictArchiveTest, AFailingArchiveLeavesTheOutboxAsItWas) {
    ws::set_write_wiring(handle, true);
    edit(4);
    const auto before = queue();
    on_store([](Store& store) { store.connection().exec("UPDATE sync_document_nodes SET snapshot='{'"); });
    EXPECT_NE(failure_of([&] { archive(); }), "(answered)");
    EXPECT_EQ(queue().size(), before.size());
    EXPECT_NE(edit_command(queue()), nullptr);
}

}  // namespace
