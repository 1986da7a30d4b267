#include "orvik_store/store/entity_repository.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/stock/movement_author.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "support/sql_trace.hpp"
#include "support/store_rows.hpp"

namespace orvik_store::store {
namespace {

using nlohmann::json;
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

    static void expect_refused(const std::function<void()>& call, const std::string& text) {
        try {
            call();
            ADD_FAILURE() << "expected the refusal: " << text;
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::WriteRefused);
            EXPECT_EQ(std::string(error.what()), text);
        }
    }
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
    products.save({{"id", "p-1"}, {"company_id", kCompany}, {"name", "Renamed"},
                   {"updated_at", "2026-02-01T00:00:00.000Z"}, {"version", 2}});
    const auto stored = products.by_id("p-1");
    ASSERT_TRUE(stored);
    EXPECT_EQ((*stored)["name"], "Renamed");
    EXPECT_EQ((*stored)["version"], 2);
    EXPECT_EQ((*stored)["unit_price"], 9.5);
    EXPECT_EQ((*stored)["sku"], "SKU-p-1");
    EXPECT_EQ((*stored)["created_at"], test_support::kStamp);

    try {
        products.save({{"id", "p-unknown"}, {"company_id", kCompany}, {"name", "Ghost"},
                       {"updated_at", test_support::kStamp}, {"version", 2}});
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
    EXPECT_EQ(log->calls, (std::vector<std::string>{"before_write", "before_upsert:products:p-1", "before_write",
                                                     "before_upsert:products:p-2", "record:products:p-1",
                                                     "record:products:p-2"}));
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
    customers.save({{"id", "c-1"}, {"company_id", kCompany}, {"created_at", test_support::kStamp},
                    {"updated_at", test_support::kStamp}, {"version", 1}, {"name", "Ada"}});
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
    store->entity("customers").save({{"id", "c-1"}, {"company_id", kCompany}, {"created_at", test_support::kStamp},
                                     {"updated_at", test_support::kStamp}, {"version", 1}, {"name", "Ada"}});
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
    EXPECT_THROW(recorded("products", std::move(RecordingSink(log).fail_record_at(2).writing_log()))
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
    EXPECT_EQ(log->calls, (std::vector<std::string>{"before_write", "before_upsert:products:p-1", "before_write",
                                                     "before_upsert:products:p-2", "record:products:p-1",
                                                     "record:products:p-2"}));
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
    expect_refused([&] {
        lines.save({{"id", "l-1"}, {"company_id", kCompany}, {"description", "Changed"},
                    {"updated_at", test_support::kStamp}, {"version", 2}});
    },
                   "This record belongs to a retired identity");
    EXPECT_EQ(lines.by_id("l-1").value()["description"], "Line l-1");
    EXPECT_FALSE(lines.by_id("l-2"));
}

// --- stock movements ------------------------------------------------------

class StockMovementTest : public EntityRepositoryTest {
protected:
    EntityRepository checked() { return store->entity("stock_movements").with_adjustment_checks(true); }

    static json adjustment(const std::string& id, double qty, const std::string& reason,
                           std::optional<std::string> note = std::nullopt) {
        auto row = test_support::movement(id, "adjustment", qty);
        row["reason_code"] = reason;
        if (note) row["note"] = *note;
        return row;
    }
};

TEST_F(StockMovementTest, ManualAdjustmentsNeedAValidReason) {
    struct Case {
        const char* reason;
        std::optional<std::string> note;
        const char* type;
        std::optional<std::string> refusal;
    };
    const std::vector<Case> cases = {
        {"", "", "adjustment", kMissingReason},
        {"  ", "", "count_adjustment", kMissingReason},
        {"whim", "", "adjustment", kReasonNotAllowed},
        {"other", "   ", "adjustment", kOtherWithoutNote},
        {"other", "Spilled in the van", "adjustment", std::nullopt},
        {"damaged", "", "adjustment", std::nullopt},
        {"count", "", "adjustment", std::nullopt},  // a system reason passes
        {"", "", "receipt", std::nullopt},           // not an adjustment
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " reason '" + c.reason + "'");
        auto row = adjustment("m-" + std::to_string(++n), 1, c.reason, c.note);
        row["type"] = c.type;
        if (c.refusal) {
            expect_refused([&] { checked().save(row); }, *c.refusal);
            EXPECT_FALSE(store->entity("stock_movements").by_id(row["id"].get<std::string>()));
        } else {
            EXPECT_NO_THROW(checked().save(row));
        }
    }
    // A deleted adjustment is not checked.
    auto deleted = adjustment("m-deleted", 1, "");
    deleted["deleted_at"] = test_support::kStamp;
    EXPECT_NO_THROW(checked().save(deleted));
}

TEST_F(StockMovementTest, StoredMovementsAreNeverCheckedAndChecksOffCheckNothing) {
    checked().save(adjustment("m-1", 1, "found"));
    auto resaved = adjustment("m-1", 1, "");
    resaved["version"] = 2;
    EXPECT_NO_THROW(checked().save(resaved));

    store->entity("stock_movements").save(adjustment("m-2", 4, ""));
    const auto stored = store->entity("stock_movements").by_id("m-2");
    ASSERT_TRUE(stored);
    EXPECT_TRUE((*stored)["quantity_before"].is_null()) << "nothing is filled with the checks off";
}

TEST_F(StockMovementTest, AdjustmentsOfOneCallFollowEachOther) {
    store->entity("stock_movements").save(test_support::movement("r-1", "receipt", 10));
    checked().save_all({adjustment("a-1", 5, "found"), adjustment("a-2", -2, "damaged")});
    const auto first = store->entity("stock_movements").by_id("a-1").value();
    const auto second = store->entity("stock_movements").by_id("a-2").value();
    EXPECT_DOUBLE_EQ(first["quantity_before"].get<double>(), 10);
    EXPECT_DOUBLE_EQ(first["quantity_after"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(second["quantity_before"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(second["quantity_after"].get<double>(), 13);
}

TEST_F(StockMovementTest, GivenQuantitiesAreKeptYetStillCount) {
    store->entity("stock_movements").save(test_support::movement("r-1", "receipt", 10));
    auto given = adjustment("a-1", 5, "found");
    given["quantity_before"] = 100;
    given["quantity_after"] = 105;
    const auto filled = checked().fill_adjustment_quantities({given, adjustment("a-2", 1, "found")});
    EXPECT_EQ(filled[0]["quantity_before"], 100);
    EXPECT_EQ(filled[0]["quantity_after"], 105);
    EXPECT_DOUBLE_EQ(filled[1]["quantity_before"].get<double>(), 15);
    EXPECT_DOUBLE_EQ(filled[1]["quantity_after"].get<double>(), 16);
    // Other products and locations keep their own running totals.
    const auto apart = checked().fill_adjustment_quantities(
        {adjustment("a-3", 5, "found"), [] {
             auto row = adjustment("a-4", 2, "found");
             row["location_id"] = "loc-2";
             return row;
         }()});
    EXPECT_DOUBLE_EQ(apart[1]["quantity_before"].get<double>(), 0);
    EXPECT_DOUBLE_EQ(apart[1]["quantity_after"].get<double>(), 2);
}

TEST_F(StockMovementTest, OnHandCountsLiveMovementsOfTheCompany) {
    auto movements = store->entity("stock_movements");
    auto deleted = test_support::movement("r-2", "receipt", 100);
    deleted["deleted_at"] = test_support::kStamp;
    auto foreign = test_support::movement("r-3", "receipt", 1000);
    foreign["company_id"] = "co-2";
    movements.save_all({test_support::movement("r-1", "receipt", 10), deleted, foreign,
                        test_support::movement("s-1", "sale", -3)});
    EXPECT_DOUBLE_EQ(on_hand_at(*store, "p-1", "loc-1"), 7);
    EXPECT_DOUBLE_EQ(on_hand_at(*store, "p-1", "loc-9"), 0);
}

TEST_F(StockMovementTest, NewMovementsGetTheSinksAuthor) {
    activity::ActivityContext context;
    context.actor_id = " u-1 ";
    context.actor_name = " Ada ";
    auto movements = recorded("stock_movements", std::move(RecordingSink(log).with_author(context)));
    auto named = test_support::movement("m-2", "receipt", 1);
    named["recorded_by"] = "Grace";
    movements.save_all({test_support::movement("m-1", "receipt", 1), named});
    const auto first = store->entity("stock_movements").by_id("m-1").value();
    EXPECT_EQ(first["recorded_by_user_id"], "u-1");
    EXPECT_EQ(first["recorded_by"], "Ada");
    const auto second = store->entity("stock_movements").by_id("m-2").value();
    EXPECT_TRUE(second["recorded_by_user_id"].is_null());
    EXPECT_EQ(second["recorded_by"], "Grace");
    ASSERT_EQ(log->records.size(), 2u);
    EXPECT_EQ((*log->records[0].row)["recorded_by"], "Ada") << "the sink records the stamped row";

    // Without a context nothing is stamped.
    store->entity("stock_movements").save(test_support::movement("m-3", "receipt", 1));
    EXPECT_TRUE(store->entity("stock_movements").by_id("m-3").value()["recorded_by"].is_null());
}

TEST_F(StockMovementTest, ResavedMovementKeepsItsStoredAuthors) {
    auto first = test_support::movement("m-1", "receipt", 1);
    first["recorded_by_user_id"] = "u-1";
    store->entity("stock_movements").save(first);
    auto again = test_support::movement("m-1", "receipt", 2);
    again["version"] = 2;
    again["recorded_by_user_id"] = nullptr;
    store->entity("stock_movements").save(again);
    const auto stored = store->entity("stock_movements").by_id("m-1").value();
    EXPECT_EQ(stored["recorded_by_user_id"], "u-1");
    EXPECT_DOUBLE_EQ(stored["qty"].get<double>(), 2);
}

// --- movement authors -----------------------------------------------------

TEST_F(StockMovementTest, StampUserTrimsTheStoredName) {
    store->entity("app_users").save({{"id", "u-1"}, {"company_id", kCompany}, {"created_at", test_support::kStamp},
                                     {"updated_at", test_support::kStamp}, {"version", 1}, {"name", "  Ada  "},
                                     {"email", "ada@example.com"}, {"role", "owner"}});
    auto movement = test_support::movement("m-1", "receipt", 1);
    stock::stamp_user(*store, movement, "u-1");
    EXPECT_EQ(movement["recorded_by_user_id"], "u-1");
    EXPECT_EQ(movement["recorded_by"], "Ada");

    auto unknown = test_support::movement("m-2", "receipt", 1);
    stock::stamp_user(*store, unknown, "u-404");
    EXPECT_EQ(unknown["recorded_by_user_id"], "u-404");
    EXPECT_FALSE(unknown.contains("recorded_by"));

    auto named = test_support::movement("m-3", "receipt", 1);
    named["recorded_by"] = "Grace";
    stock::stamp_user(*store, named, "u-1");
    EXPECT_FALSE(named.contains("recorded_by_user_id"));
    EXPECT_EQ(named["recorded_by"], "Grace");
}

TEST_F(StockMovementTest, StampNewRules) {
    auto movement = test_support::movement("m-1", "receipt", 1);
    stock::stamp_new(*store, movement, "   ", "Ada");
    EXPECT_FALSE(movement.contains("recorded_by_user_id"));
    EXPECT_EQ(movement["recorded_by"], "Ada");

    auto untouched = test_support::movement("m-2", "receipt", 1);
    stock::stamp_new(*store, untouched, " ", std::nullopt);
    EXPECT_FALSE(untouched.contains("recorded_by") || untouched.contains("recorded_by_user_id"));

    auto non_text = test_support::movement("m-3", "receipt", 1);
    non_text["recorded_by"] = 5;  // neither null nor text: not blank
    stock::stamp_new(*store, non_text, "u-1", "Ada");
    EXPECT_EQ(non_text["recorded_by"], 5);

    store->entity("stock_movements").save(test_support::movement("m-4", "receipt", 1));
    auto stored = test_support::movement("m-4", "receipt", 1);
    stock::stamp_new(*store, stored, "u-1", "Ada");
    EXPECT_FALSE(stored.contains("recorded_by")) << "a stored movement is never stamped";
}

TEST_F(StockMovementTest, KeepStoredFillsOnlyMissingAuthors) {
    auto first = test_support::movement("m-1", "receipt", 1);
    first["recorded_by_user_id"] = "u-1";
    store->entity("stock_movements").save(first);

    auto incoming = test_support::movement("m-1", "receipt", 1);
    incoming["recorded_by_user_id"] = nullptr;
    incoming["recorded_by"] = nullptr;
    const auto kept = stock::keep_stored_authors(*store, incoming);
    EXPECT_EQ(kept["recorded_by_user_id"], "u-1");
    EXPECT_TRUE(kept["recorded_by"].is_null());

    auto named = test_support::movement("m-1", "receipt", 1);
    named["recorded_by"] = "Grace";
    test_support::SqlTrace trace(store->connection().handle());
    EXPECT_EQ(stock::keep_stored_authors(*store, named), named);
    EXPECT_TRUE(trace.statements().empty()) << "no read when an author is given";

    const auto fresh = test_support::movement("m-new", "receipt", 1);
    EXPECT_EQ(stock::keep_stored_authors(*store, fresh), fresh);
}

TEST_F(StockMovementTest, CostingPrepareGivesOneRowPerMovementInOrder) {
    auto first = test_support::movement("m-1", "receipt", 1);
    first["recorded_by"] = "Ada";
    store->entity("stock_movements").save(first);
    auto again = test_support::movement("m-1", "receipt", 3);
    again["recorded_by"] = "";
    const auto rows = stock::prepare(*store, {test_support::movement("m-0", "sale", -1), again});
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]["id"], "m-0");
    EXPECT_EQ(rows[1]["id"], "m-1");
    EXPECT_EQ(rows[1]["recorded_by"], "Ada");
    EXPECT_EQ(rows[1]["qty"], 3);
    EXPECT_TRUE(stock::prepare(*store, {}).empty());
}

// --- retirements ------------------------------------------------------------

TEST_F(EntityRepositoryTest, RetirementQuestions) {
    EXPECT_FALSE(outbox::is_retired(*store, "sales_orders", "so-1"));
    EXPECT_EQ(store->connection().query_int(
                  "SELECT count(*) FROM sqlite_master WHERE name='sync_retired_records'"),
              0)
        << "asking creates no table";

    outbox::record_retirement(*store, "sales_orders", "so-1");
    outbox::record_retirement(*store, "sales_orders", "so-1");
    outbox::record_retirement(*store, "restaurant_order_lines", "rol-1");
    store->connection().exec(
        "INSERT INTO sync_retired_records VALUES ('co-2', 'sales_orders', 'so-2')");
    EXPECT_EQ(store->connection().query_int("SELECT count(*) FROM sync_retired_records WHERE company_id='co-1'"), 2);

    EXPECT_TRUE(outbox::is_retired(*store, "sales_orders", "so-1"));
    EXPECT_FALSE(outbox::is_retired(*store, "sales_orders", "so-2")) << "another company's retirement";
    EXPECT_TRUE(outbox::row_is_retired(*store, "sales_order_lines",
                                                 {{"id", "l-1"}, {"sales_order_id", "so-1"}}));
    EXPECT_FALSE(outbox::row_is_retired(*store, "sales_order_lines",
                                                  {{"id", "l-1"}, {"sales_order_id", "so-2"}}));
    EXPECT_FALSE(outbox::row_is_retired(*store, "sales_orders", {{"id", 1}}))
        << "a numeric id skips the own-id step";
    EXPECT_TRUE(outbox::row_is_retired(
        *store, "restaurant_kitchen_items",
        {{"id", "k-1"}, {"restaurant_order_id", "ro-1"}, {"restaurant_order_line_id", "rol-1"}}));
    EXPECT_EQ(outbox::parent_for("product_bom_components"),
              (std::pair<std::string_view, std::string_view>{"products", "assembly_product_id"}));
    EXPECT_FALSE(outbox::parent_for("sales_orders"));
}

}  // namespace
}  // namespace orvik_store::store
