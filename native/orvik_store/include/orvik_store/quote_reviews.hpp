#pragma once
// Capability flags of quote reviews that the outbox consults. Reads only; an
// unreadable answer (no table, no row) counts as false.

#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}
namespace orvik_store::store {
class Store;
}

namespace orvik_store::quote_reviews {

bool floor(store::Store& store);
bool supports(sqlite::Connection& connection, std::string_view company_id);
// The outbox still holds items queued before the review protocol.
bool old_queue(sqlite::Connection& connection, std::string_view company_id);

}  // namespace orvik_store::quote_reviews
