#pragma once
// The winners of the causal registers written into rows (reprojection),
// incoming rows kept from overwriting winners (protection), and the edit view.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::causal_fields {

void reproject_for(store::Store& store, std::string_view table, std::string_view record_id);
void reproject(store::Store& store, std::string_view record_id);
// Every record of the company that has events.
void reproject_all(store::Store& store);

// Replaces the governed columns of the incoming row by the winners.
void protect_row_for(store::Store& store, std::string_view table, std::string_view record_id, nlohmann::json& row);
void protect_row(store::Store& store, std::string_view record_id, nlohmann::json& row);

nlohmann::json edit_view_for(store::Store& store, std::string_view table, std::string_view record_id);
nlohmann::json edit_view(store::Store& store, std::string_view record_id);

// Refuses while the outbox holds commands whose identities must not be rewritten.
void refuse_rehome(store::Store& store);

}  // namespace orvik_store::causal_fields
