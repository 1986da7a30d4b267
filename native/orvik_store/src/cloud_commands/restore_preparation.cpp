#include "orvik_store/cloud_commands/restore_preparation.hpp"

#include <sqlite3.h>

#include <array>
#include <string>

#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::cloud_commands {

namespace {

// This installation's replica state; a restored workspace starts it anew.
constexpr std::array<const char*, 8> kRestoreClearedTables{
    "cloud_replica_identity",         "sync_resource_installations", "sync_application_state",
    "bootstrap_snapshot_descriptors", "terminal_application_state",  "application_report_sequences",
    "application_acknowledgements",   "terminal_incarnations",
};

}  // namespace

void create_inbox_table(sqlite::Connection& connection) {
    connection.exec(
        "CREATE TABLE IF NOT EXISTS cloud_command_inbox("
        "company_id TEXT NOT NULL,"
        "id TEXT NOT NULL,"
        "hub_sequence INTEGER NOT NULL,"
        "command_json TEXT NOT NULL,"
        "local_state TEXT NOT NULL,"
        "custody_grant TEXT,"
        "incarnation TEXT,"
        "attempts INTEGER NOT NULL DEFAULT 0,"
        "last_error TEXT,"
        "receipt_id TEXT,"
        "outcome_json TEXT,"
        "cloud_acknowledged INTEGER NOT NULL DEFAULT 0,"
        "PRIMARY KEY(company_id,id),"
        "UNIQUE(company_id,hub_sequence),"
        "CHECK(local_state IN ('custody_pending','held','waiting_dependency','executed','reported','refused',"
        "'cancelled','expired')),"
        "CHECK(local_state NOT IN ('held','waiting_dependency','executed') OR custody_grant IS NOT NULL))");
}

void prepare_restore(store::Store& store) {
    sqlite::Connection& connection = store.connection();
    if (sqlite3_get_autocommit(connection.handle()) != 0) throw fail("Restore custody checks require a transaction.");
    create_inbox_table(connection);
    auto waiting = connection.prepare(
        "SELECT EXISTS(SELECT 1 FROM cloud_command_inbox WHERE company_id=?1 AND cloud_acknowledged=0)");
    waiting.bind(1, store.company_id());
    if (waiting.step() && waiting.column_int(0) != 0)
        throw fail("Reconcile this workspace's cloud commands before restoring a backup.");
    authority::prepare_restore(store);
    for (const char* table : kRestoreClearedTables) {
        auto exists = connection.prepare("SELECT EXISTS(SELECT 1 FROM sqlite_master WHERE type='table' AND name=?1)");
        exists.bind(1, table);
        if (!(exists.step() && exists.column_int(0) != 0)) continue;
        auto clear = connection.prepare(std::string("DELETE FROM ") + table + " WHERE company_id=?1");
        clear.bind(1, store.company_id());
        clear.execute();
    }
}

}  // namespace orvik_store::cloud_commands
