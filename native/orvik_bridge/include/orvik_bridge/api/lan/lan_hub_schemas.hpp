#pragma once
// The schema versions of paired LAN hubs: kept per workspace in its store and,
// for hub commands sent without a workspace, in one process-wide table keyed
// by hub binding. Entries are only added or overwritten.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_bridge::api::lan {

// The last version known for the binding in this process.
std::optional<std::int64_t> known_hub_schema(const std::string& hub_binding);

// Loads the versions the store holds for its company; never fails.
void seed_known_hub_schemas(orvik_store::store::Store& store);

// Writes the store's row first; the table follows only a successful write.
void set_and_remember_hub_schema(orvik_store::store::Store& store, std::string_view hub_binding, std::int64_t version);

}  // namespace orvik_bridge::api::lan
