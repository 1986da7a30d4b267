#pragma once
// The schema version each paired LAN hub last reported, per company and hub
// binding ("lan_hub_schemas"). Readers never create the table.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::lan_history {

std::optional<std::int64_t> hub_schema_version(store::Store& store, std::string_view hub_binding);
void set_hub_schema_version(store::Store& store, std::string_view hub_binding, std::int64_t version);
// Every (hub binding, version) of the store's company, in the order SQLite gives.
std::vector<std::pair<std::string, std::int64_t>> hub_schema_versions(store::Store& store);

}  // namespace orvik_store::lan_history
