#pragma once
// Authors of stock movements: stamped when a movement is first written, kept
// from the stored row when a movement is written again without them.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::stock {

// The stored "stock_movements" row with the movement's text id, if any.
std::optional<nlohmann::json> stored_movement(store::Store& store, const nlohmann::json& movement);

// Stamps a new movement that names no author yet, in place.
void stamp_new(store::Store& store, nlohmann::json& movement, std::optional<std::string_view> user_id,
               std::optional<std::string_view> user_name);
// stamp_new for a movement known not to be stored: no read.
void stamp_unstored(nlohmann::json& movement, std::optional<std::string_view> user_id,
                    std::optional<std::string_view> user_name);
// The "name" text of the user's "app_users" row, if any.
std::optional<std::string> user_name(store::Store& store, std::string_view user_id);
// Resolves the user's name from "app_users", then stamp_new.
void stamp_user(store::Store& store, nlohmann::json& movement, std::string_view user_id);
// A copy of the movement with the stored authors where it carries none.
nlohmann::json keep_stored_authors(store::Store& store, const nlohmann::json& movement);

}  // namespace orvik_store::stock
