#include "orvik_store/document_snapshots/document_snapshots.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace document_snapshots = orvik_store::document_snapshots;
namespace test_support = orvik_store::test_support;

constexpr json::value_t kNull = json::value_t::null;

json pricing() { return {{"mode", "disabled"}, {"ratePercent", 0}, {"rounding", "nearest"}}; }

std::string error_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "(answered)";
}

document_snapshots::Event event(const std::string& id, std::optional<std::string> parent, const json& snapshot,
                                bool accepted) {
    document_snapshots::Event e;
    e.operation_id = id;
    e.parent_id = std::move(parent);
    e.snapshot = orvik_common::json::write_json(snapshot);
    e.accepted = accepted;
    e.active = true;
    return e;
}

// --- snapshot form -----------------------------------------------------------

TEST(DocumentSnapshotForm, SnakeTurnsCapitalsIntoUnderscores) {
    const std::pair<std::string, std::string> cases[] = {
        {"salesQuoteId", "sales_quote_id"},
        {"Id", "_id"},
        {"taxID", "tax_i_d"},
        {"line2Total", "line2_total"},
        {"sales_quote_id", "sales_quote_id"},
        {"", ""},
        {"\xC3\x84pfel", "\xC3\x84pfel"},
    };
    for (const auto& [key, expected] : cases) EXPECT_EQ(document_snapshots::snake(key), expected) << key;
}

TEST(DocumentSnapshotForm, GovernsTheThreeDocumentHeaderTables) {
    for (const char* table : {"sales_quotes", "sales_orders", "purchase_orders"})
        EXPECT_TRUE(document_snapshots::governed(table));
    for (const char* table : {"sales_quote_lines", "invoices", ""}) EXPECT_FALSE(document_snapshots::governed(table));
    EXPECT_EQ(document_snapshots::manifest()["sales_orders"]["lineDefaults"]["quantity"], json(0));
    EXPECT_TRUE(document_snapshots::manifest()["sales_orders"]["lineDefaults"]["quantity"].is_number_integer());
}

TEST(DocumentSnapshotForm, HeaderTakesCamelOrSnakeKeysAndDropsOtherColumns) {
    json snake_row = {{"customer_id", "c1"}, {"valid_until", "2026-02-01"}, {"status", "sent"},
                      {"version", 3},        {"company_id", "co-1"},        {"number", "Q-1"}};
    json camel_row = {{"customerId", "c1"}, {"validUntil", "2026-02-01"}, {"number", "Q-1"}};
    json a = document_snapshots::snapshot("sales_quotes", snake_row, {}, pricing());
    json b = document_snapshots::snapshot("sales_quotes", camel_row, {}, pricing());
    EXPECT_EQ(a, b);
    EXPECT_EQ(
        orvik_common::json::write_json(a["header"]),
        R"({"customerId":"c1","date":"","freight":0,"number":"Q-1","remarks":"","subtotal":0,"tax":0,"total":0,"validUntil":"2026-02-01"})");
    EXPECT_EQ(a["pricing"], pricing());
    // A null camelCase member gives the default even beside a snake_case value.
    json null_camel = {{"customerId", nullptr}, {"customer_id", "c1"}};
    EXPECT_EQ(document_snapshots::snapshot("sales_quotes", null_camel, {}, nullptr)["header"]["customerId"], "");
}

TEST(DocumentSnapshotForm, LinesSortStablyByIntegerLineNumber) {
    std::vector<json> lines = {{{"id", "c"}, {"line_number", 3}},   {{"id", "a"}, {"line_number", 1}},
                               {{"id", "b"}, {"line_number", 2}},   {{"id", "a2"}, {"line_number", 1}},
                               {{"id", "r"}, {"line_number", 2.5}}, {{"id", "t"}, {"lineNumber", "2"}}};
    json snap = document_snapshots::snapshot("sales_orders", {{"id", "so"}}, lines, nullptr);
    std::vector<std::string> order;
    for (const json& line : snap["lines"]) order.push_back(line["id"]);
    EXPECT_EQ(order, (std::vector<std::string>{"r", "t", "a", "a2", "b", "c"}));
    EXPECT_EQ(snap["lines"][0].size(), document_snapshots::manifest()["sales_orders"]["lineDefaults"].size());
}

