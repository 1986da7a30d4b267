#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "support/bridge_test_support.hpp"
#include "orvik_bridge/api/workspace/intent_rows.hpp"
#include "orvik_bridge/api/restores/restores.hpp"
#include "orvik_bridge/api/workspace/row_writes.hpp"
#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/outbox/pending_mutations.hpp"
#include "orvik_store/store/store.hpp"
#include "orvik_store/authority/terminal_facts.hpp"
#include "orvik_sync/upload_queue/workspace_pending_mutation_store.hpp"
#include "support/row_test_support.hpp"

namespace {

namespace ws = orvik_bridge::api::workspace;
namespace restores = orvik_bridge::api::restores;
using bridge_test::failure_of;
using bridge_test::kCompany;
using nlohmann::json;
using orvik_store::store::Store;

json restore_item(const std::string& source, const json& row) { return json{{"source", source}, {"row", row}}; }

std::string list_text(std::initializer_list<json> items) { return json(items).dump(); }

class RestoresTest : public ::testing::Test {
  protected:
    void SetUp() override { handle = ws::open_memory_workspace_store(kCompany); }
    void TearDown() override { ws::close_workspace_store(handle); }

    std::optional<json> stored(const std::string& table, const std::string& id) {
        auto text = ws::read_by_id(handle, table, id);
        return text ? std::optional<json>(json::parse(*text)) : std::nullopt;
    }
    long long audit_entries() { return bridge_test::count_rows(handle, "SELECT COUNT(*) FROM audit_logs"); }
    void name_actor() { ws::set_activity_context(handle, "u-1", "Ana", std::nullopt, std::nullopt, std::nullopt); }

    ws::Handle handle = 0;
};

// --- restore_rows ------------------------------------------------------------

TEST_F(RestoresTest, EmptyListWritesNothing) {
    restores::restore_rows(handle, "customers", "[]", ws::kBusinessData);
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
}

TEST_F(RestoresTest, MalformedItemsRollBackTheWholeList) {
    bridge_test::retire(handle, "customers", "c-old");
    const json good = restore_item("c-old", bridge_test::customer_row("c-new", "Back"));
    struct Case {
        std::string list;
        const char* expected;
    };
    const Case cases[] = {
        {list_text({good, json{{"source", 7}, {"row", bridge_test::customer_row("c-2", "X")}}}),
         restores::kRestoreNeedsSource},
        {list_text({good, json{{"row", bridge_test::customer_row("c-2", "X")}}}), restores::kRestoreNeedsSource},
        {list_text({good, json{{"source", "c-old"}}}), restores::kRestoreNeedsRow},
        {list_text({good, json{{"source", "c-old"}, {"row", "c-2"}}}), restores::kRestoreNeedsRow},
        {list_text({good, 3}), ws::kRowNotObject},
        {"{}", ws::kRowsNotArray},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of([&] { restores::restore_rows(handle, "customers", c.list, ws::kBusinessData); }),
                  c.expected)
            << c.list;
        EXPECT_FALSE(stored("customers", "c-new")) << c.list;
        EXPECT_TRUE(bridge_test::queued_items(handle).empty()) << c.list;
    }
}

TEST_F(RestoresTest, RestoredCustomerLivesUnderItsFreshIdWithOneRestoreItem) {
    bridge_test::retire(handle, "customers", "c-old");
    restores::restore_rows(handle, "customers",
                           list_text({restore_item("c-old", bridge_test::customer_row("c-new", "Back"))}),
                           ws::kBusinessData);

    ASSERT_TRUE(stored("customers", "c-new"));
    EXPECT_EQ((*stored("customers", "c-new"))["name"], "Back");
    auto items = bridge_test::queued_items(handle);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, "restore:co-1:customers:c-new");
    EXPECT_EQ(items[0].operation, "restore");
    EXPECT_EQ(items[0].record_id, "c-new");
    EXPECT_EQ(items[0].payload["__restore_from_record_id"], "c-old");
    // Causal fields are off: no field operations ride along.
    EXPECT_FALSE(items[0].payload.contains("__field_operations"));
    // The source stays retired.
    EXPECT_EQ(json::parse(ws::retired_records(handle)), json::parse(R"({"customers":["c-old"]})"));
}

