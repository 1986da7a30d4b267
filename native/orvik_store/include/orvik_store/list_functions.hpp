#pragma once
// The application-defined SQL functions that list statements call.

#include <optional>
#include <string_view>

struct sqlite3_value;

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::list_query {

// Registers orvik_so_balance, orvik_is_pos_receipt, orvik_is_pos_sale and
// orvik_lower on the connection (UTF-8, deterministic). Throws StoreError
// (Sqlite) for the first registration SQLite refuses.
void register_functions(sqlite::Connection& connection);

// Argument i of an SQL function call as text: none unless it is TEXT holding
// valid UTF-8. The view lives as long as the call.
std::optional<std::string_view> text_arg(sqlite3_value** arguments, int i);

}  // namespace orvik_store::list_query
