#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/store/error.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::backup;

TEST(WorkspaceNamesTest, EveryColumnNameSurvivesTheRoundTripThroughTheDumpCase) {
    for (const auto& table : orvik_store::schema::tables()) {
        for (const auto& column : table.columns) {
            EXPECT_EQ(snake_case(camel_case(column.name)), column.name) << table.name;
        }
    }
    EXPECT_EQ(camel_case("product_unit_id"), "productUnitId");
    EXPECT_EQ(snake_case("productUnitId"), "product_unit_id");
    EXPECT_EQ(snake_case("Id"), "_id");
}

TEST(WorkspaceNamesTest, DumpTablesAreFixedAndNamedByTheirTables) {
    std::set<std::string_view> tables;
    for (const auto& entry : kDumpTables) {
        EXPECT_EQ(camel_case(entry.table), entry.key);
        EXPECT_NE(orvik_store::schema::table(entry.table), nullptr) << entry.table;
        tables.insert(entry.table);
    }
    EXPECT_EQ(tables.size(), 49u);
    EXPECT_EQ(kDumpTables.front().key, "locations");
    EXPECT_EQ(kDumpTables.back().key, "backofficeOperationReceipts");
    for (const char* left_out : {"app_users", "local_credentials", "pending_mutations", "company_settings",
                                 "sales_order_lines", "purchase_order_lines"}) {
        EXPECT_EQ(tables.count(left_out), 0u) << left_out;
    }
}

TEST(WorkspaceNamesTest, CamelRowRenamesEveryMemberAndKeepsValues) {
    const json row = {{"sales_order_id", "so-1"}, {"unit_price", 2.5}, {"id", nullptr}};
    EXPECT_EQ(camel_row(row), (json{{"salesOrderId", "so-1"}, {"unitPrice", 2.5}, {"id", nullptr}}));
}

TEST(WorkspaceNamesTest, RenameMovesThePurchaseLineMembers) {
    const struct {
        json in;
        bool towards_store;
        json out;
    } cases[] = {
        {{{"unitCost", 12.5}, {"received", 3}, {"x", 1}},
         true,
         {{"unitPrice", 12.5}, {"receivedQuantity", 3}, {"x", 1}}},
        {{{"x", 1}}, true, {{"x", 1}}},
        {{{"unitPrice", 12.5}, {"receivedQuantity", 3}}, false, {{"unitCost", 12.5}, {"received", 3}}},
        {json::object(), false, {{"unitCost", nullptr}, {"received", nullptr}}},
    };
    for (const auto& c : cases) {
        json row = c.in;
        rename(row, c.towards_store);
        EXPECT_EQ(row, c.out) << c.in.dump();
    }
}

TEST(WorkspaceNamesTest, LineTargetsMatchOnlyTheFourKeysExactly) {
    EXPECT_EQ(line_target("salesOrders"),
              std::make_pair(std::string_view("sales_order_lines"), std::string_view("sales_order_id")));
    EXPECT_EQ(line_target("restaurantOrders")->second, "restaurant_order_id");
    EXPECT_EQ(line_target("purchaseOrders")->first, "purchase_order_lines");
    EXPECT_EQ(line_target("salesQuotes")->first, "sales_quote_lines");
    for (const char* other : {"salesorders", "sales_orders", "invoices", ""}) {
        EXPECT_FALSE(line_target(other).has_value()) << other;
    }
}

TEST(WorkspaceNamesTest, SchemaTableFindsCatalogueTablesAndRefusesOthers) {
    EXPECT_EQ(schema_table("products").name, "products");
    try {
        schema_table("nope");
        FAIL() << "an unknown table was found";
    } catch (const orvik_store::store::StoreError& error) {
        EXPECT_EQ(error.kind(), orvik_store::store::StoreError::Kind::UnknownTable);
        EXPECT_STREQ(error.what(), "no table named nope in the workspace schema");
    }
}

TEST(WorkspaceNamesTest, JsonObjectTakesOnlyObjects) {
    const struct {
        std::optional<json> in;
        json out;
    } cases[] = {
        {std::nullopt, json::object()},       {json("  \n"), json::object()}, {json(""), json::object()},
        {json(R"({"a":1})"), json{{"a", 1}}}, {json("[1]"), json::object()},  {json("{not json"), json::object()},
        {json{{"b", 2}}, json{{"b", 2}}},     {json(3), json::object()},
    };
    for (const auto& c : cases) EXPECT_EQ(json_object(c.in), c.out) << (c.in ? c.in->dump() : "none");
}

TEST(WorkspaceNamesTest, ScrubRemovesOnlyTheSyncTokens) {
    const struct {
        json in;
        json out;
    } cases[] = {
        {{{"sync", {{"token", "t"}, {"refreshToken", "r"}, {"url", "u"}}}, {"token", "kept"}},
         {{"sync", {{"url", "u"}}}, {"token", "kept"}}},
        {{{"sync", "token"}}, {{"sync", "token"}}},
        {{{"other", 1}}, {{"other", 1}}},
    };
    for (const auto& c : cases) EXPECT_EQ(scrub_cloud_secrets(c.in), c.out) << c.in.dump();
}

TEST(WorkspaceNamesTest, BackupIdWritesMillisecondsInBase36) {
    const struct {
        std::uint64_t ms;
        const char* id;
    } cases[] = {{0, "backup-0"},
                 {1000, "backup-rs"},
                 {35, "backup-z"},
                 {36, "backup-10"},
                 {1766016000000ULL, "backup-mjaobuo0"}};
    for (const auto& c : cases) EXPECT_EQ(backup_id(c.ms), c.id) << c.ms;
}

}  // namespace
