#pragma once
// How a local user row of "app_users" maps onto the cloud's roster: a user
// record and a membership record with a derived, device-independent id.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::replication {

struct CloudRosterRows {
    nlohmann::json user;
    nlohmann::json membership;
};

// "mem_" and the base64url text of the first 12 bytes of SHA-256("{company}:{user}").
std::string membership_record_id(std::string_view company_id, std::string_view user_id);

// Ids beginning "user_" or "portal_user_" were made by the cloud.
bool is_cloud_minted_user_id(std::string_view user_id);

// Nothing when the row has no text "id".
std::optional<CloudRosterRows> unfold(std::string_view company_id, const nlohmann::json& row,
                                      std::string_view membership_id);

}  // namespace orvik_core::replication
