#include "orvik_store/outbox/sync_retirements.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::outbox {
namespace {

using nlohmann::json;
using store::Store;
using test_support::kCompany;
using test_support::kStamp;

constexpr const char* kEpoch = "1970-01-01T00:00:00.000Z";

json base(const std::string& id) {
    return {{"id", id}, {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp}, {"version", 3}};
}

json with(json row, const json& more) {
    for (auto& [key, value] : more.items()) row[key] = value;
    return row;
}

bool side_table_exists(Store& store) {
    return store.connection().query_int("SELECT count(*) FROM sqlite_master WHERE name='sync_retired_records'") == 1;
}

std::string deleted_at(Store& store, const std::string& table, const std::string& id) {
    auto statement = store.connection().prepare("SELECT COALESCE(deleted_at,'') FROM \"" + table + "\" WHERE id=?1");
    statement.bind(1, id);
    return statement.step() ? statement.column_text(0) : "<missing>";
}

class SyncRetirementsTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kCompany);

    void seed_order_with_lines() {
        store->entity("sales_orders").save(with(test_support::sales_order("so-1"), {{"version", 3}}));
        store->entity("sales_order_lines").save(with(test_support::order_line("l-1", "so-1", 1), {{"version", 3}}));
        store->entity("sales_order_lines").save(with(test_support::order_line("l-2", "so-1", 2), {{"version", 3}}));
        store->entity("sales_orders").save(with(test_support::sales_order("so-2"), {{"version", 3}}));
    }
};

TEST_F(SyncRetirementsTest, QuestionsBeforeAnyRetirementCreateNothing) {
    EXPECT_FALSE(is_retired(*store, "products", "p-1"));
    EXPECT_FALSE(row_is_retired(*store, "products", json{{"id", "p-1"}}));
    enforce_retirements(*store);
    EXPECT_FALSE(side_table_exists(*store));
}

TEST_F(SyncRetirementsTest, RecordingTwiceKeepsOneRetirement) {
    record_retirement(*store, "products", "p-1");
    record_retirement(*store, "products", "p-1");
    EXPECT_EQ(retirements_revision(*store), "retirements:1");
    EXPECT_TRUE(is_retired(*store, "products", "p-1"));
}

TEST_F(SyncRetirementsTest, EmptySnapshotAndRevision) {
    EXPECT_EQ(retirements_revision(*store), "retirements:0");
    EXPECT_EQ(retirements_snapshot(*store), json::parse(R"({"companyId":"co-1","records":[],"version":1})"));
}

TEST_F(SyncRetirementsTest, OtherCompaniesRetirementsHaveNoEffect) {
    seed_order_with_lines();
    ensure_retirements(*store);
    store->connection().exec(
        "INSERT INTO sync_retired_records VALUES ('co-2','sales_orders','so-1'),('co-2','sales_order_lines','l-1')");
    EXPECT_FALSE(is_retired(*store, "sales_orders", "so-1"));
    EXPECT_FALSE(row_is_retired(*store, "sales_order_lines", test_support::order_line("l-1", "so-1", 1)));
    enforce_retirements(*store);
    EXPECT_EQ(deleted_at(*store, "sales_orders", "so-1"), "");
    EXPECT_EQ(deleted_at(*store, "sales_order_lines", "l-1"), "");
    EXPECT_EQ(retirements_revision(*store), "retirements:0");
    EXPECT_EQ(retirements_snapshot(*store)["records"], json::array());
}

TEST_F(SyncRetirementsTest, EnforceCascadesToLinesTouchingOnlyDeletedAt) {
    seed_order_with_lines();
    store->entity("sales_order_lines")
        .save(with(test_support::order_line("l-3", "so-1", 3), {{"deleted_at", "2026-01-01T00:00:00.000Z"}}));
    record_retirement(*store, "sales_orders", "so-1");
    store->transaction([&](Store& s) {
        enforce_retirements(s);
        const auto changed = s.changed_tables();
        EXPECT_EQ(changed.count("sales_orders"), 1u);
        EXPECT_EQ(changed.count("sales_order_lines"), 1u);
    });
    EXPECT_EQ(deleted_at(*store, "sales_orders", "so-1"), kEpoch);
    EXPECT_EQ(deleted_at(*store, "sales_order_lines", "l-1"), kEpoch);
    EXPECT_EQ(deleted_at(*store, "sales_order_lines", "l-2"), kEpoch);
    EXPECT_EQ(deleted_at(*store, "sales_order_lines", "l-3"), "2026-01-01T00:00:00.000Z");
    EXPECT_EQ(deleted_at(*store, "sales_orders", "so-2"), "");
    EXPECT_EQ(store->connection().query_int(
                  "SELECT count(*) FROM sales_order_lines WHERE version=3 AND updated_at='2026-01-05T10:00:00.000Z'"),
              2);
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM pending_mutations"), 0);
    store->transaction([&](Store& s) {
        enforce_retirements(s);
        EXPECT_TRUE(s.changed_tables().empty());
    });
}