TEST_F(RestoresTest, RestoreRefusalsLeaveTheStoreUnchanged) {
    bridge_test::retire(handle, "customers", "c-old");
    ws::save_row(handle, "customers", bridge_test::customer_row("c-taken", "Taken").dump(), ws::kLocalCredential);
    json foreign = bridge_test::customer_row("c-foreign", "Other");
    foreign["company_id"] = "co-2";
    json no_id = bridge_test::customer_row("x", "No id");
    no_id.erase("id");
    struct Case {
        std::string table;
        json item;
        std::string expected;
    };
    const Case cases[] = {
        {"customers", restore_item("c-live", bridge_test::customer_row("c-new", "A")),
         orvik_sync::upload_queue::kRestoreNeedsRetiredSource},
        {"customers", restore_item("c-old", bridge_test::customer_row("c-old", "A")),
         orvik_sync::upload_queue::kRestoreNeedsRetiredSource},
        {"customers", restore_item("c-old", bridge_test::customer_row("c-taken", "A")),
         orvik_sync::upload_queue::kRestoreTargetUsed},
        {"customers", restore_item("c-old", foreign), orvik_sync::upload_queue::kRestoreOtherCompany},
        {"customers", restore_item("c-old", no_id), ws::kRecordIdMissing},
        {"product_categories", restore_item("c-old", bridge_test::stamped_row("pc-1", {{"name", "A"}})),
         orvik_sync::upload_queue::kRestoreTableRefused},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failure_of([&] { restores::restore_rows(handle, c.table, list_text({c.item}), ws::kBusinessData); }),
                  c.expected)
            << c.item.dump();
    }
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
    EXPECT_FALSE(stored("customers", "c-new"));
    EXPECT_FALSE(stored("customers", "c-foreign"));
}

TEST_F(RestoresTest, SecondRestoreOfTheSameTargetIsRefused) {
    bridge_test::retire(handle, "customers", "c-old");
    const std::string list = list_text({restore_item("c-old", bridge_test::customer_row("c-new", "Back"))});
    restores::restore_rows(handle, "customers", list, ws::kBusinessData);
    EXPECT_EQ(failure_of([&] { restores::restore_rows(handle, "customers", list, ws::kBusinessData); }),
              orvik_sync::upload_queue::kRestoreTargetUsed);
    EXPECT_EQ(bridge_test::queued_items(handle).size(), 1u);
}

TEST_F(RestoresTest, LocalCredentialAccessIsAPlainSaveThatIgnoresTheSource) {
    restores::restore_rows(handle, "customers",
                           list_text({restore_item("not-retired", bridge_test::customer_row("c-1", "Plain"))}),
                           ws::kLocalCredential);
    ASSERT_TRUE(stored("customers", "c-1"));
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
}

TEST_F(RestoresTest, BusinessRestoreAnswersTheWriteRefusal) {
    bridge_test::retire(handle, "customers", "c-old");
    const std::string list = list_text({restore_item("c-old", bridge_test::customer_row("c-new", "Back"))});

    bridge_test::set_write_refusal(handle, orvik_bridge::error::kWorkspaceClosed);
    EXPECT_EQ(failure_of([&] { restores::restore_rows(handle, "customers", list, ws::kBusinessData); }),
              orvik_bridge::error::kWorkspaceClosed);
    // Audit records are not business data: the closed cell does not stop them.
    restores::restore_rows(handle, "customers", list, ws::kAppAudit);
    EXPECT_TRUE(stored("customers", "c-new"));
}

TEST_F(RestoresTest, LanSeatRefusalComesBeforeTheRestore) {
    ws::set_write_wiring(handle, true);
    // "locations" is managed by the hub: the seat's refusal answers before the
    // outbox store could say the table cannot be restored.
    const std::string list = list_text({restore_item("l-old", bridge_test::stamped_row("l-new", {{"name", "A"}}))});
    EXPECT_EQ(failure_of([&] { restores::restore_rows(handle, "locations", list, ws::kBusinessData); }),
              "LAN_HUB_MANAGED: locations is managed on the main device.");
    EXPECT_EQ(failure_of([&] { restores::restore_rows(handle, "locations", list, ws::kAppAudit); }),
              orvik_sync::upload_queue::kRestoreTableRefused);
}

