#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/cloud_commands/restore_preparation.hpp"
#include "orvik_store/column_refresh/column_refresh.hpp"
#include "orvik_store/outbox/sync_retirements.hpp"
#include "orvik_store/policy_proposals/policy_proposals.hpp"
#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "restore_rows.hpp"
#include "workspace_fixture.hpp"

namespace {

using nlohmann::json;
using namespace orvik_store::backup;
using namespace orvik_store::backup_test;
using orvik_store::store::Store;
using orvik_store::store::StoreError;

std::string restore_refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "no refusal";
}

void restore_sql(Store& store, const std::string& sql) { store.connection().exec(sql); }

json product_row(const std::string& id) {
    return {{"id", id}, {"sku", "sku-" + id}, {"name", "Name " + id}, {"companyId", kDumpCompany}};
}

class WorkspaceRestoreTest : public ::testing::Test {
  protected:
    std::unique_ptr<Store> store = Store::open_memory(kDumpCompany);
    WorkspaceBackup backup{*store};

    json settings_row() {
        const auto rows = backup.all_rows(schema_table("company_settings"));
        return rows.empty() ? json() : rows.front();
    }
    std::size_t count(const char* table) {
        return static_cast<std::size_t>(store->connection().query_int(std::string("SELECT COUNT(*) FROM ") + table));
    }
};

TEST_F(WorkspaceRestoreTest, EveryRefusalLeavesEveryTableAsItWas) {
    const json dump = {{"products", json::array({product_row("p-new")})},
                       {"nativePolicyProposals", json::array({archived_proposal(kDumpCompany)})}};
    const struct {
        const char* name;
        std::function<void(Store&)> prepare;
        std::function<void(json&)> change;
        const char* refusal;
    } cases[] = {
        {"unacknowledged command",
         [](Store& s) {
             orvik_store::cloud_commands::create_inbox_table(s.connection());
             restore_sql(s,
                         "INSERT INTO cloud_command_inbox(company_id,id,hub_sequence,command_json,local_state) "
                         "VALUES('co-dump','cmd-1',1,'{}','custody_pending')");
         },
         [](json&) {}, "Reconcile this workspace's cloud commands before restoring a backup."},
        {"proposals object", [](Store&) {}, [](json& d) { d["nativePolicyProposals"] = json::object(); },
         "Invalid archived policy proposals."},
        {"proposals null", [](Store&) {}, [](json& d) { d["nativePolicyProposals"] = nullptr; },
         "Invalid archived policy proposals."},
        {"proposal of another company", [](Store&) {},
         [](json& d) { d["nativePolicyProposals"][0]["companyId"] = "co-other"; },
         "Archived policy proposals belong to another company."},
        {"proposal body not JSON", [](Store&) {}, [](json& d) { d["nativePolicyProposals"][0]["bodyJson"] = "{oops"; },
         "Invalid archived policy proposal."},
        {"proposal time not whole", [](Store&) {}, [](json& d) { d["nativePolicyProposals"][0]["createdAt"] = 1.5; },
         "Invalid proposal timestamp."},
        // The first proposal is queued before the second is refused.
        {"second proposal for another server", [](Store&) {},
         [](json& d) {
             json second = archived_proposal(kDumpCompany, proposal_body("1b6f4a52-3c1e-4d7a-9a4f-2b8e1c7d9e10"));
             second["origin"] = "https://cloud.example/other";
             d["nativePolicyProposals"].push_back(second);
         },
         "Invalid policy proposal scope."},
        {"live authority at a granted installation",
         [](Store& s) {
             restore_sql(s,
                         "INSERT INTO operation_authorities(id,company_id,created_at,updated_at,version,"
                         "operation_family,authority,authority_epoch,state) VALUES('oa-1','co-dump','t','t',1,"
                         "'stock','hub-1',2,'active');"
                         "CREATE TABLE IF NOT EXISTS authority_installation_grants(company_id TEXT NOT NULL,"
                         "device_id TEXT NOT NULL,incarnation TEXT NOT NULL,state TEXT NOT NULL,generation INTEGER "
                         "NOT NULL,PRIMARY KEY(company_id,device_id,incarnation));"
                         "INSERT INTO authority_installation_grants VALUES('co-dump','hub-1','inc-1','active',1)");
         },
         [](json&) {}, "Freeze and reconcile this hub's operation authority before restoring."},
        // Fails inside the replacement, after the replica state was cleared
        // and the proposals queued.
        {"terminal group of another sale",
         [](Store& s) {
             restore_sql(s,
                         "CREATE TABLE IF NOT EXISTS cloud_replica_identity(company_id TEXT NOT NULL,device_id TEXT "
                         "NOT NULL,incarnation TEXT NOT NULL,PRIMARY KEY(company_id,device_id));"
                         "INSERT INTO cloud_replica_identity VALUES('co-dump','dev-1','inc-1')");
         },
         [](json& d) {
             const json dependency = {{"version", 1},
                                      {"id", "g"},
                                      {"salesOrderId", "so"},
                                      {"createdAt", "t"},
                                      {"terminalOrigin", {{"version", 1}, {"terminalId", "t1"}}}};
             d["terminalGroupOriginals"] = json::array({{{"id", "g"},
                                                         {"table", "sales_orders"},
                                                         {"operation", "insert"},
                                                         {"recordId", "another-sale"},
                                                         {"createdAt", "t"},
                                                         {"payload", {{"__terminal_sale_dependency", dependency}}}}});
         },
         "TERMINAL_GROUP_PARENT_MISMATCH"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto workspace = Store::open_memory(kDumpCompany);
        fill_every_table(*workspace);
        c.prepare(*workspace);
        json changed = dump;
        c.change(changed);
        const auto before = every_table_text(*workspace);
        EXPECT_EQ(restore_refusal([&] { WorkspaceBackup(*workspace).restore(archive_of(changed)); }), c.refusal);
        EXPECT_EQ(every_table_text(*workspace), before);
        EXPECT_EQ(workspace->replicating(), 0u);
        EXPECT_EQ(workspace->depth(), 0u);
    }
}

TEST_F(WorkspaceRestoreTest, UnreadableArchivesGiveTheReadersSentenceAndChangeNothing) {
    fill_every_table(*store);
    ExportRequest request;
    request.created_at = kDumpStamp;
    const Bytes good = backup.export_backup(request);
    const auto before = every_table_text(*store);
    const Bytes cases[] = {"", "not a zip at all", good.substr(0, good.size() / 2), good.substr(0, 40)};
    for (const Bytes& bytes : cases) {
        std::string reader_text;
        try {
            read_oqz_backup(bytes);
        } catch (const OqzError& error) {
            reader_text = error.what();
        }
        ASSERT_FALSE(reader_text.empty()) << bytes.size();
        try {
            backup.restore_bytes(bytes);
            ADD_FAILURE() << "restored " << bytes.size() << " bytes";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.kind(), StoreError::Kind::Backup);
            EXPECT_EQ(std::string(error.what()), reader_text);
        }
        EXPECT_EQ(every_table_text(*store), before);
    }
}

