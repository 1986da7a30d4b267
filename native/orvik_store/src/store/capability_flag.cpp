#include "store/capability_flag.hpp"

#include "orvik_store/store/error.hpp"
#include "orvik_store/sqlite/sqlite.hpp"

namespace orvik_store::store {

bool company_flag(sqlite::Connection& connection, std::string_view table, const char* sql,
                  std::string_view company_id) {
    try {
        if (!table.empty() && !connection.table_exists(table)) return false;
        auto& statement = connection.cached(sql);
        statement.bind(1, company_id);
        const bool on = statement.step() && !statement.is_null(0) && statement.column_int(0) != 0;
        statement.reset();
        return on;
    } catch (const StoreError&) {
        return false;  // an unreadable side table leaves the capability off
    }
}

}  // namespace orvik_store::store
