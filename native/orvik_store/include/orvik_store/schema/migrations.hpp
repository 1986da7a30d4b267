#pragma once
// Opening a workspace file and bringing it to the current schema version.

#include <cstdint>
#include <string>
#include <string_view>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::schema {

// The refusal for a file written by a newer build (SQLite error, SQLITE_ERROR).
inline constexpr std::string_view kNewerVersionMessage =
    "This workspace needs a newer Orvik version. Update the app before opening it.";

// The refusal for another program's SQLite database: version 0 yet already
// holding tables of its own, which must not be mixed with a workspace's.
inline constexpr std::string_view kForeignDatabaseMessage =
    "This file is a database of another program, not an Orvik workspace. It was left unchanged.";

// Opens (or creates) the file and brings it to the current version: creates a
// new file's schema, migrates an older one, repairs a current one. A damaged
// file that would be written to is refused as it is (SQLITE_CORRUPT). Throws
// StoreError (Sqlite); the connection is closed on failure.
sqlite::Connection open_workspace(const std::string& path);

struct WorkspaceInfo {
    std::int64_t schema_version;
    std::int64_t table_count;  // SQLite's own tables not counted
};

// Reads the version and table count through a read-only connection.
WorkspaceInfo inspect_workspace(const std::string& path);

// Brings a database from stored_version to the current version in one
// transaction; on failure nothing of the migration stays.
void migrate(sqlite::Connection& connection, std::int64_t stored_version);

// Create a catalogue table / add a catalogue column by name. Names outside the
// catalogue, and NOT NULL columns without a default, are programming errors
// (std::logic_error).
void create_table(sqlite::Connection& connection, std::string_view table);
void add_column(sqlite::Connection& connection, std::string_view table, std::string_view column);
// Adds the column only when the table lacks it; true when it was added.
bool add_missing_column(sqlite::Connection& connection, std::string_view table, std::string_view column);

// The late columns of the current version; requests a column refresh for the
// three affected tables (refresh_all) or only for those that got a column.
void v46_columns(sqlite::Connection& connection, bool refresh_all);
void heal_v46(sqlite::Connection& connection);

// Fills the send-from location of sales order lines from their documents'
// accepted history, where a line has none yet.
void backfill_send_from(sqlite::Connection& connection);

}  // namespace orvik_store::schema
