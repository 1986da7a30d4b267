#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "workspace_fixture.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::backup;
using namespace orvik_store::backup_test;
using orvik_store::store::Store;
using orvik_store::store::StoreError;

class WorkspaceReplaceTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kDumpCompany);
    WorkspaceBackup backup{*store};

    void put(std::string_view table, const std::string& id, const json& changes = json::object()) {
        json row = filled_row(schema_table(table), id);
        row.update(changes);
        store->entity(table).upsert(row);
    }

    std::vector<json> rows(std::string_view table) { return backup.all_rows(schema_table(table)); }

    json only_row(std::string_view table) {
        const auto all = rows(table);
        EXPECT_EQ(all.size(), 1u) << table;
        return all.empty() ? json::object() : all.front();
    }

    std::int64_t outbox_count() { return store->connection().query_int("SELECT COUNT(*) FROM pending_mutations"); }

    // The sales orders whose search entry holds the needle, by id.
    std::vector<std::string> found_orders(const std::string& needle) {
        auto statement = store->connection().prepare(
            "SELECT s.id FROM sales_orders_search f JOIN sales_orders s ON s.rowid = f.rowid "
            "WHERE sales_orders_search MATCH ?1 ORDER BY s.id");
        statement.bind(1, "\"" + needle + "\"");
        std::vector<std::string> ids;
        while (statement.step()) ids.push_back(statement.column_text(0));
        return ids;
    }
};

TEST_F(WorkspaceReplaceTest, MissingCollectionsKeepTheirRowsAndEmptyOnesAreEmptied) {
    put("products", "p-1");
    put("customers", "c-1");
    backup.replace_dataset({{"customers", json::array()}, {"products", "not a list"}}, std::nullopt);
    EXPECT_EQ(rows("products").size(), 1u);
    EXPECT_TRUE(rows("customers").empty());
}

TEST_F(WorkspaceReplaceTest, ValuesAreFittedToTheirColumns) {
    backup.replace_dataset({{"exportedAt", "2026-05-05T00:00:00.000Z"},
                            {"products",
                             {{{"id", "p-1"},
                               {"sku", "S"},
                               {"isActive", 2},
                               {"trackInventory", 0},
                               {"onHand", 4},
                               {"noSuchColumn", "x"},
                               {"name", {{"nested", true}}},
                               {"companyId", "co-other"}},
                              7}}},
                           std::nullopt);
    const json product = only_row("products");
    EXPECT_EQ(product.at("is_active"), true);
    EXPECT_EQ(product.at("track_inventory"), false);
    EXPECT_TRUE(product.at("on_hand").is_number_float());
    EXPECT_EQ(product.at("on_hand"), 4.0);
    EXPECT_EQ(product.at("company_id"), kDumpCompany);
    EXPECT_FALSE(product.contains("no_such_column"));
    EXPECT_EQ(product.at("name"), "");
    EXPECT_EQ(product.at("created_at"), "2026-05-05T00:00:00.000Z");
    EXPECT_EQ(product.at("updated_at"), "2026-05-05T00:00:00.000Z");
}

TEST_F(WorkspaceReplaceTest, TimesComeFromTheRowOrTheExportTime) {
    const struct {
        json exported_at;  // null: the dump has none
        json row_times;
        const char* created;
        const char* updated;
    } cases[] = {
        {"2026-01-01T00:00:00.000Z", json::object(), "2026-01-01T00:00:00.000Z", "2026-01-01T00:00:00.000Z"},
        {nullptr, json::object(), "", ""},
        {"E", {{"updatedAt", "U"}}, "U", "U"},
        {"E", {{"createdAt", "C"}}, "C", "C"},
        {"E", {{"createdAt", "C"}, {"updatedAt", "U"}}, "C", "U"},
        {12, json::object(), "12", "12"},
    };
    for (const auto& c : cases) {
        json customer = {{"id", "c-1"}, {"name", "Ada"}};
        customer.update(c.row_times);
        json dump = {{"customers", json::array({customer})}};
        if (!c.exported_at.is_null()) dump["exportedAt"] = c.exported_at;
        backup.replace_dataset(dump, std::nullopt);
        const json stored = only_row("customers");
        EXPECT_EQ(stored.at("created_at"), c.created) << c.row_times.dump();
        EXPECT_EQ(stored.at("updated_at"), c.updated) << c.row_times.dump();
    }
}

TEST_F(WorkspaceReplaceTest, RequiredColumnsGetPlaceholdersAndDefaultsStay) {
    backup.replace_dataset({{"customers", json::array({json{{"id", "c-1"}}})}}, std::nullopt);
    const json customer = only_row("customers");
    EXPECT_EQ(customer.at("name"), "");
    EXPECT_EQ(customer.at("status"), "active");
}