TEST_F(RestoresTest, BusinessRestoreIsNotedInTheAuditLogOnlyWithAnActor) {
    bridge_test::retire(handle, "customers", "c-old");
    bridge_test::retire(handle, "customers", "c-old-2");
    restores::restore_rows(handle, "customers",
                           list_text({restore_item("c-old", bridge_test::customer_row("c-a", "A"))}),
                           ws::kBusinessData);
    EXPECT_EQ(audit_entries(), 0);

    name_actor();
    restores::restore_rows(handle, "customers",
                           list_text({restore_item("c-old-2", bridge_test::customer_row("c-b", "B"))}),
                           ws::kBusinessData);
    EXPECT_EQ(bridge_test::count_rows(handle, "SELECT COUNT(*) FROM audit_logs WHERE entity_id = 'c-b'"), 1);
}

TEST_F(RestoresTest, CausalProductRestoreCarriesItsBaselines) {
    bridge_test::set_causal(handle, true, false);
    bridge_test::retire(handle, "products", "p-old");
    restores::restore_rows(handle, "products",
                           list_text({restore_item("p-old", bridge_test::product_row("p-new", "Lamp", 12.5))}),
                           ws::kAppAudit);
    auto items = bridge_test::queued_items(handle);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].operation, "restore");
    EXPECT_EQ(items[0].payload["__field_operations"], json::parse(R"({"operations":[],"version":1})"));
    EXPECT_EQ(items[0].payload["unit_price"], 12.5);
    // Adoption off: only the name and the price start a history, under the restore's id.
    EXPECT_EQ(
        bridge_test::causal_node_count(handle, "record_id = 'p-new' AND command_id = 'restore:co-1:products:p-new'"),
        2);
}

// --- stock movements ------------------------------------------------------------

TEST_F(RestoresTest, MovementRestoreKeepsTheMovementAsGivenAndQueuesOneRestore) {
    bridge_test::retire(handle, "stock_movements", "m-old");
    restores::restore_rows(handle, "stock_movements",
                           list_text({restore_item("m-old", bridge_test::adjustment_row("m-new", -3))}),
                           ws::kBusinessData);

    auto movement = stored("stock_movements", "m-new");
    ASSERT_TRUE(movement);
    // No reason, yet written: the adjustment checks stay off for a restore.
    EXPECT_EQ((*movement)["reason_code"], "");
    auto items = bridge_test::queued_items(handle);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].record_id, "m-new");
    EXPECT_EQ(items[0].operation, "restore");
    EXPECT_EQ(items[0].payload["__restore_from_record_id"], "m-old");
}

TEST_F(RestoresTest, MovementRestoreNeedsARetiredSourceAndAFreshId) {
    bridge_test::retire(handle, "stock_movements", "m-old");
    ws::save_row(handle, "stock_movements", bridge_test::adjustment_row("m-used", 1).dump(), ws::kLocalCredential);
    const std::pair<std::string, std::string> cases[] = {
        {"m-old", "m-old"},   // the row carries the source's id
        {"m-live", "m-new"},  // the source is not retired
        {"m-old", "m-used"},  // the fresh id is taken
    };
    for (const auto& [source, id] : cases) {
        EXPECT_EQ(failure_of([&, source = source, id = id] {
                      restores::restore_rows(handle, "stock_movements",
                                             list_text({restore_item(source, bridge_test::adjustment_row(id, 2))}),
                                             ws::kBusinessData);
                  }),
                  orvik_sync::upload_queue::kRestoreNeedsRetiredSource)
            << source << " -> " << id;
    }
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
}

// --- purge_local_rows ------------------------------------------------------------

class ChangeLog {
  public:
    explicit ChangeLog(ws::Handle handle)
        : receiver_(
              orvik_bridge::registry::with_store(handle, [](Store& store) { return store.changes().subscribe(); })) {}
    // Every announcement received so far, each as its table list.
    std::vector<std::vector<std::string>> drain() {
        std::vector<std::vector<std::string>> seen;
        for (;;) {
            auto received = receiver_.try_receive();
            if (received.status != orvik_store::store::Receiver::Status::Message) return seen;
            seen.emplace_back(received.tables.begin(), received.tables.end());
        }
    }

