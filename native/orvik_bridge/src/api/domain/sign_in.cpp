#include "orvik_bridge/api/domain/sign_in.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/access/local_credential.hpp"
#include "orvik_core/access/local_sign_in.hpp"
#include "orvik_core/access/permissions.hpp"
#include "orvik_core/access/users.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_bridge::api::domain {

namespace access = orvik_core::access;

namespace {

access::SignInAccount sign_in_account(const DomainLocalSignInAccount& a) {
    return {a.id, a.role, a.is_active, a.email, a.name};
}

std::vector<access::SignInAccount> sign_in_accounts(const std::vector<DomainLocalSignInAccount>& accounts) {
    std::vector<access::SignInAccount> out;
    out.reserve(accounts.size());
    for (const auto& a : accounts) out.push_back(sign_in_account(a));
    return out;
}

std::vector<access::CredentialSummary> credential_summaries(
    const std::vector<DomainLocalCredentialSummary>& credentials) {
    std::vector<access::CredentialSummary> out;
    out.reserve(credentials.size());
    for (const auto& c : credentials)
        out.push_back({c.user_id, c.has_password, c.has_pin, c.disabled_at, c.locked_until, c.failed_attempt_count,
                       c.force_password_change, c.last_authenticated_at});
    return out;
}

access::ManagedUser managed_user(const DomainManagedUser& u) {
    return {u.id, u.name, u.email, u.role, u.is_active, orvik_core::text::js_to_number(u.version.into_json(), 0)};
}

std::vector<access::ManagedUser> managed_users(const std::vector<DomainManagedUser>& users) {
    std::vector<access::ManagedUser> out;
    out.reserve(users.size());
    for (const auto& u : users) out.push_back(managed_user(u));
    return out;
}

}  // namespace

std::string domain_hash_local_secret(const std::string& secret, const std::string& salt) {
    return infallible([&] { return access::hash_local_secret(secret, salt); });
}

bool domain_verify_local_secret(const std::string& secret, const std::string& stored) {
    return infallible([&] { return access::verify_local_secret(secret, stored); });
}

bool domain_local_pin_is_usable(const std::optional<std::string>& pin, bool has_pin,
                                const std::optional<std::string>& pin_disabled_at) {
    return infallible([&] { return access::local_pin_is_usable(pin, has_pin, pin_disabled_at); });
}

DomainLocalSignInOutcome domain_attempt_local_sign_in(const DomainLocalCredentialState& state, const std::string& now,
                                                      bool secret_matches) {
    return infallible([&] {
        const auto outcome = access::attempt_local_sign_in({state.has_secret, state.disabled_at, state.locked_until,
                                                            state.failed_attempt_count, state.force_password_change},
                                                           now, secret_matches);
        return DomainLocalSignInOutcome{outcome.success, outcome.message, outcome.force_password_change,
                                        outcome.failed_attempt_count, outcome.locked_until};
    });
}

std::optional<DomainLocalSignInAccount> domain_resolve_local_auth_user(
    const std::vector<DomainLocalSignInAccount>& accounts, const std::optional<std::string>& user_id,
    const std::optional<std::string>& login, const std::optional<std::string>& email) {
    return infallible([&]() -> std::optional<DomainLocalSignInAccount> {
        const auto found = access::resolve_local_auth_user(sign_in_accounts(accounts), user_id, login, email);
        if (!found) return std::nullopt;
        return DomainLocalSignInAccount{found->id, found->role, found->is_active, found->email, found->name};
    });
}

bool domain_has_configured_local_account(const std::vector<DomainLocalCredentialSummary>& credentials,
                                         const std::vector<DomainLocalSignInAccount>& accounts) {
    return infallible([&] {
        return access::has_configured_local_account(credential_summaries(credentials), sign_in_accounts(accounts));
    });
}

std::optional<std::string> domain_local_auth_route_target(const std::vector<DomainLocalCredentialSummary>& credentials,
                                                          const std::string& sign_in_status,
                                                          const std::vector<DomainLocalSignInAccount>& accounts) {
    return infallible([&] {
        return access::local_auth_route_target(credential_summaries(credentials), sign_in_status,
                                               sign_in_accounts(accounts));
    });
}

std::optional<std::string> domain_login_refusal(const std::string& login) {
    return infallible([&] { return access::login_format_refusal(access::normalize_login(login)); });
}

std::optional<std::string> domain_user_invite_refusal(
    const std::string& login, const std::vector<std::string>& existing_logins, const std::string& role,
    const std::optional<std::string>& inviter_role, const std::string& temporary_password,
    const std::string& password_confirmation, const std::string& pin) {
    return infallible([&] {
        return access::user_invite_refusal(
            {login, existing_logins, role, inviter_role, temporary_password, password_confirmation, pin});
    });
}

DomainUserSavePlan domain_plan_user_save(const std::optional<DomainManagedUser>& user, const DomainUserPatch& patch,
                                         const std::string& actor_id, const std::vector<DomainManagedUser>& users,
                                         const std::optional<std::vector<std::string>>& actor_permissions) {
    return infallible([&] {
        std::optional<access::ManagedUser> target;
        if (user) target = managed_user(*user);
        const auto plan = access::plan_user_save(target, {patch.name, patch.email, patch.role, patch.is_active},
                                                 actor_id, managed_users(users), actor_permissions);
        return DomainUserSavePlan{plan.kind, plan.refusal,   plan.name,   plan.email,
                                  plan.role, plan.is_active, plan.version};
    });
}

DomainUserSavePlan domain_plan_user_save_by_actor(const std::optional<DomainManagedUser>& actor,
                                                  const std::optional<std::vector<std::string>>& actor_permissions,
                                                  const DomainUserPatch& patch, const std::string& user_id,
                                                  const std::vector<DomainManagedUser>& users) {
    return infallible([&] {
        std::optional<access::ManagedUser> acting;
        if (actor) acting = managed_user(*actor);
        const auto plan = access::plan_user_save_by_actor(acting, actor_permissions,
                                                          {patch.name, patch.email, patch.role, patch.is_active},
                                                          user_id, managed_users(users));
        return DomainUserSavePlan{plan.kind, plan.refusal,   plan.name,   plan.email,
                                  plan.role, plan.is_active, plan.version};
    });
}

bool domain_has_active_privileged_user_after_update(const std::vector<DomainManagedUser>& users,
                                                    const DomainManagedUser& updated) {
    return infallible(
        [&] { return access::has_active_privileged_user_after_update(managed_users(users), managed_user(updated)); });
}

std::vector<std::string> domain_permissions_for_role(const std::string& role) {
    return infallible([&] { return access::role_permission_list(role); });
}

bool domain_role_has_permission(const std::string& role, const std::string& permission) {
    return infallible([&] { return access::role_has_permission(role, permission); });
}

std::string domain_permission_for_page(const std::string& page_id) {
    return infallible([&] { return access::permission_for_page(page_id); });
}

}  // namespace orvik_bridge::api::domain
