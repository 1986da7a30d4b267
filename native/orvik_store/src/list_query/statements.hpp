#pragma once
// Running composed list statements and reading list pages.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "list_query/request.hpp"
#include "list_query/sql.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::list_query {

using ResultRow = std::vector<sqlite::Value>;

// Every result row of the statement. The number of parameters must match the
// statement's placeholders exactly; failures throw the Sqlite StoreError.
std::vector<ResultRow> run(sqlite::Connection& connection, const Sql& sql);

struct PageRows {
    std::vector<nlohmann::json> rows;     // base-table row objects
    std::vector<nlohmann::json> facts;    // fact name -> value
    std::vector<nlohmann::json> keys;     // group key, null when not grouped
    std::vector<bool> stubs;              // row stands for a collapsed group
    std::vector<nlohmann::json> cursors;  // array of the row's sort-key values

    PageRows();
    ~PageRows();
    PageRows(PageRows&&) noexcept;
    PageRows& operator=(PageRows&&) noexcept;
};

// One page: the base table's columns, lq_f<i> facts, lq_k<i> keys and lq_g.
PageRows read_page(sqlite::Connection& connection, const Request& request, const Sql& sql, std::size_t key_count);

// SQL value to JSON: REAL that is not finite and BLOB give null; text that is
// not UTF-8 has U+FFFD in place of the bad bytes.
nlohmann::json value_ref_json(const sqlite::Statement& statement, int column);
nlohmann::json to_json(const sqlite::Value& value);

}  // namespace orvik_store::list_query
