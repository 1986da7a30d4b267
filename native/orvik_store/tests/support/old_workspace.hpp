#pragma once
// Builds workspace databases as older releases left them, from a record of the
// version in which each table, column and index first appeared.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::test_support {

struct ColumnName {
    std::string table;
    std::string column;
};

// The first schema version that had the table / column (1 when it was always there).
int table_since(std::string_view table);
int column_since(std::string_view table, std::string_view column);

// Writes into an empty database the schema of the given version (1..46) and
// sets its user_version. `missing` names columns left out on top of that.
void build_workspace_at(sqlite::Connection& connection, int version, const std::vector<ColumnName>& missing = {});

// The same in a new file at `path`; returns the open connection.
sqlite::Connection create_workspace_at(const std::string& path, int version,
                                       const std::vector<ColumnName>& missing = {});

}  // namespace orvik_store::test_support