TEST(DocumentSnapshotForm, OnlyGovernedTablesHaveSnapshots) {
    for (const char* table : {"sales_quote_lines", "invoices"}) {
        EXPECT_EQ(error_of([&] { document_snapshots::snapshot(table, json::object(), {}, nullptr); }),
                  "Unsupported document");
    }
}

TEST(DocumentSnapshotForm, EquivalentComparesNumbersByValueAndNothingElseLoosely) {
    struct Case {
        json a, b;
        bool equal;
    };
    const Case cases[] = {
        {{{"a", 1}}, {{"a", 1.0}}, true},
        {json::array({1, 2}), json::array({1.0, 2}), true},
        {json::array({1, 2}), json::array({2, 1}), false},
        {{{"a", 1}}, {{"a", 1}, {"b", nullptr}}, false},
        {json(0), json(false), false},
        {json(0), json("0"), false},
        {json("x"), json("x"), true},
    };
    for (const Case& c : cases) EXPECT_EQ(document_snapshots::equivalent(c.a, c.b), c.equal) << c.a << " vs " << c.b;
}

TEST(DocumentSnapshotForm, ObservedKeepsFieldsWithoutColumns) {
    json observed = document_snapshots::snapshot("sales_orders", {{"paymentTermId", "net-30"}, {"terms", "old"}},
                                                 {{{"id", "l1"}, {"unitId", "box"}, {"quantity", 1}}}, nullptr);
    // paymentTermId has no column: the editor's row cannot carry it.
    json result = document_snapshots::snapshot_with_observed("sales_orders", {{"id", "so"}, {"terms", "new"}},
                                                             {{{"id", "l1"}, {"quantity", 2}}}, nullptr, observed);
    EXPECT_EQ(result["header"]["paymentTermId"], "net-30");
    EXPECT_EQ(result["header"]["terms"], "new");
    EXPECT_EQ(result["lines"][0]["unitId"], "box");
    EXPECT_EQ(result["lines"][0]["quantity"], 2);
    // A row that carries the field keeps its own value; an observed line with a numeric id matches nothing.
    json carried = document_snapshots::snapshot_with_observed(
        "sales_orders", {{"payment_term_id", "cod"}}, {{{"id", "7"}}}, nullptr,
        {{"header", {{"paymentTermId", "net-30"}}}, {"lines", {{{"id", 7}, {"unitId", "box"}}}}});
    EXPECT_EQ(carried["header"]["paymentTermId"], "cod");
    EXPECT_EQ(carried["lines"][0]["unitId"], "");
}

// --- history store ---------------------------------------------------------

class DocumentHistory : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(test_support::kCompany);
    json snap = document_snapshots::snapshot("sales_orders", {{"total", 5}}, {}, nullptr);

    std::vector<document_snapshots::Event> nodes() {
        return document_snapshots::events(*store, "sales_orders", "so-1");
    }
    json node_row(const std::string& operation) {
        auto statement = store->connection().prepare(
            "SELECT command_id,actor,error,active,custody_hub,accepted FROM sync_document_nodes WHERE operation_id=?1");
        statement.bind(1, operation);
        if (!statement.step()) return nullptr;
        return {{"command", statement.column_text(0)},
                {"actor", statement.column_text(1)},
                {"error", statement.is_null(2) ? json() : json(statement.column_text(2))},
                {"active", statement.column_int(3)},
                {"custody", statement.is_null(4) ? json() : json(statement.column_text(4))},
                {"accepted", statement.column_int(5)}};
    }
};

TEST_F(DocumentHistory, PendingEventTwiceIsOneNodeAndAcceptanceKeepsActiveAndCustody) {
    document_snapshots::insert(*store, "sales_orders", "so-1", event("op-1", std::nullopt, snap, false), "cmd-1",
                               "local", std::string("hub"));
    document_snapshots::insert(*store, "sales_orders", "so-1", event("op-1", std::nullopt, snap, false), "cmd-1",
                               "local", std::nullopt);
    EXPECT_EQ(nodes().size(), 1u);
    store->connection().exec("UPDATE sync_document_nodes SET error='refused', active=0");

    json five_point_oh = document_snapshots::snapshot("sales_orders", {{"total", 5.0}}, {}, nullptr);
    document_snapshots::insert(*store, "sales_orders", "so-1", event("op-1", std::nullopt, five_point_oh, true),
                               "mut-9", "cloud", std::nullopt);
    EXPECT_EQ(node_row("op-1"), (json{{"command", "mut-9"},
                                      {"actor", "cloud"},
                                      {"error", nullptr},
                                      {"active", 0},
                                      {"custody", "hub"},
                                      {"accepted", 1}}));
    EXPECT_TRUE(document_snapshots::enrolled(*store, "sales_orders", "so-1"));
    EXPECT_FALSE(document_snapshots::enrolled(*store, "sales_orders", "so-2"));
}

