#include "orvik_store/store/entity_repository.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "support/sql_trace.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;
using test_support::expect_refused;
using test_support::kCompany;
using test_support::RecordingSink;
using test_support::SinkLog;

class EntityRepositoryTest : public ::testing::Test {
  protected:
    std::unique_ptr<store::Store> store = store::Store::open_memory(kCompany);
    std::shared_ptr<SinkLog> log = std::make_shared<SinkLog>();

    EntityRepository recorded(std::string_view table, RecordingSink sink) {
        return store->entity(table).with_mutations(std::make_unique<RecordingSink>(std::move(sink)));
    }
    EntityRepository recorded(std::string_view table) { return recorded(table, RecordingSink(log)); }
};

TEST_F(EntityRepositoryTest, NewKnowsOnlyCatalogueTables) {
    try {
        store->entity("nope");
        FAIL() << "nope is not a table";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::UnknownTable);
        EXPECT_STREQ(error.what(), "no table named nope in the workspace schema");
    }
    EXPECT_EQ(store->entity("products").table().name, "products");
}

TEST_F(EntityRepositoryTest, AllSqlAndReads) {
    EXPECT_EQ(all_sql("products"),
              "SELECT * FROM \"products\" WHERE +\"company_id\" = ?1 AND \"deleted_at\" IS NULL ORDER BY rowid");
    auto products = store->entity("products");
    auto deleted = test_support::product("p-deleted");
    deleted["deleted_at"] = test_support::kStamp;
    auto foreign = test_support::product("p-foreign");
    foreign["company_id"] = "co-2";
    products.save_all({test_support::product("p-b"), deleted, foreign, test_support::product("p-a")});
    std::vector<std::string> ids;
    for (const auto& row : products.all()) ids.push_back(row["id"]);
    EXPECT_EQ(ids, (std::vector<std::string>{"p-b", "p-a"})) << "live rows of the company in rowid order";
    ASSERT_TRUE(products.by_id("p-deleted").has_value()) << "by_id finds soft-deleted rows";
    ASSERT_TRUE(products.by_id("p-foreign").has_value()) << "by_id ignores the company";
    EXPECT_FALSE(products.by_id("missing").has_value());
}

TEST_F(EntityRepositoryTest, PartialRowUpdatesOnlyItsColumns) {
    auto products = store->entity("products");
    auto full = test_support::product("p-1");
    full["unit_price"] = 9.5;
    products.save(full);
    products.save({{"id", "p-1"},
                   {"company_id", kCompany},
                   {"name", "Renamed"},
                   {"updated_at", "2026-02-01T00:00:00.000Z"},
                   {"version", 2}});
    const auto stored = products.by_id("p-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["name"], "Renamed");
    EXPECT_EQ((*stored)["version"], 2);
    EXPECT_EQ((*stored)["unit_price"], 9.5);
    EXPECT_EQ((*stored)["sku"], "SKU-p-1");
    EXPECT_EQ((*stored)["created_at"], test_support::kStamp);

    try {
        products.save({{"id", "p-unknown"},
                       {"company_id", kCompany},
                       {"name", "Ghost"},
                       {"updated_at", test_support::kStamp},
                       {"version", 2}});
        FAIL() << "a partial row of an unknown record cannot be inserted";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::Sqlite);
        EXPECT_NE(std::string(error.what()).find("NOT NULL"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(products.by_id("p-unknown"));
    EXPECT_EQ(test_support::count_rows(*store, "products"), 1);
}

TEST_F(EntityRepositoryTest, RecordTellsInsertUpdateAndDeleteApart) {
    struct Case {
        const char* id;
        json changes;
        const char* operation;
    };
    const std::vector<Case> cases = {
        {"v1", {{"version", 1}}, "insert"},
        {"v2", {{"version", 2}}, "update"},
        {"real-one", {{"version", 1.0}}, "update"},
        {"deleted", {{"version", 1}, {"deleted_at", test_support::kStamp}}, "delete"},
        {"blank-deleted", {{"version", 1}, {"deleted_at", "   "}}, "insert"},
        {"unicode-blank-deleted", {{"version", 1}, {"deleted_at", "\u00a0\u3000\t"}}, "insert"},
        {"padded-deleted", {{"version", 2}, {"deleted_at", "\u00a0x"}}, "delete"},
        {"null-deleted", {{"version", 3}, {"deleted_at", nullptr}}, "update"},
    };
    auto products = recorded("products");
    for (const auto& c : cases) {
        auto row = test_support::product(c.id);
        row.update(c.changes);
        products.save(row);
    }
    ASSERT_EQ(log->records.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(log->records[i].record_id, cases[i].id);
        EXPECT_EQ(log->records[i].operation, cases[i].operation) << cases[i].id;
        EXPECT_EQ(log->records[i].table, "products");
        ASSERT_TRUE(log->records[i].row);
        EXPECT_EQ((*log->records[i].row)["id"], cases[i].id);
    }
    EXPECT_STREQ(operation_of({{"id", "x"}}), "update") << "a missing version is an update";
}

TEST_F(EntityRepositoryTest, HooksRunInWriteRoadOrder) {
    recorded("products").save_all({test_support::product("p-1"), test_support::product("p-2")});
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"before_write", "before_upsert:products:p-1", "before_write",
                                        "before_upsert:products:p-2", "record:products:p-1", "record:products:p-2"}));
}