  private:
    orvik_store::store::Receiver receiver_;
};

TEST(PurgeLocalRows, RefusesBusinessTablesWithoutAJob) {
    // Handle 0 is never open: a posted job would answer "not open".
    EXPECT_EQ(failure_of([] {
                  restores::purge_local_rows(0, "products", {"p-1"}, restores::PurgeReason::ReplacedByAdoptedIdentity);
              }),
              "products may not be purged; a hard delete for this reason covers only app_users and "
              "local_credentials. Business records are deleted with delete_row, which tombstones");
    EXPECT_EQ(failure_of([] { restores::purge_local_rows(0, "app_users", {}, static_cast<restores::PurgeReason>(1)); }),
              restores::kUnknownPurgeReason);
    EXPECT_EQ(failure_of([] {
                  restores::purge_local_rows(0, "app_users", {}, restores::PurgeReason::ReplacedByAdoptedIdentity);
              }),
              orvik_bridge::error::not_open_message(0));
}

TEST_F(RestoresTest, PurgeOfNothingCountsNothingAndAnnouncesNothing) {
    ChangeLog changes(handle);
    auto outcome =
        restores::purge_local_rows(handle, "app_users", {}, restores::PurgeReason::ReplacedByAdoptedIdentity);
    EXPECT_EQ(outcome.rows_deleted, 0);
    EXPECT_EQ(outcome.mutations_forgotten, 0);
    EXPECT_TRUE(changes.drain().empty());
}

TEST_F(RestoresTest, PurgeHardDeletesRowsAndForgetsTheirItems) {
    for (const char* id : {"u-1", "u-2", "u-3"}) {
        ws::save_row(
            handle, "app_users",
            bridge_test::stamped_row(id, {{"name", id}, {"email", std::string(id) + "@x"}, {"role", "staff"}}).dump(),
            ws::kLocalCredential);
    }
    orvik_bridge::registry::with_store(handle, [](Store& store) {
        const std::string payload = "{}";
        for (const char* id : {"u-1", "u-2"})
            orvik_store::outbox::store_item(store.connection(), std::string("q-") + id, kCompany, "app_users", "update",
                                            id, &payload, "2026-01-01T00:00:00Z");
        orvik_store::outbox::store_item(store.connection(), "q-other", kCompany, "customers", "update", "u-1", &payload,
                                        "2026-01-01T00:00:00Z");
    });

    ChangeLog changes(handle);
    auto outcome = restores::purge_local_rows(handle, "app_users", {"u-1", "u-2", "u-missing"},
                                              restores::PurgeReason::ReplacedByAdoptedIdentity);
    EXPECT_EQ(outcome.rows_deleted, 2);
    EXPECT_EQ(outcome.mutations_forgotten, 2);
    EXPECT_FALSE(stored("app_users", "u-1"));
    EXPECT_TRUE(stored("app_users", "u-3"));
    auto items = bridge_test::queued_items(handle);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].id, "q-other");

    auto seen = changes.drain();
    int pending_announced = 0;
    for (const auto& tables : seen)
        pending_announced += static_cast<int>(std::count(tables.begin(), tables.end(), "pending_mutations"));
    EXPECT_EQ(pending_announced, 1);

    // A purge that forgets no item does not announce the outbox.
    restores::purge_local_rows(handle, "app_users", {"u-3"}, restores::PurgeReason::ReplacedByAdoptedIdentity);
    for (const auto& tables : changes.drain())
        EXPECT_EQ(std::count(tables.begin(), tables.end(), "pending_mutations"), 0);
}

TEST_F(RestoresTest, PurgeLeavesOtherCompaniesAndTablesAlone) {
    json foreign = bridge_test::stamped_row("u-9", {{"name", "Far"}, {"email", "far@x"}, {"role", "staff"}});
    foreign["company_id"] = "other-company";
    ws::save_row(handle, "app_users", foreign.dump(), ws::kLocalCredential);
    orvik_bridge::registry::with_store(handle, [](Store& store) {
        const std::string payload = "{}";
        orvik_store::outbox::store_item(store.connection(), "q-foreign", "other-company", "app_users", "update", "u-9",
                                        &payload, "2026-01-01T00:00:00Z");
        orvik_store::outbox::store_item(store.connection(), "q-credential", kCompany, "local_credentials", "update",
                                        "u-9", &payload, "2026-01-01T00:00:00Z");
    });
    auto outcome =
        restores::purge_local_rows(handle, "app_users", {"u-9"}, restores::PurgeReason::ReplacedByAdoptedIdentity);
    EXPECT_EQ(outcome.rows_deleted, 0);
    EXPECT_EQ(outcome.mutations_forgotten, 0);
    EXPECT_TRUE(stored("app_users", "u-9"));
    EXPECT_EQ(bridge_test::count_rows(handle, "SELECT COUNT(*) FROM pending_mutations"), 2);
}