TEST_F(WorkspaceRestoreTest, TheReportCountsWhatTheArchiveCarries) {
    json order = {{"id", "so-1"}, {"lines", json::array({json{{"id", "l-1"}}, json{{"id", "l-2"}}})}};
    const json dump = {{"users", json::array({json{{"id", "u1"}}, json{{"id", "u2"}}, json{{"id", "u3"}}, 7})},
                       {"products", json::array({product_row("p-1"), product_row("p-2")})},
                       {"salesOrders", json::array({order})},
                       {"customers", json::array()},
                       {"paymentTerms", json::array({5})}};
    const OqzRestoreReport report = backup.restore(archive_of(dump));
    EXPECT_EQ(report.restored_collections, (std::map<std::string, std::uint64_t>{{"products", 2}, {"salesOrders", 1}}));
    EXPECT_EQ(report.carried_collections, (std::map<std::string, std::uint64_t>{{"users", 3}}));
    EXPECT_EQ(report.total_rows, 5u);
    EXPECT_EQ(count("sales_order_lines"), 2u);
}

TEST_F(WorkspaceRestoreTest, ARetiredRowIsSkippedWithoutErrorAndStillCounted) {
    orvik_store::outbox::record_retirement(*store, "products", "p-gone");
    const OqzRestoreReport report =
        backup.restore(archive_of({{"products", json::array({product_row("p-kept"), product_row("p-gone")})}}));
    EXPECT_EQ(report.total_rows, 2u);
    EXPECT_EQ(count("products"), 1u);
    EXPECT_EQ(store->connection().query_int("SELECT COUNT(*) FROM products WHERE id='p-kept'"), 1);
}

