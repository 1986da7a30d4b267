#pragma once
// The causal state of a company as one snapshot document exchanged between a
// LAN hub and its tills, and the adoption switch ("sync_causal_adoption")
// that selects causal version 2.

#include <nlohmann/json_fwd.hpp>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::causal_fields {

bool adoption_enabled(store::Store& store);
void set_adoption_enabled(store::Store& store, bool on);

// Full form, "version" 2.
nlohmann::json snapshot(store::Store& store);
// "version" 1: products' name and unitPrice events only.
nlohmann::json legacy_snapshot(store::Store& store);
// Records the hub's switches and events; neither reprojects nor protects.
void merge_hub_snapshot(store::Store& store, const nlohmann::json& snapshot);

}  // namespace orvik_store::causal_fields
