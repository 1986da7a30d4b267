#pragma once
// The static description of the workspace's entity tables. Every CREATE TABLE
// and ADD COLUMN statement of the store is generated from it.

#include <span>
#include <string>
#include <string_view>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::schema {

inline constexpr int kSchemaVersion = 46;

struct ColumnSpec {
    std::string_view name;
    std::string_view sql_type;  // "TEXT", "INTEGER" or "REAL"
    const char* default_sql;    // nullptr when the column has no default
    const char* extra;          // nullptr, or the 0/1 check of a boolean column
    bool nullable;

    bool is_boolean() const { return extra != nullptr && sql_type == "INTEGER"; }
    std::string definition_sql() const;
};

struct TableSpec {
    std::string_view name;
    std::span<const ColumnSpec> columns;
    std::span<const std::string_view> key;

    const ColumnSpec* column(std::string_view name) const;
    std::string create_sql() const;
};

// The 57 entity tables in catalogue order (the order of creation and of every walk).
std::span<const TableSpec> tables();

// Exact, byte-for-byte lookup; nullptr when the name is not a catalogue table.
const TableSpec* table(std::string_view name);

// Builds the whole schema of a new, empty workspace database at kSchemaVersion.
// Throws StoreError (Sqlite) and leaves the database unchanged on failure.
// Every statement creates only what is missing, so a second run changes nothing.
void create_schema(sqlite::Connection& connection);

// Indexes that creation and migration both make, each only if missing.
void create_stock_movements_index(sqlite::Connection& connection);
void create_outbox_indexes(sqlite::Connection& connection);

}  // namespace orvik_store::schema
