#pragma once
// Row values: the one mapping between a JSON row object and a row of a
// catalogue table, in both directions.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::store {

using Columns = std::vector<const schema::ColumnSpec*>;

// The table's columns named by the row's keys, in declared order.
// Throws UnknownColumn for the first key (in key order) that is not a column.
Columns columns_of(const schema::TableSpec& table, const nlohmann::json& row);

// columns_of() with each column's value in the row, found in one walk of
// the row's keys; throws as columns_of() does. Values are borrowed.
struct ColumnValues {
    Columns columns;
    std::vector<const nlohmann::json*> values;  // values[i] is the row's value of columns[i]
};
ColumnValues column_values_of(const schema::TableSpec& table, const nlohmann::json& row);

// SQL values of the given columns, in order. Throws UnsupportedValue.
std::vector<sqlite::Value> values_of(const schema::TableSpec& table, const nlohmann::json& row, const Columns& columns);

sqlite::Value to_sql(std::string_view table, std::string_view column, const nlohmann::json& value);
nlohmann::json from_sql(const schema::ColumnSpec& column, const sqlite::Value& value);

// from_sql of the result row's column, read in place (no copy of its text).
nlohmann::json column_json(const schema::ColumnSpec& column, const sqlite::Statement& statement, int index);

// Binds the values as ?1, ?2, ... of the statement.
void as_params(sqlite::Statement& statement, const std::vector<sqlite::Value>& values);

// Throws UnsupportedValue, as values_of() would, and binds nothing.
void check_values(const schema::TableSpec& table, const nlohmann::json& row, const Columns& columns);
// check_values() of values column_values_of() found.
void check_values(const schema::TableSpec& table, const ColumnValues& found);
// bind_row() of values column_values_of() found. Throws UnsupportedValue before binding.
void bind_values(sqlite::Statement& statement, const schema::TableSpec& table, const ColumnValues& found);
// values_of() bound as ?1, ?2, ... without copying texts: the row must
// outlive the statement's next reset. Throws UnsupportedValue before binding.
void bind_row(sqlite::Statement& statement, const schema::TableSpec& table, const nlohmann::json& row,
              const Columns& columns);

// Reads every catalogue column of the table from the current result row by
// name. A column missing from the result throws the Sqlite variant.
nlohmann::json read_row(const schema::TableSpec& table, const sqlite::Statement& statement);

// Text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string valid_utf8(std::string_view bytes);

}  // namespace orvik_store::store