TEST_F(SyncRetirementsTest, KitchenItemFollowsItsRetiredOrderLine) {
    const json item = with(base("k-1"), {{"restaurant_order_id", "t-1"},
                                         {"restaurant_order_line_id", "tl-1"},
                                         {"product_id", "p-1"},
                                         {"sent_at", kStamp}});
    store->entity("restaurant_kitchen_items").save(item);
    record_retirement(*store, "restaurant_order_lines", "tl-1");
    EXPECT_TRUE(row_is_retired(*store, "restaurant_kitchen_items", item));
    enforce_retirements(*store);
    EXPECT_EQ(deleted_at(*store, "restaurant_kitchen_items", "k-1"), kEpoch);
}

TEST_F(SyncRetirementsTest, RowIsRetiredAsksOwnIdThenParent) {
    record_retirement(*store, "sales_orders", "so-1");
    record_retirement(*store, "sales_order_lines", "7");
    struct Case {
        const char* name;
        const char* table;
        json row;
        bool retired;
    };
    const Case cases[] = {
        {"retired parent", "sales_order_lines", json{{"id", "l-1"}, {"sales_order_id", "so-1"}}, true},
        {"numeric id skipped", "sales_order_lines", json{{"id", 7}, {"sales_order_id", "so-2"}}, false},
        {"live parent", "sales_order_lines", json{{"id", "l-1"}, {"sales_order_id", "so-2"}}, false},
        {"own id", "sales_orders", json{{"id", "so-1"}}, true},
        {"no parent map", "invoices", json{{"id", "i-1"}, {"sales_order_id", "so-1"}}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(row_is_retired(*store, c.table, c.row), c.retired) << c.name;
}

TEST_F(SyncRetirementsTest, RetiredShipmentLinesAreStrippedAndBadLinesLeftAlone) {
    const json good = with(
        base("sh-1"),
        {{"number", "SH-1"}, {"sales_order_id", "so-1"}, {"lines", R"([{"id":"x","qty":1},{"qty":2, "sku":"A"}])"}});
    const json bad = with(base("sh-2"), {{"number", "SH-2"}, {"sales_order_id", "so-1"}, {"lines", "not json"}});
    store->entity("shipments").save(good);
    store->entity("shipments").save(bad);
    record_retirement(*store, "shipment_lines", "x");
    store->transaction([&](Store& s) {
        enforce_retirements(s);
        EXPECT_EQ(s.changed_tables().count("shipments"), 1u);
    });
    auto statement = store->connection().prepare("SELECT lines FROM shipments ORDER BY id");
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.column_text(0), R"([{"qty":2,"sku":"A"}])");
    ASSERT_TRUE(statement.step());
    EXPECT_EQ(statement.column_text(0), "not json");
}

TEST_F(SyncRetirementsTest, SnapshotListsRecordsInTableThenIdOrder) {
    record_retirement(*store, "sales_orders", "b");
    record_retirement(*store, "products", "z");
    record_retirement(*store, "sales_orders", "a");
    EXPECT_EQ(retirements_snapshot(*store), json::parse(R"({"companyId":"co-1","version":1,"records":[
                  {"tableName":"products","recordId":"z"},{"tableName":"sales_orders","recordId":"a"},
                  {"tableName":"sales_orders","recordId":"b"}]})"));
}

TEST_F(SyncRetirementsTest, MergeHubSnapshotRecordsAndEnforces) {
    seed_order_with_lines();
    store->transaction([&](Store& s) {
        merge_hub_retirements(
            s, json::parse(
                   R"({"version":1,"companyId":"co-1","records":[{"tableName":"sales_orders","recordId":"so-1"}]})"));
    });
    EXPECT_TRUE(is_retired(*store, "sales_orders", "so-1"));
    EXPECT_EQ(deleted_at(*store, "sales_order_lines", "l-1"), kEpoch);
    store->transaction(
        [&](Store& s) { merge_hub_retirements(s, json::parse(R"({"version":1,"companyId":"co-1","records":[]})")); });
}

TEST_F(SyncRetirementsTest, MalformedHubSnapshotsAreRefused) {
    const char* documents[] = {
        R"({"version":1.0,"companyId":"co-1","records":[]})",
        R"({"version":"1","companyId":"co-1","records":[]})",
        R"({"companyId":"co-1","records":[]})",
        R"({"version":1,"companyId":"co-2","records":[]})",
        R"({"version":1,"companyId":"co-1"})",
        R"({"version":1,"companyId":"co-1","records":{}})",
        R"({"version":1,"companyId":"co-1","records":[{"tableName":"products","recordId":""}]})",
        R"({"version":1,"companyId":"co-1","records":[{"tableName":"products"}]})",
        R"([])",
    };
    for (const char* text : documents) {
        SCOPED_TRACE(text);
        store->transaction([&](Store& s) {
            try {
                merge_hub_retirements(s, json::parse(text));
                ADD_FAILURE() << "accepted";
            } catch (const store::StoreError& error) {
                EXPECT_EQ(error.kind(), store::StoreError::Kind::Replication);
                EXPECT_STREQ(error.what(), "Invalid hub retirement history");
            }
        });
    }
    // Outside a transaction even a valid document is refused.
    EXPECT_THROW(merge_hub_retirements(*store, json::parse(R"({"version":1,"companyId":"co-1","records":[]})")),
                 store::StoreError);
}

}  // namespace
}  // namespace orvik_store::outbox