TEST_F(WorkspaceRestoreTest, AMissingCollectionEmptiesItsTableAndANonListKeepsIt) {
    store->entity("products").upsert(filled_row(schema_table("products"), "p-old"));
    store->entity("customers").upsert(filled_row(schema_table("customers"), "c-old"));
    backup.restore(archive_of({{"customers", nullptr}}));
    EXPECT_EQ(count("products"), 0u);
    EXPECT_EQ(count("customers"), 1u);
}

TEST_F(WorkspaceRestoreTest, TheSettingsRowKeepsThisInstallationsIdentityAndCloudConnection) {
    json current = filled_row(schema_table("company_settings"), "s-local");
    current["key"] = "k-local";
    current["created_at"] = "2020-01-01T00:00:00Z";
    current["version"] = 4;
    current["company_name"] = "Old Co";
    current["currency"] = "EUR";
    current["date_format"] = "dmy";
    current["payload"] = R"({"storage":{"bucket":"b"},"sync":{"mode":"live"},"theme":"dark"})";
    store->entity("company_settings").upsert(current);
    const json archived = {{"id", "s-arch"},
                           {"key", "k-arch"},
                           {"createdAt", "2019-01-01T00:00:00Z"},
                           {"version", 9},
                           {"companyName", "New Co"},
                           {"currency", "USD"},
                           {"payload", R"({"endpoints":{"api":"x"},"printing":{"copies":2},"sync":{"token":"t"}})"},
                           {"receipt", {{"footer", "hi"}}},
                           {"printing", {{"copies", 3}}}};
    backup.restore(archive_of({{"settings", archived}}));
    const json row = settings_row();
    EXPECT_EQ(row.at("id"), "s-local");
    EXPECT_EQ(row.at("key"), "k-local");
    EXPECT_EQ(row.at("created_at"), "2020-01-01T00:00:00Z");
    EXPECT_EQ(row.at("version"), 5);
    EXPECT_EQ(row.at("company_name"), "New Co");
    EXPECT_EQ(row.at("currency"), "USD");
    EXPECT_EQ(row.at("date_format"), "dmy");
    EXPECT_EQ(row.at("company_id"), kDumpCompany);
    EXPECT_EQ(orvik_common::json::parse(row.at("payload").get<std::string>()), json({{"printing", {{"copies", 3}}},
                                                                                     {"receipt", {{"footer", "hi"}}},
                                                                                     {"storage", {{"bucket", "b"}}},
                                                                                     {"sync", {{"mode", "live"}}}}));
}

TEST_F(WorkspaceRestoreTest, WithoutACurrentRowTheSettingsRowTakesTheFixedValues) {
    backup.restore(archive_of({{"settings", json::array({json{{"payload", R"({"sync":{"token":"t"}})"}}})}},
                              "2026-05-05T05:05:05Z"));
    const json row = settings_row();
    EXPECT_EQ(row.at("id"), "desktop");
    EXPECT_EQ(row.at("key"), "desktop");
    EXPECT_EQ(row.at("created_at"), "2026-05-05T05:05:05Z");
    EXPECT_EQ(row.at("version"), 1);
    EXPECT_EQ(row.at("company_name"), "");
    EXPECT_EQ(row.at("currency"), "TZS");
    EXPECT_EQ(row.at("date_format"), "iso");
    // The archive's sync section never arrives, and a workspace without one stays without.
    EXPECT_EQ(row.at("payload"), "{}");

    const json before = settings_row();
    backup.restore(archive_of({{"products", json::array()}}));
    EXPECT_EQ(settings_row(), before);
}

TEST_F(WorkspaceRestoreTest, OlderArchivesQueueTheirTablesForAColumnRefresh) {
    const struct {
        json dump;
        std::vector<std::string> queued;
    } cases[] = {
        {{{"customers", json::array({json{{"id", "c1"}, {"paymentTermsDays", 3}}, json{{"id", "c2"}}})}},
         {"customers"}},
        {{{"customers",
           json::array({json{{"id", "c1"}, {"paymentTermsDays", 3}}, json{{"id", "c2"}, {"payment_terms_days", 0}}})}},
         {}},
        {{{"suppliers", json::array({json{{"id", "s1"}}})}, {"stockMovements", json::array({json{{"id", "m1"}}})}},
         {"stock_movements", "suppliers"}},
        {{{"stockMovements", json::array({json{{"id", "m1"}, {"reason_code", "x"}}, 4})}}, {}},
    };
    for (const auto& c : cases) {
        auto workspace = Store::open_memory(kDumpCompany);
        WorkspaceBackup(*workspace).restore(archive_of(c.dump));
        EXPECT_EQ(orvik_store::column_refresh::pending(workspace->connection()), c.queued) << c.dump.dump();
    }
}

