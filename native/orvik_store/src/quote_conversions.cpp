#include "orvik_store/quote_conversions.hpp"

#include "capability_flag.hpp"
#include "orvik_store/store.hpp"

namespace orvik_store::quote_conversions {

bool floor(store::Store& store) {
    return detail::company_flag(store.connection(), "sync_quote_conversion_floor",
                                "SELECT active FROM sync_quote_conversion_floor WHERE company_id=?1",
                                store.company_id());
}

bool supports(sqlite::Connection& connection, std::string_view company_id) {
    return detail::company_flag(
        connection, "sync_quote_conversion_support", "SELECT supported FROM sync_quote_conversion_support WHERE company_id=?1", company_id);
}

}  // namespace orvik_store::quote_conversions
