#include "orvik_core/replication/cloud_roster.hpp"

#include "orvik_common/digest/base64url.hpp"
#include "orvik_common/digest/digest.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::replication {

namespace {

using nlohmann::json;

bool active_flag(const json& value) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        return !(text == "false" || text == "0");
    }
    return true;
}

}  // namespace

std::string membership_record_id(std::string_view company_id, std::string_view user_id) {
    std::string joined(company_id);
    joined += ':';
    joined += user_id;
    const auto digest = orvik_common::digest::sha256(joined);
    return "mem_" + orvik_common::digest::base64_url_encode_bytes(std::span<const std::uint8_t>(digest.data(), 12));
}

bool is_cloud_minted_user_id(std::string_view user_id) {
    return user_id.substr(0, 5) == "user_" || user_id.substr(0, 12) == "portal_user_";
}

std::optional<CloudRosterRows> unfold(std::string_view company_id, const json& row, std::string_view membership_id) {
    if (!row.is_object()) return std::nullopt;
    auto id = row.find("id");
    if (id == row.end() || !id->is_string()) return std::nullopt;
    const std::string user_id = id->get<std::string>();

    CloudRosterRows rows{json::object(), json::object()};
    for (const char* key : {"id", "company_id", "name", "email", "created_at", "updated_at"}) {
        auto it = row.find(key);
        if (it != row.end()) rows.user[key] = *it;
    }
    rows.user["id"] = user_id;
    rows.user["company_id"] = std::string(company_id);

    json& membership = rows.membership;
    membership["id"] = std::string(membership_id);
    membership["company_id"] = std::string(company_id);
    membership["user_id"] = user_id;
    if (auto role = row.find("role"); role != row.end() && role->is_string()) {
        membership["role"] = *role;
    }
    for (const char* key : {"version", "created_at", "updated_at"}) {
        auto it = row.find(key);
        if (it != row.end()) membership[key] = *it;
    }
    json deleted_at = nullptr;
    if (auto it = row.find("deleted_at");
        it != row.end() && it->is_string() && !text::is_blank(it->get_ref<const std::string&>())) {
        deleted_at = *it;
    }
    membership["deleted_at"] = deleted_at;
    if (!deleted_at.is_null()) {
        membership["is_active"] = false;
    } else {
        auto active = row.find("is_active");
        membership["is_active"] = active == row.end() ? true : active_flag(*active);
    }
    return rows;
}

}  // namespace orvik_core::replication