TEST_F(WorkspaceReplaceTest, DocumentLinesGoBackWithTheirDefaults) {
    const json order = {{"id", "so-1"},
                        {"number", "SO-1"},
                        {"createdAt", "C"},
                        {"updatedAt", "U"},
                        {"lines", json::array({5, json{{"id", "l-a"}}, json{{"id", "l-b"}, {"version", 4}},
                                               json{{"id", "l-c"}, {"lineNumber", 9}, {"salesOrderId", "other"}}})}};
    backup.replace_dataset({{"salesOrders", json::array({order})}}, std::nullopt);
    const auto lines = rows("sales_order_lines");
    ASSERT_EQ(lines.size(), 3u);
    const struct {
        const char* id;
        int line_number;
        int version;
    } expected[] = {{"l-a", 2, 1}, {"l-b", 3, 4}, {"l-c", 9, 1}};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].at("id"), expected[i].id);
        EXPECT_EQ(lines[i].at("sales_order_id"), "so-1");
        EXPECT_EQ(lines[i].at("line_number"), expected[i].line_number) << expected[i].id;
        EXPECT_EQ(lines[i].at("version"), expected[i].version) << expected[i].id;
        EXPECT_EQ(lines[i].at("created_at"), "C");
        EXPECT_EQ(lines[i].at("updated_at"), "U");
        EXPECT_EQ(lines[i].at("company_id"), kDumpCompany);
    }
    // Lines of the replaced document do not survive; the count includes every object line.
    EXPECT_EQ(backup.restore_lines("salesOrders", {{"id", "so-1"}, {"lines", json::array({json{{"id", "l-z"}}})}}, ""),
              1u);
    EXPECT_EQ(rows("sales_order_lines").size(), 1u);
    EXPECT_EQ(backup.restore_lines("invoices", order, ""), 0u);
    EXPECT_EQ(backup.restore_lines("salesOrders", {{"id", 7}, {"lines", order.at("lines")}}, ""), 0u);
}

TEST_F(WorkspaceReplaceTest, PurchaseLinesTakeTheStoreNames) {
    const json order = {{"id", "po-1"},
                        {"lines", json::array({json{{"id", "l"}, {"unitCost", 12.5}, {"received", 3}}})}};
    backup.replace_dataset({{"purchaseOrders", json::array({order})}}, std::nullopt);
    const json line = only_row("purchase_order_lines");
    EXPECT_EQ(line.at("unit_price"), 12.5);
    EXPECT_EQ(line.at("received_quantity"), 3.0);
}

TEST_F(WorkspaceReplaceTest, RetiredRowsAreSkippedQuietly) {
    orvik_store::outbox::record_retirement(*store, "products", "p-retired");
    backup.replace_dataset({{"products", json::array({json{{"id", "p-retired"}, {"sku", "R"}, {"name", "R"}},
                                                      json{{"id", "p-live"}, {"sku", "L"}, {"name", "L"}}})}},
                           std::nullopt);
    EXPECT_EQ(only_row("products").at("id"), "p-live");
}

TEST_F(WorkspaceReplaceTest, SettingsAndOnlyKeysDecideWhatIsRewritten) {
    const json settings_row = {{"id", "s-new"}, {"key", "default"}, {"payload", "{}"}};
    const struct {
        const char* name;
        json settings;  // null: the dump has no "settings"
        std::optional<std::set<std::string>> only_keys;
        std::vector<std::string> settings_after;
        std::size_t products_after;
    } cases[] = {
        {"no settings", nullptr, std::nullopt, {"s-old"}, 1},
        {"empty array", json::array(), std::nullopt, {}, 1},
        {"array without objects", json::array({1, "x"}), std::nullopt, {}, 1},
        {"object", settings_row, std::nullopt, {"s-new"}, 1},
        {"array", json::array({settings_row}), std::nullopt, {"s-new"}, 1},
        {"text", "s", std::nullopt, {"s-old"}, 1},
        {"only products", settings_row, std::set<std::string>{"products"}, {"s-old"}, 1},
        {"only settings", settings_row, std::set<std::string>{"settings"}, {"s-new"}, 2},
    };
    for (const auto& c : cases) {
        store->connection().exec("DELETE FROM company_settings; DELETE FROM products;");
        put("company_settings", "s-old");
        put("products", "p-old-1");
        put("products", "p-old-2");
        json dump = {{"products", json::array({json{{"id", "p-new"}, {"sku", "N"}, {"name", "N"}}})}};
        if (!c.settings.is_null()) dump["settings"] = c.settings;
        backup.replace_dataset(dump, c.only_keys);
        std::vector<std::string> ids;
        for (const json& row : rows("company_settings")) ids.push_back(row.at("id"));
        EXPECT_EQ(ids, c.settings_after) << c.name;
        EXPECT_EQ(rows("products").size(), c.products_after) << c.name;
    }
}

