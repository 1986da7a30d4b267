#include "orvik_store/authority/operation_authority.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace {

using nlohmann::json;
using orvik_store::sqlite::Connection;
using orvik_store::store::Store;
using orvik_store::store::StoreError;
namespace authority = orvik_store::authority;
namespace test_support = orvik_store::test_support;

json authority_row(const std::string& id, const std::string& family, const std::string& hub, std::int64_t epoch,
                   const json& scope = nullptr) {
    return {{"id", id},
            {"company_id", test_support::kCompany},
            {"created_at", test_support::kStamp},
            {"updated_at", test_support::kStamp},
            {"version", 1},
            {"operation_family", family},
            {"authority", hub},
            {"authority_epoch", epoch},
            {"state", "active"},
            {"scope_location_id", scope}};
}

std::string refusal_of(const std::function<void()>& work) {
    try {
        work();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "";
}

std::int64_t count(Connection& db, const std::string& sql) { return db.query_int(sql); }

bool authority_has_scope(Connection& db, const std::string& table) {
    return count(db, "SELECT count(*) FROM pragma_table_info('" + table + "') WHERE name = 'scope_location_id'") == 1;
}

struct Floor {
    std::string authority;
    std::int64_t epoch;
    std::string incarnation;
};

Floor floor_of(Connection& db, const std::string& family, const std::string& scope = "") {
    auto statement = db.prepare(
        "SELECT authority, authority_epoch, coalesce(authority_incarnation, '<null>') FROM "
        "authority_enrollment_floors WHERE operation_family = ?1 AND scope_location_id = ?2");
    statement.bind(1, family).bind(2, scope);
    if (!statement.step()) return {"<none>", 0, ""};
    return {statement.column_text(0), statement.column_int(1), statement.column_text(2)};
}

TEST(GuardFunctions, AnswerOneAndAreDeterministic) {
    Connection db = Connection::open(":memory:");
    authority::register_guard_functions(db);
    EXPECT_EQ(count(db,
                    "SELECT orvik_initial_enrollment_guard_version() + "
                    "orvik_authority_guard_version() + orvik_authority_scope_guard_version()"),
              3);
    // Only deterministic functions may feed a generated column.
    EXPECT_NO_THROW(db.exec("CREATE TABLE t(a INTEGER, b INTEGER AS (orvik_authority_guard_version()))"));
    db.exec("INSERT INTO t(a) VALUES (5)");
    EXPECT_EQ(count(db, "SELECT b FROM t"), 1);
}

TEST(PrepareConnection, NewWorkspaceGetsNoAuthorityTable) {
    auto store = Store::open_memory(test_support::kCompany);
    authority::prepare_connection(store->connection());
    EXPECT_EQ(count(store->connection(), "SELECT count(*) FROM sqlite_master WHERE name LIKE 'authority_%'"), 0);
}

TEST(PrepareConnection, OldAuthorityTableReplaysCompanyWideAndDeletedAndForeignRows) {
    Connection db = Connection::open(":memory:");
    db.exec(
        "CREATE TABLE operation_authorities (id TEXT, company_id TEXT, deleted_at TEXT, "
        "operation_family TEXT, authority TEXT, authority_epoch INTEGER, authority_incarnation TEXT);"
        "INSERT INTO operation_authorities VALUES ('a1', 'co-1', NULL, 'stock', 'hub-1', 2, 'inc-1'),"
        "('a2', 'co-1', '2026-01-01', 'expense', 'hub-2', 1, NULL),"
        "('a3', 'co-2', NULL, 'stock', 'hub-9', 4, NULL);");
    authority::prepare_connection(db);
    auto stock = floor_of(db, "stock");
    EXPECT_EQ(stock.authority, "hub-1");
    EXPECT_EQ(stock.epoch, 2);
    EXPECT_EQ(stock.incarnation, "inc-1");
    EXPECT_EQ(count(db, "SELECT count(*) FROM authority_enrollment_floors"), 3);
    EXPECT_EQ(count(db, "SELECT count(*) FROM authority_enrollment_floors WHERE scope_location_id <> ''"), 0);
    EXPECT_EQ(count(db, "SELECT authority_epoch FROM authority_enrollment_floors WHERE company_id = 'co-2'"), 4);
    EXPECT_EQ(count(db, "SELECT count(*) FROM authority_enrollment_floors WHERE operation_family = 'expense'"), 1);
}

TEST(PrepareConnection, OldFenceTableIsRebuiltOnceKeepingItsRows) {
    Connection db = Connection::open(":memory:");
    db.exec(
        "CREATE TABLE authority_freeze_fences (company_id TEXT NOT NULL, operation_family TEXT NOT "
        "NULL, authority_epoch INTEGER NOT NULL, device_id TEXT NOT NULL, incarnation TEXT NOT NULL, "
        "command_id TEXT NOT NULL, frozen_at TEXT NOT NULL, PRIMARY KEY (company_id, "
        "operation_family, authority_epoch));"
        "INSERT INTO authority_freeze_fences VALUES ('co-1', 'stock', 3, 'hub-1', 'inc-1', 'cmd-1', "
        "'2026-02-01T00:00:00.000Z');");
    authority::prepare_connection(db);
    auto read = [&] {
        auto statement = db.prepare(
            "SELECT company_id || '|' || operation_family || '|' || scope_location_id || '|' || "
            "authority_epoch || '|' || device_id || '|' || incarnation || '|' || command_id || '|' "
            "|| frozen_at FROM authority_freeze_fences");
        std::vector<std::string> rows;
        while (statement.step()) rows.push_back(statement.column_text(0));
        return rows;
    };
    const std::vector<std::string> expected = {"co-1|stock||3|hub-1|inc-1|cmd-1|2026-02-01T00:00:00.000Z"};
    EXPECT_EQ(read(), expected);
    EXPECT_TRUE(authority_has_scope(db, "authority_freeze_fences"));
    authority::prepare_connection(db);
    EXPECT_EQ(read(), expected);
    EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE name LIKE '%_unscoped'"), 0);
}

TEST(PrepareConnection, OldFloorTableGainsIncarnationAndScope) {
    Connection db = Connection::open(":memory:");
    db.exec(
        "CREATE TABLE authority_enrollment_floors (company_id TEXT NOT NULL, operation_family TEXT "
        "NOT NULL, authority TEXT NOT NULL, authority_epoch INTEGER NOT NULL, PRIMARY KEY "
        "(company_id, operation_family));"
        "INSERT INTO authority_enrollment_floors VALUES ('co-1', 'stock', 'hub-1', 2);");
    authority::prepare_connection(db);
    auto floor = floor_of(db, "stock");
    EXPECT_EQ(floor.authority, "hub-1");
    EXPECT_EQ(floor.epoch, 2);
    EXPECT_EQ(floor.incarnation, "<null>");
}

TEST(PrepareConnection, InsideAnOpenTransactionTheReplayBelongsToIt) {
    Connection db = Connection::open(":memory:");
    db.exec(
        "CREATE TABLE operation_authorities (company_id TEXT, operation_family TEXT, authority TEXT, "
        "authority_epoch INTEGER, authority_incarnation TEXT, scope_location_id TEXT);"
        "INSERT INTO operation_authorities VALUES ('co-1', 'stock', 'hub-1', 1, NULL, 'loc-A');");
    db.exec("BEGIN");
    authority::prepare_connection(db);
    EXPECT_EQ(floor_of(db, "stock", "loc-A").epoch, 1);
    db.exec("ROLLBACK");
    EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'authority_enrollment_floors'"), 0);
}

TEST(PrepareConnection, AFailingReplayRollsBackItsOwnTransaction) {
    Connection db = Connection::open(":memory:");
    db.exec(
        "CREATE TABLE operation_authorities (company_id TEXT, operation_family TEXT, authority TEXT, "
        "authority_epoch INTEGER, authority_incarnation TEXT, scope_location_id TEXT);"
        "INSERT INTO operation_authorities VALUES ('co-1', 'stock', 'hub-1', 1, NULL, NULL),"
        "('co-1', 'expense', 'hub-1', 0, NULL, NULL);");  // epoch 0 breaks the floor's check
    EXPECT_THROW(authority::prepare_connection(db), StoreError);
    EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE name = 'authority_enrollment_floors'"), 0);
    EXPECT_NO_THROW(db.exec("BEGIN; COMMIT;"));  // no transaction left open
}

class EnrollmentFloors : public ::testing::Test {
  protected:
    void SetUp() override {
        db = Connection::open(":memory:");
        for (const auto& table : orvik_store::schema::tables()) db.exec(table.create_sql());
        authority::register_guard_functions(db);
    }
    void remember(const char* hub, std::int64_t epoch, std::optional<std::string> incarnation,
                  std::optional<std::string> scope = std::nullopt) {
        authority::remember_enrollment(db, "co-1", "stock", scope, hub, epoch, incarnation);
    }
    Connection db;
};

TEST_F(EnrollmentFloors, FloorsOnlyRise) {
    remember("hub-1", 5, std::nullopt);
    struct Step {
        const char* hub;
        std::int64_t epoch;
        std::optional<std::string> incarnation;
        const char* authority_after;
        std::int64_t epoch_after;
        const char* incarnation_after;
    };
    const Step steps[] = {
        {"hub-1", 3, "inc-x", "hub-1", 5, "<null>"},      // older epoch: nothing
        {"hub-1", 5, "inc-1", "hub-1", 5, "inc-1"},       // same epoch fills a null incarnation
        {"hub-1", 5, "inc-2", "hub-1", 5, "inc-1"},       // ...but never replaces one
        {"hub-2", 5, std::nullopt, "hub-1", 5, "inc-1"},  // same epoch, other hub: nothing
        {"hub-2", 6, "inc-9", "hub-2", 6, "inc-9"},       // newer epoch replaces all three
    };
    for (const auto& step : steps) {
        remember(step.hub, step.epoch, step.incarnation);
        auto floor = floor_of(db, "stock");
        EXPECT_EQ(floor.authority, step.authority_after) << step.hub << step.epoch;
        EXPECT_EQ(floor.epoch, step.epoch_after) << step.hub << step.epoch;
        EXPECT_EQ(floor.incarnation, step.incarnation_after) << step.hub << step.epoch;
    }
}

TEST_F(EnrollmentFloors, ScopeTriggersOnlyForPerLocationFloors) {
    remember("hub-1", 1, std::nullopt);
    EXPECT_EQ(
        count(db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'authority_runtime_%'"), 63);
    EXPECT_EQ(
        count(db,
              "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'authority_scope_runtime_%'"),
        0);
    remember("hub-1", 1, std::nullopt, "loc-A");
    EXPECT_EQ(
        count(db,
              "SELECT count(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'authority_scope_runtime_%'"),
        63);
    remember("hub-1", 1, std::nullopt, "loc-B");  // a second run adds nothing
    EXPECT_EQ(count(db, "SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), 126);
}

TEST_F(EnrollmentFloors, EpochZeroIsRefusedByTheFloorCheck) {
    EXPECT_THROW(remember("hub-1", 0, std::nullopt), StoreError);
}

TEST(VersionTriggers, ConnectionWithoutGuardFunctionsCannotWriteAnEnrolledWorkspace) {
    auto path = std::filesystem::temp_directory_path() / ("orvik_authority_" + std::to_string(::getpid()) + ".db");
    std::filesystem::remove(path);
    {
        Connection db = Connection::open(path.string());
        authority::register_guard_functions(db);
        db.exec("BEGIN");
        for (const auto& table : orvik_store::schema::tables()) db.exec(table.create_sql());
        authority::remember_enrollment(db, "co-1", "stock", std::nullopt, "hub-1", 1, std::nullopt);
        db.exec("COMMIT");
        db.exec("DELETE FROM products");  // the registering connection may write
    }
    {
        Connection old_build = Connection::open(path.string());
        std::string message = refusal_of([&] { old_build.exec("INSERT INTO products (id) VALUES ('p-1')"); });
        EXPECT_NE(message.find("orvik_authority_guard_version"), std::string::npos) << message;
        authority::register_guard_functions(old_build);
        EXPECT_NO_THROW(old_build.exec("DELETE FROM products"));
    }
    std::filesystem::remove(path);
}

class GuardRow : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(test_support::kCompany);
    Connection& db() { return store->connection(); }

    void save_authority(const json& row) { store->entity("operation_authorities").save(row); }

    // Registers this installation as hub-1 with an active grant.
    void become_hub(const char* hub = "hub-1") {
        store->set_authority_identity(hub, false);
        authority::ensure_authority_tables(db());
        db().exec(
            "CREATE TABLE IF NOT EXISTS cloud_replica_identity(company_id TEXT NOT NULL, device_id "
            "TEXT NOT NULL, incarnation TEXT NOT NULL, PRIMARY KEY(company_id, device_id))");
        auto identity = db().prepare("INSERT OR REPLACE INTO cloud_replica_identity VALUES ('co-1', ?1, 'inc-1')");
        identity.bind(1, hub).execute();
        auto grant =
            db().prepare("INSERT INTO authority_installation_grants VALUES ('co-1', ?1, 'inc-1', 'active', 1)");
        grant.bind(1, hub).execute();
    }

    std::string guard(const char* table, const json& row) {
        return refusal_of([&] { authority::guard_row(*store, table, row); });
    }
};

TEST_F(GuardRow, AuthorityRowOfAnotherCompanyIsRefused) {
    json foreign = authority_row("a1", "stock", "hub-1", 1);
    foreign["company_id"] = "co-2";
    EXPECT_EQ(guard("operation_authorities", foreign), authority::kForeignAuthority);
    json not_text = authority_row("a1", "stock", "hub-1", 1);
    not_text["company_id"] = 7;
    EXPECT_EQ(guard("operation_authorities", not_text), authority::kForeignAuthority);
    json without = authority_row("a1", "stock", "hub-1", 1);
    without.erase("company_id");
    EXPECT_EQ(guard("operation_authorities", without), "");
    EXPECT_EQ(floor_of(db(), "stock").epoch, 1);  // its floor was raised
}

TEST_F(GuardRow, RefusalStopsTheRepositoryWrite) {
    json foreign = authority_row("a1", "stock", "hub-1", 1);
    foreign["company_id"] = "co-2";
    EXPECT_EQ(refusal_of([&] { save_authority(foreign); }), authority::kForeignAuthority);
    EXPECT_EQ(count(db(), "SELECT count(*) FROM operation_authorities"), 0);
}

TEST_F(GuardRow, FamilyIsEitherCompanyWideOrPerLocation) {
    save_authority(authority_row("a1", "stock", "hub-1", 1));
    json located = authority_row("a2", "stock", "hub-1", 1, "loc-A");
    EXPECT_EQ(guard("operation_authorities", located), authority::kMixedScope);
    json deleting = located;
    deleting["deleted_at"] = test_support::kStamp;
    EXPECT_EQ(guard("operation_authorities", deleting), "");
    // Rewriting the same row is no mix, and other families are independent.
    EXPECT_EQ(guard("operation_authorities", authority_row("a1", "stock", "hub-1", 2)), "");
    EXPECT_EQ(guard("operation_authorities", authority_row("a3", "expense", "hub-1", 1, "loc-A")), "");
    // Without the scope key the stored row's scope counts.
    json rewrite = authority_row("a1", "stock", "hub-1", 3);
    rewrite.erase("scope_location_id");
    EXPECT_EQ(guard("operation_authorities", rewrite), "");
    EXPECT_EQ(floor_of(db(), "stock").epoch, 3);
}

TEST_F(GuardRow, ReplicationSkipsTheMixCheckButStillGuardsTheCompany) {
    save_authority(authority_row("a1", "stock", "hub-1", 1));
    std::string mixed, foreign;
    store->with_replication([&](Store&) {
        mixed = guard("operation_authorities", authority_row("a2", "stock", "hub-1", 1, "loc-A"));
        json other = authority_row("a9", "stock", "hub-1", 1);
        other["company_id"] = "co-2";
        foreign = guard("operation_authorities", other);
        EXPECT_EQ(guard("stock_movements", {{"id", "m1"}, {"location_id", "loc-A"}}), "");
    });
    EXPECT_EQ(mixed, "");
    EXPECT_EQ(foreign, authority::kForeignAuthority);
    EXPECT_EQ(floor_of(db(), "stock", "loc-A").epoch, 1);
}

TEST_F(GuardRow, UnenrolledFamiliesAndUnguardedTablesPass) {
    EXPECT_EQ(guard("stock_movements", {{"id", "m1"}, {"location_id", "loc-A"}}), "");
    EXPECT_EQ(guard("sales_orders", {{"id", "so-1"}}), "");
    save_authority(authority_row("a1", "stock", "hub-1", 1));
    EXPECT_EQ(guard("customers", {{"id", "k1"}}), "");
    EXPECT_EQ(guard("sales_orders", {{"id", "so-1"}}), "");  // settlement is not enrolled
}

TEST_F(GuardRow, CompanyWideAuthorityTable) {
    save_authority(authority_row("a1", "stock", "hub-1", 1));
    const json movement = {{"id", "m1"}, {"location_id", "loc-A"}};
    EXPECT_EQ(guard("stock_movements", movement), "Connect this installation to its verified hub before posting.");
    store->set_authority_identity("hub-2", false);
    EXPECT_EQ(guard("stock_movements", movement), "This operation is being transferred or belongs to another hub.");
    store->set_authority_identity("hub-1", false);
    EXPECT_EQ(guard("stock_movements", movement), "Reconcile and register this installation before posting.");
    become_hub("hub-1");
    EXPECT_EQ(guard("stock_movements", movement), "");

    db().exec("UPDATE operation_authorities SET state = 'freeze_requested'");
    EXPECT_EQ(guard("stock_movements", movement), "This operation is being transferred or belongs to another hub.");
    db().exec("UPDATE operation_authorities SET state = 'active', authority_incarnation = 'inc-other'");
    EXPECT_EQ(guard("stock_movements", movement), "This authority epoch belongs to a different installation.");
    db().exec("UPDATE operation_authorities SET authority_incarnation = NULL");
    db().exec("INSERT INTO authority_freeze_fences VALUES ('co-1', 'stock', '', 1, 'hub-1', 'inc-1', 'c', 't')");
    EXPECT_EQ(guard("stock_movements", movement), "This operation family is frozen for reconciliation.");
}

TEST_F(GuardRow, TerminalPostsUnderItsHubWithoutAGrant) {
    save_authority(authority_row("a1", "stock", "hub-1", 1));
    store->set_authority_identity("hub-1", true);
    EXPECT_EQ(guard("stock_movements", {{"id", "m1"}}), "");
}

TEST_F(GuardRow, DeletedAuthorityOfAnEnrolledFamilyMustBeRestored) {
    save_authority(authority_row("a1", "stock", "hub-1", 1));
    json deleted = authority_row("a1", "stock", "hub-1", 1);
    deleted["deleted_at"] = test_support::kStamp;
    deleted["version"] = 2;
    save_authority(deleted);
    become_hub();
    EXPECT_EQ(guard("stock_movements", {{"id", "m1"}}),
              "Restore the current operation authority before posting in this enrolled workspace.");
}

TEST_F(GuardRow, ProductWritesNeedStockOnlyWhenStockMoves) {
    store->entity("products").save(test_support::product("p-1"));
    db().exec("UPDATE products SET on_hand = 5 WHERE id = 'p-1'");
    save_authority(authority_row("a1", "stock", "hub-1", 1));
    store->set_authority_identity("hub-2", false);
    const std::string refused = "This operation is being transferred or belongs to another hub.";
    EXPECT_EQ(guard("products", {{"id", "p-1"}, {"name", "Renamed"}}), "");
    EXPECT_EQ(guard("products", {{"id", "p-1"}, {"on_hand", 5}}), "");
    EXPECT_EQ(guard("products", {{"id", "p-1"}, {"on_hand", 6}}), refused);
    EXPECT_EQ(guard("products", {{"id", "p-1"}, {"deleted_at", test_support::kStamp}}), refused);
    EXPECT_EQ(guard("products", {{"id", "p-1"}, {"deleted_at", ""}}), "");
    EXPECT_EQ(guard("products", {{"id", "p-new"}, {"on_hand", 0}}), "");
    EXPECT_EQ(guard("products", {{"id", "p-new"}, {"on_hand", 3}}), refused);
}

TEST_F(GuardRow, PerLocationAuthorityTable) {
    save_authority(authority_row("a1", "stock", "hub-1", 1, "loc-A"));
    save_authority(authority_row("a2", "stock", "hub-2", 1, "loc-B"));
    become_hub("hub-1");
    struct Case {
        json row;
        const char* refusal;
    };
    const Case cases[] = {
        {{{"id", "m1"}, {"location_id", "loc-A"}}, ""},
        {{{"id", "m2"}, {"location_id", "loc-B"}},
         "This location belongs to another hub. Post it on the hub that holds the location."},
        {{{"id", "m3"}, {"location_id", "loc-C"}},
         "This location is not assigned to a hub yet. Assign it on the web before posting there."},
        {{{"id", "m4"}, {"location_id", "loc-B"}, {"kind", "transfer"}},
         "This transfer goes to or from another hub's location. Record a stock-out at the source "
         "and a stock-in at the destination instead."},
        {{{"id", "m5"}},
         "This covers every location, and another hub holds some of them. Post it on a hub that "
         "holds every location."},
    };
    for (const auto& c : cases) EXPECT_EQ(guard("stock_movements", c.row), c.refusal) << c.row.dump();
}

TEST_F(GuardRow, UnplacedInvoiceNeedsAnyHeldLocation) {
    save_authority(authority_row("a1", "settlement", "hub-1", 1, "loc-A"));
    save_authority(authority_row("a2", "settlement", "hub-2", 1, "loc-B"));
    become_hub("hub-1");
    EXPECT_EQ(guard("invoices", {{"id", "i1"}}), "");
    store->set_authority_identity("hub-3", false);
    EXPECT_EQ(guard("invoices", {{"id", "i1"}}), "This hub holds no location for this operation.");
}

}  // namespace
