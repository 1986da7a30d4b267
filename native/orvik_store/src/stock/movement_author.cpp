#include "orvik_store/stock/movement_author.hpp"

#include <nlohmann/json.hpp>
#include <string>

#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {
namespace {

using nlohmann::json;

constexpr const char* kUserIdColumn = "recorded_by_user_id";
constexpr const char* kUserNameColumn = "recorded_by";

std::string_view trim(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\r\f\v";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Missing, null, or text that is empty once trimmed.
bool blank(const json& row, const char* key) {
    const auto found = row.find(key);
    if (found == row.end() || found->is_null()) return true;
    return found->is_string() && trim(found->get_ref<const std::string&>()).empty();
}

bool names_author(const json& movement) { return !blank(movement, kUserIdColumn) || !blank(movement, kUserNameColumn); }

}  // namespace

std::optional<json> stored_movement(store::Store& store, const json& movement) {
    const auto id = movement.find("id");
    if (id == movement.end() || !id->is_string()) return std::nullopt;
    return store.entity("stock_movements").by_id(id->get_ref<const std::string&>());
}

void stamp_new(store::Store& store, json& movement, std::optional<std::string_view> user_id,
               std::optional<std::string_view> user_name) {
    const auto id = user_id ? trim(*user_id) : std::string_view{};
    const auto name = user_name ? trim(*user_name) : std::string_view{};
    if (id.empty() && name.empty()) return;
    if (names_author(movement)) return;
    if (stored_movement(store, movement)) return;
    stamp_unstored(movement, user_id, user_name);
}

void stamp_unstored(json& movement, std::optional<std::string_view> user_id,
                    std::optional<std::string_view> user_name) {
    const auto id = user_id ? trim(*user_id) : std::string_view{};
    const auto name = user_name ? trim(*user_name) : std::string_view{};
    if (names_author(movement)) return;
    if (!id.empty()) movement[kUserIdColumn] = std::string(id);
    if (!name.empty()) movement[kUserNameColumn] = std::string(name);
}

std::optional<std::string> user_name(store::Store& store, std::string_view user_id) {
    if (const auto user = store.entity("app_users").by_id(user_id)) {
        if (const auto found = user->find("name"); found != user->end() && found->is_string())
            return found->get<std::string>();
    }
    return std::nullopt;
}

void stamp_user(store::Store& store, json& movement, std::string_view user_id) {
    const auto name = user_name(store, user_id);
    stamp_new(store, movement, user_id, name ? std::optional<std::string_view>(*name) : std::nullopt);
}

json keep_stored_authors(store::Store& store, const json& movement) {
    json result = movement;
    if (names_author(movement)) return result;
    const auto row = stored_movement(store, movement);
    if (!row) return result;
    for (const char* key : {kUserIdColumn, kUserNameColumn}) {
        const auto found = row->find(key);
        if (found != row->end() && !found->is_null()) result[key] = *found;
    }
    return result;
}

}  // namespace orvik_store::stock
