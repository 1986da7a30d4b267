#include "capability_flag.hpp"

#include "orvik_store/error.hpp"
#include "orvik_store/sqlite.hpp"

namespace orvik_store::detail {

bool company_flag(sqlite::Connection& connection, const char* sql, std::string_view company_id) {
    try {
        auto statement = connection.prepare(sql);
        statement.bind(1, company_id);
        return statement.step() && !statement.is_null(0) && statement.column_int(0) != 0;
    } catch (const StoreError&) {
        return false;  // a missing side table means the capability is off
    }
}

}  // namespace orvik_store::detail
