#pragma once
// Capability flags of quote conversions that the outbox consults. Reads only;
// an unreadable answer (no table, no row) counts as false.

#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::quote_conversions {

// The company's conversion floor is active.
bool floor(store::Store& store);
// The company supports conversion provenance.
bool supports(sqlite::Connection& connection, std::string_view company_id);

}  // namespace orvik_store::quote_conversions
