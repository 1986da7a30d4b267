#pragma once
// The company settings row ("company_settings" with key "desktop") and its
// settings document, as every replenishment and costing reader takes them.

#include <nlohmann/json_fwd.hpp>
#include <optional>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::stock {

// The first live row of the company whose "key" is "desktop".
std::optional<nlohmann::json> settings_row(store::Store& store);
// The parsed "payload" of that row; an empty object when there is none or it
// does not parse.
nlohmann::json settings_document(store::Store& store);

}  // namespace orvik_store::stock