// --- apply_replicated_rows ---------------------------------------------------------

TEST_F(RestoresTest, ReplicatedRowsOnALanSeatSkipRefusalsOutboxAndAudit) {
    ws::set_write_wiring(handle, true);
    name_actor();
    restores::apply_replicated_rows(handle, "suppliers", list_text({bridge_test::supplier_row("s-1", "Hub supplier")}));
    ASSERT_TRUE(stored("suppliers", "s-1"));
    EXPECT_TRUE(bridge_test::queued_items(handle).empty());
    EXPECT_EQ(audit_entries(), 0);
}

TEST_F(RestoresTest, ReplicatedCausalRowWithoutIdRollsBackTheBatch) {
    json no_id = bridge_test::supplier_row("s-2", "No id");
    no_id.erase("id");
    EXPECT_EQ(failure_of([&] {
                  restores::apply_replicated_rows(handle, "suppliers",
                                                  list_text({bridge_test::supplier_row("s-1", "First"), no_id}));
              }),
              restores::kReplicatedIdMissing);
    EXPECT_FALSE(stored("suppliers", "s-1"));
    // The replication depth came back down after the failure.
    EXPECT_EQ(orvik_bridge::registry::with_store(handle, [](Store& store) { return store.replicating(); }), 0u);
}

TEST_F(RestoresTest, ReplicatedMovementSkipsTheAdjustmentChecks) {
    restores::apply_replicated_rows(handle, "stock_movements", list_text({bridge_test::adjustment_row("m-1", -2)}));
    auto movement = stored("stock_movements", "m-1");
    ASSERT_TRUE(movement);
    // Business data would have been refused for its missing reason, and filled in.
    EXPECT_TRUE((*movement)["quantity_before"].is_null());
    EXPECT_NE(failure_of([&] {
                  ws::save_row(handle, "stock_movements", bridge_test::adjustment_row("m-2", -2).dump(),
                               ws::kBusinessData);
              }),
              "(answered)");
}

TEST_F(RestoresTest, ReplicatedRowCannotOverwriteACausalWinner) {
    restores::apply_replicated_rows(handle, "products", list_text({bridge_test::product_row("p-1", "Lamp", 10)}));
    bridge_test::record_causal_value(handle, "products", "p-1", "name", "Desk lamp");
    restores::apply_replicated_rows(handle, "products", list_text({bridge_test::product_row("p-1", "Old lamp", 11)}));
    auto product = stored("products", "p-1");
    ASSERT_TRUE(product);
    EXPECT_EQ((*product)["name"], "Desk lamp");
    EXPECT_EQ((*product)["unit_price"], 11.0);
}

TEST_F(RestoresTest, ReplicatedTerminalFactsGoThroughTheirChecks) {
    json terminal = {
        {"id", "t-1"},      {"company_id", kCompany}, {"registration_id", "r-1"}, {"authorityHubId", "hub-1"},
        {"name", "Till 1"}, {"kind", "peer"}};
    restores::apply_replicated_rows(handle, "workspace_terminals", list_text({terminal}));
    auto records = orvik_bridge::registry::with_store(
        handle, [](Store& store) { return orvik_store::authority::all_terminal_facts(store, "workspace_terminals"); });
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0]["registrationId"], "r-1");
    EXPECT_EQ(records[0]["companyId"], kCompany);

    terminal["name"] = "   ";
    terminal["id"] = "t-2";
    EXPECT_EQ(
        failure_of([&] { restores::apply_replicated_rows(handle, "workspace_terminals", list_text({terminal})); }),
        "TERMINAL_REGISTRATION_INVALID");
}

}  // namespace
