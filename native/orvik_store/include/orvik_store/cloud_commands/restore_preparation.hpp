#pragma once
// The command inbox's guard before a backup restore, and the inbox table it
// reads (created on first use).

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::cloud_commands {

void create_inbox_table(sqlite::Connection& connection);

// Inside the restore's transaction: refuses while a command of the company
// waits for the cloud's acknowledgement, runs operation authority's restore
// checks and deletes the company's replica and sync-application state.
// Refusals throw StoreError (WriteRefused).
void prepare_restore(store::Store& store);

}  // namespace orvik_store::cloud_commands
