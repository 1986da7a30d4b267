#pragma once
// Local sign-in, users and permissions. None of these fails.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

struct DomainLocalCredentialState {
    bool has_secret = false;  // holds the kind of secret being tried
    std::optional<std::string> disabled_at;
    std::optional<std::string> locked_until;  // ISO-8601 UTC
    std::int64_t failed_attempt_count = 0;
    bool force_password_change = false;
    bool operator==(const DomainLocalCredentialState&) const = default;
};

struct DomainLocalSignInOutcome {
    bool success = false;
    std::optional<std::string> message;  // why it did not sign in
    bool force_password_change = false;
    std::int64_t failed_attempt_count = 0;    // to store
    std::optional<std::string> locked_until;  // to store
    bool operator==(const DomainLocalSignInOutcome&) const = default;
};

struct DomainLocalCredentialSummary {
    std::string user_id;
    bool has_password = false;
    bool has_pin = false;
    std::optional<std::string> disabled_at;
    std::optional<std::string> locked_until;
    std::int64_t failed_attempt_count = 0;
    bool force_password_change = false;
    std::optional<std::string> last_authenticated_at;
    bool operator==(const DomainLocalCredentialSummary&) const = default;
};

struct DomainLocalSignInAccount {
    std::string id;
    std::string role;
    bool is_active = false;
    std::string email;  // the login: an email address or a username
    std::string name;
    bool operator==(const DomainLocalSignInAccount&) const = default;
};

struct DomainManagedUser {
    std::string id;
    std::string name;
    std::string email;
    std::string role;
    bool is_active = false;
    DomainJsValue version;  // the row version as stored
    bool operator==(const DomainManagedUser&) const = default;
};

struct DomainUserPatch {  // absent: unchanged
    std::optional<std::string> name = std::nullopt;
    std::optional<std::string> email = std::nullopt;
    std::optional<std::string> role = std::nullopt;
    std::optional<bool> is_active = std::nullopt;
    bool operator==(const DomainUserPatch&) const = default;
};

struct DomainUserSavePlan {
    std::string kind;                    // "refused" or "save"
    std::optional<std::string> refusal;  // the refusal code
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> role;
    std::optional<bool> is_active;
    std::optional<double> version;  // the version to save
    bool operator==(const DomainUserSavePlan&) const = default;
};

// "<salt>:<128 hex digits>"; the App passes a fresh 32-hex-digit salt.
std::string domain_hash_local_secret(const std::string& secret, const std::string& salt);
bool domain_verify_local_secret(const std::string& secret, const std::string& stored);
bool domain_local_pin_is_usable(const std::optional<std::string>& pin, bool has_pin,
                                const std::optional<std::string>& pin_disabled_at);
DomainLocalSignInOutcome domain_attempt_local_sign_in(const DomainLocalCredentialState& state, const std::string& now,
                                                      bool secret_matches);
std::optional<DomainLocalSignInAccount> domain_resolve_local_auth_user(
    const std::vector<DomainLocalSignInAccount>& accounts, const std::optional<std::string>& user_id,
    const std::optional<std::string>& login, const std::optional<std::string>& email);
bool domain_has_configured_local_account(const std::vector<DomainLocalCredentialSummary>& credentials,
                                         const std::vector<DomainLocalSignInAccount>& accounts);
// sign_in_status: "loading", "setup_required", "signed_out" or "signed_in".
std::optional<std::string> domain_local_auth_route_target(const std::vector<DomainLocalCredentialSummary>& credentials,
                                                          const std::string& sign_in_status,
                                                          const std::vector<DomainLocalSignInAccount>& accounts);
std::optional<std::string> domain_login_refusal(const std::string& login);
std::optional<std::string> domain_user_invite_refusal(const std::string& login,
                                                      const std::vector<std::string>& existing_logins,
                                                      const std::string& role,
                                                      const std::optional<std::string>& inviter_role,
                                                      const std::string& temporary_password,
                                                      const std::string& password_confirmation, const std::string& pin);
DomainUserSavePlan domain_plan_user_save(const std::optional<DomainManagedUser>& user, const DomainUserPatch& patch,
                                         const std::string& actor_id, const std::vector<DomainManagedUser>& users,
                                         const std::optional<std::vector<std::string>>& actor_permissions);
// The users screen's save of a stored user by the signed-in actor (none: no
// actor), its checks in the order of orvik_core::access::plan_user_save_by_actor.
DomainUserSavePlan domain_plan_user_save_by_actor(const std::optional<DomainManagedUser>& actor,
                                                  const std::optional<std::vector<std::string>>& actor_permissions,
                                                  const DomainUserPatch& patch, const std::string& user_id,
                                                  const std::vector<DomainManagedUser>& users);
bool domain_has_active_privileged_user_after_update(const std::vector<DomainManagedUser>& users,
                                                    const DomainManagedUser& updated);
std::vector<std::string> domain_permissions_for_role(const std::string& role);
bool domain_role_has_permission(const std::string& role, const std::string& permission);
std::string domain_permission_for_page(const std::string& page_id);

}  // namespace orvik_bridge::api::domain