TEST_F(DocumentHistory, RefusesReusedIdentitiesExceptTheBaseline) {
    json other = document_snapshots::snapshot("sales_orders", {{"total", 6}}, {}, nullptr);
    document_snapshots::insert(*store, "sales_orders", "so-1", event("op-1", std::nullopt, snap, false), "c1", "local",
                               {});
    EXPECT_EQ(error_of([&] {
                  document_snapshots::insert(*store, "sales_orders", "so-1", event("op-1", std::nullopt, other, true),
                                             "c1", "cloud", {});
              }),
              "Document operation identity reused");

    document_snapshots::insert(*store, "sales_orders", "so-1",
                               event(document_snapshots::kBaselineOperation, std::nullopt, snap, false), "c1", "local",
                               {});
    document_snapshots::insert(*store, "sales_orders", "so-1",
                               event(document_snapshots::kBaselineOperation, std::nullopt, other, true), "c2", "cloud",
                               {});
    EXPECT_EQ(node_row(document_snapshots::kBaselineOperation)["accepted"], 1);
    // The accepted baseline may be re-attributed; other accepted nodes may not.
    document_snapshots::insert(*store, "sales_orders", "so-1",
                               event(document_snapshots::kBaselineOperation, std::nullopt, other, true), "c3", "cloud",
                               {});
    EXPECT_EQ(node_row(document_snapshots::kBaselineOperation)["command"], "c3");
    document_snapshots::insert(*store, "sales_orders", "so-1", event("op-2", std::nullopt, snap, true), "c4", "cloud",
                               {});
    EXPECT_EQ(error_of([&] {
                  document_snapshots::insert(*store, "sales_orders", "so-1", event("op-2", std::nullopt, snap, true),
                                             "c5", "cloud", {});
              }),
              "Accepted document command attribution changed");
    EXPECT_EQ(error_of([&] {
                  document_snapshots::insert(*store, "sales_order_lines", "l1", event("x", std::nullopt, snap, false),
                                             "c", "local", {});
              }),
              "Document scope mismatch");
}

TEST_F(DocumentHistory, ASnapshotThatDoesNotReadIsAReplicationFailure) {
    struct Case {
        const char* snapshot;
        const char* failure;
    };
    const Case cases[] = {
        {"{",
         "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error while parsing object "
         "key - unexpected end of input; expected string literal"},
        {R"({"total":1e999})", "[json.exception.out_of_range.406] number overflow parsing '1e999'"},
    };
    for (const auto& c : cases) {
        document_snapshots::Event given = event("op-1", std::nullopt, snap, false);
        given.snapshot = c.snapshot;
        EXPECT_EQ(
            error_of([&] { document_snapshots::insert(*store, "sales_orders", "so-1", given, "c1", "local", {}); }),
            c.failure);

        // A stored snapshot is read back the same way.
        document_snapshots::insert(*store, "sales_orders", "so-1", event("op-1", std::nullopt, snap, false), "c1",
                                   "local", {});
        auto update = store->connection().prepare("UPDATE sync_document_nodes SET snapshot=?1");
        update.bind(1, c.snapshot);
        update.execute();
        EXPECT_EQ(error_of([&] { nodes(); }), c.failure);
        store->connection().exec("DELETE FROM sync_document_nodes");
    }
}

