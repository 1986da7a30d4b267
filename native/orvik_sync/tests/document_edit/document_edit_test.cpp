#include "orvik_sync/document_edit/document_edit.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>

#include "orvik_store/document_snapshots/document_snapshots.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace snapshots = orvik_store::document_snapshots;
namespace edit = orvik_sync::document_edit;

constexpr const char* kCompany = "co-1";
constexpr const char* kStamp = "2026-01-05T10:00:00.000Z";

json pricing() { return {{"mode", "disabled"}, {"ratePercent", 0}, {"rounding", "nearest"}}; }

json order(const std::string& status = "open") {
    return {{"id", "so-1"},      {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 1},      {"number", "SO-0001"},    {"date", "2026-01-05"}, {"customer_id", "cust-1"},
            {"customer", "Ada"}, {"status", status},       {"subtotal", 7.0},      {"total", 7.0}};
}

json line(const std::string& id, int number, double quantity = 2.0) {
    return {{"id", id},
            {"company_id", kCompany},
            {"created_at", kStamp},
            {"updated_at", kStamp},
            {"version", 1},
            {"sales_order_id", "so-1"},
            {"line_number", number},
            {"product_id", "p-1"},
            {"sku", "SKU-1"},
            {"description", "Widget"},
            {"quantity", quantity},
            {"unit_price", 3.5},
            {"line_total", 3.5 * quantity}};
}

std::string error_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "(answered)";
}

class DocumentEdit : public ::testing::Test {
  protected:
    void SetUp() override { snapshots::set_enabled(*store, true); }

    void store_order() {
        store->entity("sales_orders").save(order());
        store->entity("sales_order_lines").save(line("l1", 1));
    }
    json view() { return snapshots::edit_view(*store, "sales_orders", "so-1", pricing()); }
    void save(const json& header, const std::vector<json>& lines, const json& from) {
        edit::save(*store, "sales_orders", header, lines, from, pricing());
    }
    std::vector<orvik_store::outbox::PendingMutation> queue() {
        return orvik_store::outbox::read_pending_mutations(store->connection(), kCompany);
    }
    std::int64_t count(const std::string& sql) { return store->connection().query_int(sql); }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(DocumentEdit, NewCommandIdsAreVersion4Uuids) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::string a = edit::new_command_id();
    EXPECT_TRUE(std::regex_match(a, form)) << a;
    EXPECT_NE(a, edit::new_command_id());
}

TEST_F(DocumentEdit, FirstEditOfAStoredDocumentRecordsBaselineAndEdit) {
    store_order();
    json opened = view();
    save(order(), {line("l1", 1, 5.0)}, opened);

    auto nodes = snapshots::events(*store, "sales_orders", "so-1");
    ASSERT_EQ(nodes.size(), 2u);
    EXPECT_EQ(count("SELECT COUNT(DISTINCT command_id) FROM sync_document_nodes"), 1);
    auto items = queue();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].operation, "update");
    const json& operation = (*items[0].payload)["__document_operation"];
    EXPECT_EQ(operation["parent"], snapshots::kBaselineOperation);
    EXPECT_EQ(operation["base"], opened["base"]);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_document_nodes WHERE command_id='" + items[0].id + "'"), 2);
    // The projection shows the edit.
    EXPECT_EQ(snapshots::repository(*store, "sales_orders").lines_for("so-1")[0]["quantity"], 5.0);
    EXPECT_EQ(view()["parent"], operation["id"]);
}

TEST_F(DocumentEdit, SecondSaveFromTheSameViewConflictsAndChangesNothing) {
    store_order();
    json opened = view();
    save(order(), {line("l1", 1, 5.0)}, opened);
    EXPECT_EQ(error_of([&] { save(order(), {line("l1", 1, 6.0)}, opened); }), edit::kChangedAfterOpen);
    EXPECT_EQ(queue().size(), 1u);
    EXPECT_EQ(snapshots::events(*store, "sales_orders", "so-1").size(), 2u);
}

