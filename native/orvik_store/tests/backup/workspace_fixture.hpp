#pragma once
// Workspaces filled through the store's own writes for the dump tests.

#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_store/backup/workspace_backup.hpp"
#include "orvik_store/schema/schema.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::backup_test {

using nlohmann::json;

inline constexpr const char* kDumpCompany = "co-dump";
inline constexpr const char* kDumpStamp = "2026-03-01T09:00:00.000Z";

// A row of the table with every column given a value of its type; the line
// tables' parent columns name `parent`.
json filled_row(const schema::TableSpec& table, const std::string& id, const std::string& parent = "doc-1");

// Writes one filled row into every dumped table, the line tables (two lines
// per document table) and company_settings, each through the table's repository.
void fill_every_table(store::Store& store);

// Every row of every dumped table, line table and company_settings, by table.
json rows_by_table(store::Store& store);

// Every row of every table of the file (side tables included) as text, each
// table's rows sorted: what "nothing changed" compares.
std::map<std::string, std::vector<std::string>> every_table_text(store::Store& store);

}  // namespace orvik_store::backup_test