TEST_F(DocumentHistory, CapabilitySwitchAndTableHistory) {
    EXPECT_FALSE(document_snapshots::enabled(*store));
    document_snapshots::set_enabled(*store, true);
    document_snapshots::set_enabled(*store, false);
    document_snapshots::set_enabled(*store, true);
    EXPECT_TRUE(document_snapshots::enabled(*store));
    EXPECT_EQ(store->connection().query_int("SELECT COUNT(*) FROM sync_document_capability"), 1);

    EXPECT_FALSE(document_snapshots::has_table_history(*store, "sales_order_lines"));
    document_snapshots::insert(*store, "sales_orders", "so-1", event("op-1", std::nullopt, snap, false), "c1", "local",
                               {});
    EXPECT_TRUE(document_snapshots::has_table_history(*store, "sales_order_lines"));
    EXPECT_FALSE(document_snapshots::has_table_history(*store, "purchase_orders"));
    EXPECT_FALSE(document_snapshots::has_table_history(*store, "products"));
}

// --- projection, edit view and guard over stored documents ----------------

class DocumentProjection : public ::testing::Test {
  protected:
    void SetUp() override {
        store->entity("sales_orders").save(test_support::sales_order("so-1"));
        store->entity("sales_order_lines").save(test_support::order_line("l1", "so-1", 1));
        store->entity("sales_order_lines").save(test_support::order_line("l2", "so-1", 2));
    }

    json stored_snapshot() {
        auto documents = document_snapshots::repository(*store, "sales_orders");
        return document_snapshots::snapshot("sales_orders", *documents.header().by_id("so-1"),
                                            documents.lines_for("so-1"), pricing());
    }
    void add(const std::string& id, std::optional<std::string> parent, const json& snapshot, bool accepted) {
        document_snapshots::insert(*store, "sales_orders", "so-1", event(id, std::move(parent), snapshot, accepted),
                                   "c-" + id, "local", {});
    }
    json header() { return *store->entity("sales_orders").by_id("so-1"); }
    std::vector<json> lines() { return document_snapshots::repository(*store, "sales_orders").lines_for("so-1"); }

    std::unique_ptr<Store> store = Store::open_memory(test_support::kCompany);
};

TEST_F(DocumentProjection, ReprojectWritesTheHeadAndDropsRemovedLines) {
    json base = stored_snapshot();
    json edited = base;
    edited["header"]["remarks"] = "rush";
    edited["lines"].erase(1);
    edited["lines"][0]["quantity"] = 4;
    add("a", std::nullopt, base, true);
    add("b", std::string("a"), edited, false);
    document_snapshots::reproject(*store, "sales_orders", "so-1");

    EXPECT_EQ(header()["remarks"], "rush");
    auto rows = lines();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["id"], "l1");
    EXPECT_EQ(rows[0]["quantity"], 4.0);
    EXPECT_EQ(rows[0]["version"], 1);  // columns outside the snapshot keep their stored values
}

TEST_F(DocumentProjection, RetiredLineBlocksUntilTheHeadNoLongerHoldsIt) {
    json base = stored_snapshot();
    add("a", std::nullopt, base, true);
    orvik_store::outbox::record_retirement(*store, "sales_order_lines", "l2");
    document_snapshots::reproject(*store, "sales_orders", "so-1");
    EXPECT_TRUE(document_snapshots::projection_blocked(*store, "sales_orders", "so-1"));
    EXPECT_EQ(header()["deleted_at"], document_snapshots::kHiddenHeaderMarker);

    json without = base;
    without["lines"].erase(1);
    add("b", std::string("a"), without, true);
    document_snapshots::reproject(*store, "sales_orders", "so-1");
    EXPECT_FALSE(document_snapshots::projection_blocked(*store, "sales_orders", "so-1"));
    EXPECT_EQ(header()["deleted_at"].type(), kNull);
}

TEST_F(DocumentProjection, HeaderDeletedForRealIsNeverBlocked) {
    add("a", std::nullopt, stored_snapshot(), true);
    store->connection().exec("UPDATE sales_orders SET deleted_at='2026-01-06T00:00:00.000Z'");
    orvik_store::outbox::record_retirement(*store, "sales_order_lines", "l2");
    document_snapshots::reproject(*store, "sales_orders", "so-1");
    EXPECT_FALSE(document_snapshots::projection_blocked(*store, "sales_orders", "so-1"));
    EXPECT_EQ(header()["deleted_at"], "2026-01-06T00:00:00.000Z");
}