TEST_F(EntityRepositoryTest, RowWithoutTextIdSkipsBeforeUpsertAndRecord) {
    auto products = recorded("products");
    products.upsert(json::object());  // nothing to write: success, no change noted
    EXPECT_TRUE(store->changed_tables().empty());
    EXPECT_EQ(log->calls, std::vector<std::string>{"before_write"});
    products.record({{"id", 5}});
    EXPECT_TRUE(log->records.empty());
}

TEST_F(EntityRepositoryTest, IdOnlyRowUsesOneColumnUpdateThenDoNothingInsert) {
    auto customers = store->entity("customers");
    customers.save({{"id", "c-1"},
                    {"company_id", kCompany},
                    {"created_at", test_support::kStamp},
                    {"updated_at", test_support::kStamp},
                    {"version", 1},
                    {"name", "Ada"}});
    test_support::SqlTrace trace(store->connection().handle());
    customers.save({{"id", "c-1"}});
    EXPECT_TRUE(trace.ran_starting_with("UPDATE \"customers\" SET \"id\"=?1 WHERE \"id\"=?1"));
    EXPECT_FALSE(trace.ran_starting_with("INSERT")) << "the update matched the stored row";

    trace.clear();
    EXPECT_THROW(customers.save({{"id", "c-missing"}}), StoreError);  // NOT NULL columns
    EXPECT_TRUE(trace.ran_starting_with(
        "INSERT INTO \"customers\" (\"id\") VALUES (?1)\n                 ON CONFLICT (\"id\") DO NOTHING"));
}

TEST_F(EntityRepositoryTest, InsertStatementNamesEveryColumnAndUpdatesTheRest) {
    test_support::SqlTrace trace(store->connection().handle());
    store->entity("customers")
        .save({{"id", "c-1"},
               {"company_id", kCompany},
               {"created_at", test_support::kStamp},
               {"updated_at", test_support::kStamp},
               {"version", 1},
               {"name", "Ada"}});
    EXPECT_TRUE(trace.ran_starting_with(
        "UPDATE \"customers\" SET \"id\"=?1,\"company_id\"=?2,\"created_at\"=?3,\"updated_at\"=?4,\"version\"=?5,"
        "\"name\"=?6 WHERE \"id\"=?1"));
    EXPECT_TRUE(trace.ran_starting_with(
        "INSERT INTO \"customers\" (\"id\", \"company_id\", \"created_at\", \"updated_at\", \"version\", \"name\") "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)\n                 ON CONFLICT (\"id\") DO UPDATE SET \"company_id\" = "
        "excluded.\"company_id\", \"created_at\" = excluded.\"created_at\", \"updated_at\" = "
        "excluded.\"updated_at\", \"version\" = excluded.\"version\", \"name\" = excluded.\"name\""));
}

