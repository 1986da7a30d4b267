#pragma once
// Rows read straight into JSON text, for callers that only pass the text on
// (the App's whole-table reads). The text is byte for byte what
// write_json(read_row(...)) prints for each row, without building the rows:
// a table of ten thousand rows otherwise spends most of its time allocating
// and freeing JSON maps.

#include <string>

#include "orvik_store/schema/schema.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::store {

// Steps the statement to its end and answers a JSON array with one object per
// result row, holding every catalogue column of the table (keys ascending).
// A column missing from the result throws the Sqlite variant, as read_row does.
std::string rows_text(const schema::TableSpec& table, sqlite::Statement& statement);

}  // namespace orvik_store::store
