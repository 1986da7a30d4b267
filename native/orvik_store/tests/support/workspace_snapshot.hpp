#pragma once
// What a test compares between two workspace files: their schema objects,
// every table's columns, and raw file bytes.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::test_support {

struct SchemaSnapshot {
    // "type|name|tbl_name|sql" with the SQL of indexes and triggers in
    // whitespace-normalised form (tables are compared by their columns).
    std::vector<std::string> objects;
    // table -> one "name|type|notnull|dflt_value|pk" line per column, by name:
    // ADD COLUMN appends, so an upgraded table may hold its columns in another order.
    std::map<std::string, std::vector<std::string>> columns;
    std::int64_t user_version = 0;

    bool operator==(const SchemaSnapshot&) const = default;
};

SchemaSnapshot snapshot_schema(sqlite::Connection& connection);

// Collapses runs of white space to one blank and trims both ends.
std::string normalised_sql(const std::string& sql);

std::string file_bytes(const std::filesystem::path& path);

// A fresh directory under the system temp dir, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    std::string file(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace orvik_store::test_support
