#pragma once
// One company's flag read from a capability side table; a table that does not
// exist (yet) means the capability is off.

#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::store {

// `sql` selects one value with the company id bound as ?1. `table` is the side
// table it reads, or empty when it reads only catalogue tables. False on no
// row, NULL, 0 or a failing query.
bool company_flag(sqlite::Connection& connection, std::string_view table, const char* sql, std::string_view company_id);

}  // namespace orvik_store::store
