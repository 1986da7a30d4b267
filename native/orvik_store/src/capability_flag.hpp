#pragma once
// One boolean read by a company id; false when the query fails or finds no row.

#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::detail {

bool company_flag(sqlite::Connection& connection, const char* sql, std::string_view company_id);

}  // namespace orvik_store::detail