TEST_F(DocumentEdit, RefusalsBeforeAnythingIsWritten) {
    store_order();
    json opened = view();
    auto with = [](json value, const json& changes) {
        value.update(changes);
        return value;
    };
    struct Case {
        const char* name;
        json header;
        json from;
        std::string sentence;
    };
    const Case cases[] = {
        {"no id", with(order(), {{"id", 5}}), opened, edit::kMissingDocumentId},
        {"view version 1.0", order(), with(opened, {{"version", 1.0}}), edit::kViewScopeMismatch},
        {"view of another document", order(), with(opened, {{"recordId", "so-2"}}), edit::kViewScopeMismatch},
        {"status change", order("draft"), opened, edit::kStatusWithCommercial},
        {"baseline changed", order(), with(opened, {{"base", {{"header", json::object()}}}}), edit::kBaselineChanged},
        {"unknown parent", order(), with(opened, {{"parent", "op-x"}}), edit::kChangedAfterOpen},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(error_of([&] { save(c.header, {line("l1", 1, 5.0)}, c.from); }), c.sentence) << c.name;
    }
    EXPECT_EQ(queue().size(), 0u);
    EXPECT_FALSE(snapshots::enrolled(*store, "sales_orders", "so-1"));

    snapshots::set_enabled(*store, false);
    EXPECT_EQ(error_of([&] { save(order(), {line("l1", 1, 5.0)}, opened); }), edit::kNotSupported);
}

TEST_F(DocumentEdit, CreationChecksItsStatusAndAMissingBase) {
    json fresh = view();  // no row, no history
    EXPECT_EQ(error_of([&] { save(order("invoiced"), {line("l1", 1)}, fresh); }), edit::kUnsupportedCreationStatus);
    json claims_base = fresh;
    claims_base["parent"] = snapshots::kBaselineOperation;
    EXPECT_EQ(error_of([&] { save(order(), {line("l1", 1)}, claims_base); }), edit::kBaseMissing);
    save(order("cancelled"), {line("l1", 1)}, fresh);
    ASSERT_EQ(queue().size(), 1u);
    EXPECT_EQ(queue()[0].operation, "insert");
    EXPECT_FALSE((*queue()[0].payload)["__document_operation"].contains("base"));
}

TEST_F(DocumentEdit, LineIdOfAnEarlierNodeCannotComeBack) {
    store_order();
    save(order(), {line("l1", 1), line("l2", 2)}, view());
    save(order(), {line("l1", 1)}, view());
    EXPECT_EQ(error_of([&] { save(order(), {line("l1", 1), line("l2", 2)}, view()); }), edit::kRemovedLineNeedsFreshId);
}

TEST_F(DocumentEdit, ArchiveOfAnUndeliveredCreationRemovesTheDocument) {
    save(order(), {line("l1", 1)}, view());
    ASSERT_EQ(queue().size(), 1u);
    const std::string command = queue()[0].id;
    json after = edit::archive_conflict(*store, "sales_orders", "so-1", pricing());

    EXPECT_EQ(queue().size(), 0u);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_document_archive WHERE id='" + command + "'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sales_orders"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sales_order_lines"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM sync_document_nodes WHERE active=1"), 0);
    EXPECT_TRUE(after["row"].is_null());
    EXPECT_TRUE(after["needsRefresh"]);
}

TEST_F(DocumentEdit, ArchiveKeepsItemsTheAcceptedHistoryProves) {
    store_order();
    save(order(), {line("l1", 1, 5.0)}, view());
    auto item = queue().at(0);
    const json& operation = (*item.payload)["__document_operation"];
    EXPECT_FALSE(edit::has_event_proof(*store, item));

    // The cloud accepts both nodes under the item's id.
    for (const auto& node : snapshots::events(*store, "sales_orders", "so-1")) {
        snapshots::Event accepted = node;
        accepted.accepted = true;
        snapshots::insert(*store, "sales_orders", "so-1", accepted, item.id, "cloud", std::nullopt);
    }
    EXPECT_TRUE(edit::has_event_proof(*store, item));
    auto other = item;
    other.id = "another-command";
    EXPECT_FALSE(edit::has_event_proof(*store, other));

    json after = edit::archive_conflict(*store, "sales_orders", "so-1", pricing());
    EXPECT_EQ(queue().size(), 1u);
    EXPECT_EQ(after["parent"], operation["id"]);
    EXPECT_EQ(after["lines"][0]["quantity"], 5.0);
}

}  // namespace
