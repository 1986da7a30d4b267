#pragma once
// Which cloud membership each local user is bound to, and the membership
// state last exchanged with the cloud ("sync_cloud_memberships"). Readers
// never create the table; SQLite failures pass through.

#include <optional>
#include <string>
#include <string_view>

namespace orvik_store::sqlite {
class Connection;
}

namespace orvik_store::authority {

struct MembershipState {
    std::optional<std::string> role;
    bool active = true;
    bool operator==(const MembershipState&) const = default;
};

std::optional<std::string> known_membership_id(sqlite::Connection& connection, std::string_view company_id,
                                               std::string_view user_id);
// The bound membership id, else the id derived from company and user.
std::string membership_id_for(sqlite::Connection& connection, std::string_view company_id, std::string_view user_id);
std::optional<std::string> user_for_membership(sqlite::Connection& connection, std::string_view company_id,
                                               std::string_view membership_id);
// None when no row, or the active flag was never exchanged.
std::optional<MembershipState> known_membership_state(sqlite::Connection& connection, std::string_view company_id,
                                                      std::string_view user_id);
// Without a state the membership id is rebound and a known state kept.
void remember_membership(sqlite::Connection& connection, std::string_view company_id, std::string_view user_id,
                         std::string_view membership_id, const std::optional<MembershipState>& state);

}  // namespace orvik_store::authority