TEST_F(EntityRepositoryTest, UnknownColumnWritesNothing) {
    auto row = test_support::product("p-1");
    row["colour"] = "red";
    try {
        recorded("products").save(row);
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_EQ(error.kind(), StoreError::Kind::UnknownColumn);
        EXPECT_STREQ(error.what(), "products has no column named colour");
    }
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
    EXPECT_TRUE(log->records.empty());
}

TEST_F(EntityRepositoryTest, RefusalMidSaveAllWritesAndRecordsNothing) {
    auto receiver = store->changes().subscribe();
    try {
        recorded("products", std::move(RecordingSink(log).refuse_write_at(2)))
            .save_all({test_support::product("p-1"), test_support::product("p-2"), test_support::product("p-3")});
        FAIL();
    } catch (const StoreError& error) {
        EXPECT_STREQ(error.what(), "refused by sink");
    }
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
    EXPECT_TRUE(log->records.empty());
    EXPECT_EQ(receiver.try_receive().status, store::Receiver::Status::Timeout) << "nothing announced";
    EXPECT_EQ(store->depth(), 0u);
}

TEST_F(EntityRepositoryTest, FailingRecordMidSaveAllLeavesNothing) {
    EXPECT_THROW(
        recorded("products", std::move(RecordingSink(log).fail_record_at(2).writing_log()))
            .save_all({test_support::product("p-1"), test_support::product("p-2"), test_support::product("p-3")}),
        StoreError);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
    EXPECT_EQ(test_support::sink_log_rows(*store), 0) << "the first record's own write went back too";
    EXPECT_EQ(store->generation("products"), 0u);
}

TEST_F(EntityRepositoryTest, ExceptionMidSaveAllInsideCallerTransactionLeavesNothing) {
    // A constraint failure on the third row, with the caller's own frame around the save.
    auto bad = test_support::product("p-3");
    bad.erase("name");
    EXPECT_THROW(store->transaction([&](store::Store& s) {
        s.entity("products").save_all({test_support::product("p-1"), test_support::product("p-2"), bad});
    }),
                 StoreError);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 0);
}

TEST_F(EntityRepositoryTest, WritePolicyRefusesSavesBeforeAnySavepointOrHook) {
    auto products = recorded("products").with_write_policy([] {
        return std::optional<std::string>("This till writes through its hub.");
    });
    test_support::SqlTrace trace(store->connection().handle());
    expect_refused([&] { products.save(test_support::product("p-1")); }, "This till writes through its hub.");
    expect_refused([&] { products.save_all({test_support::product("p-1")}); }, "This till writes through its hub.");
    EXPECT_TRUE(trace.statements().empty()) << trace.statements().front();
    EXPECT_TRUE(log->calls.empty());

    // The lower-level writes do not ask the policy.
    store->transaction([&](store::Store&) {
        products.upsert(test_support::product("p-1"));
        products.write_all({test_support::product("p-2")});
    });
    EXPECT_EQ(products.purge({"p-1"}), 1u);
    EXPECT_EQ(test_support::count_rows(*store, "products"), 1);
}

TEST_F(EntityRepositoryTest, WriteAllUpsertsEveryRowBeforeAnyRecord) {
    auto products = recorded("products");
    store->transaction([&](store::Store&) {
        products.write_all({});
        products.write_all({test_support::product("p-1"), test_support::product("p-2")});
    });
    EXPECT_EQ(log->calls,
              (std::vector<std::string>{"before_write", "before_upsert:products:p-1", "before_write",
                                        "before_upsert:products:p-2", "record:products:p-1", "record:products:p-2"}));
}