TEST_F(WorkspaceRestoreTest, ARestoreClearsThisInstallationsReplicaStateAndGrants) {
    restore_sql(*store,
                "CREATE TABLE cloud_replica_identity(company_id TEXT, device_id TEXT, incarnation TEXT);"
                "INSERT INTO cloud_replica_identity VALUES('co-dump','d','i'),('co-other','d','i');"
                "CREATE TABLE terminal_incarnations(company_id TEXT, x TEXT);"
                "INSERT INTO terminal_incarnations VALUES('co-dump','a'),('co-dump','b');"
                "INSERT INTO operation_authorities(id,company_id,created_at,updated_at,version,operation_family,"
                "authority,authority_epoch,state) VALUES('oa-1','co-dump','t','t',1,'stock','hub-1',2,'active');"
                "CREATE TABLE IF NOT EXISTS authority_installation_grants(company_id TEXT NOT NULL,"
                "device_id TEXT NOT NULL,incarnation TEXT NOT NULL,state TEXT NOT NULL,generation INTEGER "
                "NOT NULL,PRIMARY KEY(company_id,device_id,incarnation));"
                "INSERT INTO authority_installation_grants VALUES('co-dump','hub-1','inc-1','active',1);"
                "CREATE TABLE IF NOT EXISTS authority_freeze_fences(company_id TEXT NOT NULL,operation_family TEXT "
                "NOT NULL,scope_location_id TEXT NOT NULL DEFAULT '',authority_epoch INTEGER NOT NULL,device_id "
                "TEXT NOT NULL,incarnation TEXT NOT NULL,command_id TEXT NOT NULL,frozen_at TEXT NOT NULL,"
                "PRIMARY KEY(company_id,operation_family,scope_location_id,authority_epoch));"
                "INSERT INTO authority_freeze_fences VALUES('co-dump','stock','',1,'hub-1','inc-1','cmd','t')");
    orvik_store::cloud_commands::create_inbox_table(store->connection());
    restore_sql(*store,
                "INSERT INTO cloud_command_inbox(company_id,id,hub_sequence,command_json,local_state,"
                "cloud_acknowledged) VALUES('co-dump','cmd-1',1,'{}','reported',1),"
                "('co-other','cmd-2',2,'{}','custody_pending',0)");
    // A fence below the authority's epoch does not cover it.
    EXPECT_EQ(restore_refusal([&] { backup.restore(archive_of(json::object())); }),
              "Freeze and reconcile this hub's operation authority before restoring.");
    restore_sql(*store, "UPDATE authority_freeze_fences SET authority_epoch=2");
    backup.restore(archive_of({{"operationAuthorities", nullptr}}));
    EXPECT_EQ(count("authority_installation_grants"), 0u);
    EXPECT_EQ(count("terminal_incarnations"), 0u);
    EXPECT_EQ(store->connection().query_int("SELECT COUNT(*) FROM cloud_replica_identity WHERE company_id='co-other'"),
              1);
    EXPECT_EQ(count("cloud_replica_identity"), 1u);
}

TEST_F(WorkspaceRestoreTest, RestoreChecksNeedTheRestoresTransaction) {
    EXPECT_EQ(restore_refusal([&] { orvik_store::cloud_commands::prepare_restore(*store); }),
              "Restore custody checks require a transaction.");
    EXPECT_EQ(restore_refusal([&] { orvik_store::authority::prepare_restore(*store); }),
              "Authority restore checks require a transaction.");
    store->transaction([](Store& s) { orvik_store::cloud_commands::prepare_restore(s); });
}

TEST_F(WorkspaceRestoreTest, RestoredProposalsAreQueuedAgainAndTravelInTheNextBackup) {
    const json proposals = json::array({archived_proposal(kDumpCompany)});
    backup.restore(archive_of({{"nativePolicyProposals", proposals}}));
    const auto stored = orvik_store::policy_proposals::get(*store, kProposalKey);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->author_id, "u-admin");
    EXPECT_EQ(stored->attempts, 0);
    EXPECT_EQ(backup.build_dataset(json::object()).at("nativePolicyProposals"), proposals);
    // The same archive again finds the same intent and keeps one row.
    backup.restore(archive_of({{"nativePolicyProposals", proposals}}));
    EXPECT_EQ(orvik_store::policy_proposals::export_archived(*store), proposals);
}

}  // namespace