TEST_F(DocumentProjection, FillRequiredCoversColumnsWithoutDefaults) {
    json row = {{"remarks", nullptr}};
    document_snapshots::fill_required(*orvik_store::schema::table("sales_quotes"), row);
    EXPECT_EQ(row["created_at"], "1970-01-01T00:00:00Z");
    EXPECT_EQ(row["number"], "");
    EXPECT_EQ(row["total"], 0);
    EXPECT_EQ(row["remarks"].type(), kNull);
    EXPECT_FALSE(row.contains("status"));
    EXPECT_FALSE(row.contains("valid_until"));
}

TEST_F(DocumentProjection, EditViewWithoutHistoryStartsFromTheStoredRows) {
    json view = document_snapshots::edit_view(*store, "sales_orders", "so-1", pricing());
    EXPECT_EQ(view["parent"], document_snapshots::kBaselineOperation);
    EXPECT_EQ(view["base"], stored_snapshot());
    EXPECT_EQ(view["snapshot"], stored_snapshot());
    EXPECT_EQ(view["lines"].size(), 2u);
    EXPECT_FALSE(view["enabled"]);  // the capability is off
    EXPECT_EQ(view["refusedDraft"].type(), kNull);

    document_snapshots::set_enabled(*store, true);
    EXPECT_TRUE(document_snapshots::edit_view(*store, "sales_orders", "so-1", pricing())["enabled"]);
    document_snapshots::require_recovery(*store, "sales_orders", "so-1");
    json marked = document_snapshots::edit_view(*store, "sales_orders", "so-1", pricing());
    EXPECT_FALSE(marked["enabled"]);
    EXPECT_TRUE(marked["needsRefresh"]);

    json nothing = document_snapshots::edit_view(*store, "sales_orders", "so-9", pricing());
    for (const char* key : {"row", "parent", "base", "snapshot"}) EXPECT_EQ(nothing[key].type(), kNull) << key;
    EXPECT_EQ(nothing["lines"], json::array());
}

TEST_F(DocumentProjection, EditViewFollowsOnlyASinglePendingChild) {
    json base = stored_snapshot();
    json one = base;
    one["header"]["remarks"] = "one";
    json two = base;
    two["header"]["remarks"] = "two";
    add("a", std::nullopt, base, true);
    add("b", std::string("a"), one, false);
    json view = document_snapshots::edit_view(*store, "sales_orders", "so-1", pricing());
    EXPECT_EQ(view["parent"], "b");
    EXPECT_EQ(view["snapshot"]["header"]["remarks"], "one");
    EXPECT_EQ(view["base"].type(), kNull);
    add("c", std::string("a"), two, false);
    EXPECT_EQ(document_snapshots::edit_view(*store, "sales_orders", "so-1", pricing())["parent"], "a");
}