TEST_F(WorkspaceReplaceTest, WritesQueueNothingInTheOutbox) {
    const auto before = outbox_count();
    backup.replace_dataset({{"customers", json::array({json{{"id", "c-1"}, {"name", "Ada"}}})}}, std::nullopt);
    EXPECT_EQ(outbox_count(), before);
    EXPECT_EQ(rows("customers").size(), 1u);
}

TEST_F(WorkspaceReplaceTest, AFailureHalfWayLeavesTheWorkspaceAsItWasAndTheDepthBack) {
    put("locations", "loc-old");
    put("products", "p-old");
    const json before = rows_by_table(*store);
    const std::string revision = backup.dataset_revision();
    // Locations are replaced before products; the product's flag column
    // refuses text, so the whole replacement must roll back.
    const json dump = {{"locations", json::array({json{{"id", "loc-new"}, {"name", "New"}}})},
                       {"products", json::array({json{{"id", "p-bad"}, {"isActive", "yes"}}})}};
    for (const bool replicated : {false, true}) {
        const auto depth = store->replicating();
        EXPECT_THROW(replicated ? backup.replace_replicated_dataset(dump, std::nullopt)
                                : backup.replace_dataset(dump, std::nullopt),
                     StoreError);
        EXPECT_EQ(store->replicating(), depth);
        EXPECT_EQ(rows_by_table(*store), before);
        EXPECT_EQ(backup.dataset_revision(), revision);
    }
    store->with_replication([&](Store&) {
        EXPECT_EQ(store->replicating(), 1u);
        backup.replace_dataset({{"products", json::array()}}, std::nullopt);
        EXPECT_EQ(store->replicating(), 1u);
    });
    EXPECT_EQ(store->replicating(), 0u);
    EXPECT_TRUE(rows("products").empty());
}

TEST_F(WorkspaceReplaceTest, RepeatedIdsKeepTheLastRowAndOrdersStaySearchable) {
    put("sales_orders", "so-old", {{"number", "OLD-111"}});
    const json dump = {
        {"salesOrders",
         json::array({json{{"id", "so-1"},
                           {"number", "SO-AAA"},
                           {"lines", json::array({json{{"id", "l-1"}, {"description", "first"}},
                                                  json{{"id", "l-1"}, {"description", "again"}}})}},
                      json{{"id", "so-2"}, {"number", "SO-BBB"}}, json{{"id", "so-1"}, {"number", "SO-CCC"}}})}};
    backup.replace_dataset(dump, std::nullopt);
    const auto orders = rows("sales_orders");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[0].at("number"), "SO-CCC");
    const auto lines = rows("sales_order_lines");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("description"), "again");

    const struct {
        const char* needle;
        std::vector<std::string> ids;
    } searches[] = {
        {"SO-CCC", {"so-1"}}, {"SO-BBB", {"so-2"}}, {"SO-AAA", {}}, {"OLD-111", {}}, {"SO-", {"so-1", "so-2"}}};
    const auto check_searches = [&](const char* when) {
        for (const auto& c : searches) EXPECT_EQ(found_orders(c.needle), c.ids) << when << " " << c.needle;
    };
    check_searches("after the replacement");

    // A replacement that fails leaves the index and its triggers as they were.
    EXPECT_THROW(backup.replace_dataset({{"salesOrders", json::array({json{{"id", "so-9"}, {"number", "SO-ZZZ"}}})},
                                         {"products", json::array({json{{"id", "p-bad"}, {"isActive", "yes"}}})}},
                                        std::nullopt),
                 StoreError);
    check_searches("after a failed replacement");
    EXPECT_TRUE(found_orders("SO-ZZZ").empty());
    put("sales_orders", "so-3", {{"number", "SO-DDD"}});
    EXPECT_EQ(found_orders("SO-DDD"), (std::vector<std::string>{"so-3"}));

    // Replacing other collections only leaves the orders and their index alone.
    backup.replace_dataset({{"customers", json::array()}}, std::set<std::string>{"customers"});
    EXPECT_EQ(found_orders("SO-CCC"), (std::vector<std::string>{"so-1"}));
}

TEST_F(WorkspaceReplaceTest, ClearEmptiesEveryCompanysRows) {
    put("products", "mine");
    put("products", "theirs", {{"company_id", "co-other"}});
    backup.clear(schema_table("products"));
    EXPECT_TRUE(rows("products").empty());
}

}  // namespace