TEST_F(EntityRepositoryTest, PurgeDeletesLocallyAndAnnounces) {
    auto products = recorded("products");
    products.save(test_support::product("p-1"));
    auto foreign = test_support::product("p-foreign");
    foreign["company_id"] = "co-2";
    products.save(foreign);
    log->records.clear();
    auto receiver = store->changes().subscribe();

    test_support::SqlTrace trace(store->connection().handle());
    EXPECT_EQ(products.purge({}), 0u);
    EXPECT_TRUE(trace.statements().empty()) << "an empty purge opens no transaction";

    EXPECT_EQ(products.purge({"p-1", "p-missing", "p-foreign"}), 1u);
    EXPECT_FALSE(products.by_id("p-1"));
    EXPECT_TRUE(products.by_id("p-foreign")) << "other companies' rows stay";
    EXPECT_TRUE(log->records.empty()) << "a purge queues nothing";
    auto received = receiver.try_receive();
    ASSERT_EQ(received.status, store::Receiver::Status::Message);
    EXPECT_EQ(received.tables, store::TableSet{"products"});
}

TEST_F(EntityRepositoryTest, RetiredRowsAndRowsOfRetiredParentsAreRefused) {
    auto orders = store->entity("sales_orders");
    auto lines = store->entity("sales_order_lines");
    orders.save(test_support::sales_order("so-1"));
    lines.save(test_support::order_line("l-1", "so-1", 1));
    outbox::record_retirement(*store, "sales_orders", "so-1");

    expect_refused([&] { lines.save(test_support::order_line("l-2", "so-1", 2)); },
                   "This record was deleted in the cloud. Recreate it with a new identity.");
    expect_refused([&] { orders.save(test_support::sales_order("so-1", 2)); },
                   "This record was deleted in the cloud. Recreate it with a new identity.");
    // A partial row without the parent column is caught through the stored row.
    expect_refused(
        [&] {
            lines.save({{"id", "l-1"},
                        {"company_id", kCompany},
                        {"description", "Changed"},
                        {"updated_at", test_support::kStamp},
                        {"version", 2}});
        },
        "This record belongs to a retired identity");
    EXPECT_EQ(lines.by_id("l-1").value()["description"], "Line l-1");
    EXPECT_FALSE(lines.by_id("l-2"));
}

// --- retirements ------------------------------------------------------------

TEST_F(EntityRepositoryTest, RetirementQuestions) {
    EXPECT_FALSE(outbox::is_retired(*store, "sales_orders", "so-1"));
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM sqlite_master WHERE name='sync_retired_records'"), 0)
        << "asking creates no table";

    outbox::record_retirement(*store, "sales_orders", "so-1");
    outbox::record_retirement(*store, "sales_orders", "so-1");
    outbox::record_retirement(*store, "restaurant_order_lines", "rol-1");
    store->connection().exec("INSERT INTO sync_retired_records VALUES ('co-2', 'sales_orders', 'so-2')");
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM sync_retired_records WHERE company_id='co-1'"), 2);

    EXPECT_TRUE(outbox::is_retired(*store, "sales_orders", "so-1"));
    EXPECT_FALSE(outbox::is_retired(*store, "sales_orders", "so-2")) << "another company's retirement";
    EXPECT_TRUE(outbox::row_is_retired(*store, "sales_order_lines", {{"id", "l-1"}, {"sales_order_id", "so-1"}}));
    EXPECT_FALSE(outbox::row_is_retired(*store, "sales_order_lines", {{"id", "l-1"}, {"sales_order_id", "so-2"}}));
    EXPECT_FALSE(outbox::row_is_retired(*store, "sales_orders", {{"id", 1}})) << "a numeric id skips the own-id step";
    EXPECT_TRUE(outbox::row_is_retired(
        *store, "restaurant_kitchen_items",
        {{"id", "k-1"}, {"restaurant_order_id", "ro-1"}, {"restaurant_order_line_id", "rol-1"}}));
    EXPECT_EQ(outbox::parent_for("product_bom_components"),
              (std::pair<std::string_view, std::string_view>{"products", "assembly_product_id"}));
    EXPECT_FALSE(outbox::parent_for("sales_orders"));
}

}  // namespace
}  // namespace orvik_store::store