TEST_F(DocumentProjection, GuardLetsThroughOnlyWritesThatKeepCommercialContent) {
    add("a", std::nullopt, stored_snapshot(), true);
    json stored_line = *store->entity("sales_order_lines").by_id("l1");
    auto with = [](json row, const json& changes) {
        row.update(changes);
        return row;
    };
    struct Case {
        const char* name;
        const char* table;
        json row;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"status only", "sales_orders", with(header(), {{"status", "open"}, {"paid", 1}}), std::nullopt},
        {"no commercial column", "sales_orders", {{"id", "so-1"}, {"version", 9}}, std::nullopt},
        {"total", "sales_orders", with(header(), {{"total", 99}}), document_snapshots::kResolutionRequired},
        {"header soft delete", "sales_orders", with(header(), {{"deleted_at", "2026-01-09"}}), std::nullopt},
        {"line soft delete", "sales_order_lines", with(stored_line, {{"deleted_at", "2026-01-09"}}),
         document_snapshots::kMembershipThroughDocument},
        {"line quantity", "sales_order_lines", with(stored_line, {{"quantity", 9}}),
         document_snapshots::kResolutionRequired},
        {"new line", "sales_order_lines", test_support::order_line("l9", "so-1", 9),
         document_snapshots::kNewChildNeedsAggregate},
        {"new line elsewhere", "sales_order_lines", test_support::order_line("l9", "so-2", 9), std::nullopt},
        {"line moved out", "sales_order_lines", with(stored_line, {{"sales_order_id", "so-2"}}),
         document_snapshots::kMembershipThroughDocument},
        {"line without parent",
         "sales_order_lines",
         {{"id", "l1"}, {"quantity", 3}},
         document_snapshots::kResolutionRequired},
        {"other table", "products", test_support::product("p-1"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(document_snapshots::guard_legacy_row(*store, c.table, c.row), c.refusal) << c.name;

    store->entity("sales_order_lines").save(test_support::order_line("x1", "so-2", 1));
    EXPECT_EQ(
        document_snapshots::guard_legacy_row(*store, "sales_order_lines", test_support::order_line("x1", "so-1", 1)),
        std::optional<std::string>(document_snapshots::kMovedIntoEnrolled));
    store->connection().exec("DELETE FROM sales_orders WHERE id='so-1'");
    EXPECT_EQ(document_snapshots::guard_legacy_row(*store, "sales_orders", {{"id", "so-1"}, {"total", 1}}),
              std::optional<std::string>(document_snapshots::kMissingEnrolledDocument));
}

TEST_F(DocumentProjection, DownstreamChecksFollowStatusMoneyAndLinks) {
    struct Case {
        const char* name;
        const char* update;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"left the editable statuses", "UPDATE sales_orders SET status='invoiced'",
         document_snapshots::kNotCommerciallyEditable},
        {"paid", "UPDATE sales_orders SET status='open', paid=0.01", document_snapshots::kDownstreamFinancial},
        {"editable and unpaid", "UPDATE sales_orders SET status='open', paid=0, invoiced=0", std::nullopt},
    };
    for (const Case& c : cases) {
        store->connection().exec(c.update);
        EXPECT_EQ(document_snapshots::refuse_downstream(*store, "sales_orders", "so-1"), c.refusal) << c.name;
    }
    EXPECT_EQ(document_snapshots::refuse_downstream(*store, "sales_orders", "so-404"), std::nullopt);
    json movement = test_support::movement("m-1", "sale", -1);
    movement["related_document_id"] = "so-1";
    store->entity("stock_movements").save(movement);
    EXPECT_EQ(document_snapshots::refuse_downstream(*store, "sales_orders", "so-1"),
              std::optional<std::string>(document_snapshots::kDownstreamActivity));
}

TEST_F(DocumentProjection, MembershipChecksEveryLine) {
    auto line = [](const std::string& id, const json& number) {
        return json{{"id", id}, {"lineNumber", number}, {"quantity", 1}, {"unitPrice", 2}, {"lineTotal", 2}};
    };
    auto with = [](json row, const json& changes) {
        row.update(changes);
        return row;
    };
    store->entity("sales_order_lines").save(test_support::order_line("x1", "so-2", 1));
    struct Case {
        const char* name;
        json snapshot;
        std::optional<std::string> refusal;
    };
    const Case cases[] = {
        {"no lines", json::object(), document_snapshots::kMissingSnapshotLines},
        {"empty", {{"lines", json::array()}}, std::nullopt},
        {"1 and 1.0", {{"lines", {line("n1", 1), line("n2", 1.0)}}}, std::nullopt},
        {"both unnumbered",
         {{"lines", {with(line("n1", 1), {{"lineNumber", nullptr}}), line("n2", nullptr)}}},
         document_snapshots::kDuplicateLine},
        {"same id", {{"lines", {line("n1", 1), line("n1", 2)}}}, document_snapshots::kDuplicateLine},
        {"blank id", {{"lines", {line("", 1)}}}, document_snapshots::kMissingLineId},
        {"other document's line", {{"lines", {line("x1", 1)}}}, document_snapshots::kLineElsewhere},
        {"negative quantity",
         {{"lines", {with(line("n1", 1), {{"quantity", -1}})}}},
         document_snapshots::kInvalidLineNumber},
        {"text quantity",
         {{"lines", {with(line("n1", 1), {{"quantity", "2"}})}}},
         document_snapshots::kInvalidLineNumber},
        {"negative zero", {{"lines", {with(line("n1", 1), {{"quantity", -0.0}})}}}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(document_snapshots::validate_membership(*store, "sales_orders", "so-1", c.snapshot), c.refusal)
            << c.name;
    EXPECT_EQ(document_snapshots::validate_membership(*store, "invoices", "so-1", {{"lines", json::array()}}),
              std::optional<std::string>(document_snapshots::kIdentityRetired));
}

}  // namespace
