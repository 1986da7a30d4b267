#pragma once
// The application-defined SQL functions that list statements call.

#include <optional>
#include <string_view>

struct sqlite3_value;

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::list_query {

// Registers orvik_so_balance, orvik_is_pos_receipt, orvik_is_pos_sale,
// orvik_lower and orvik_contains on the connection (UTF-8, deterministic).
// Throws StoreError (Sqlite) for the first registration SQLite refuses.
//
// orvik_contains(needle, text, ...) is 1 when the texts joined with single
// spaces hold the needle, ASCII letters compared without case, else 0; NULL
// when any argument is NULL. For an ASCII needle without NUL bytes it answers
// exactly as "text || ' ' || ... LIKE '%needle%'" with the needle's LIKE
// characters escaped.
void register_functions(sqlite::Connection& connection);

// Argument i of an SQL function call as text: none unless it is TEXT holding
// valid UTF-8. The view lives as long as the call.
std::optional<std::string_view> text_arg(sqlite3_value** arguments, int i);

}  // namespace orvik_store::list_query
