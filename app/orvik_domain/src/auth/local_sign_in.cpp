#include "orvik_domain/auth/local_sign_in.hpp"

#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_common/time/time_text.hpp"

namespace orvik_domain::auth {

namespace {

namespace core = orvik_bridge::api::domain;

core::DomainLocalSignInAccount signInAccountToCore(const LocalSignInAccount& account) {
    return {account.id, account.role, account.isActive, account.email, account.name};
}

std::vector<core::DomainLocalSignInAccount> signInAccountsToCore(const std::vector<LocalSignInAccount>& accounts) {
    std::vector<core::DomainLocalSignInAccount> converted;
    converted.reserve(accounts.size());
    for (const auto& account : accounts) converted.push_back(signInAccountToCore(account));
    return converted;
}

std::vector<core::DomainLocalCredentialSummary> credentialsToCore(
    const std::vector<LocalCredentialSummary>& credentials) {
    std::vector<core::DomainLocalCredentialSummary> converted;
    converted.reserve(credentials.size());
    for (const auto& c : credentials)
        converted.push_back({c.userId, c.hasPassword, c.hasPin, c.disabledAt, c.lockedUntil, c.failedAttemptCount,
                             c.forcePasswordChange, c.lastAuthenticatedAt});
    return converted;
}

core::DomainManagedUser managedUserToCore(const ManagedUser& user) {
    // The version crosses as the number the row holds.
    return {user.id,   user.name,     user.email,
            user.role, user.isActive, core::DomainJsValue::of_number(static_cast<double>(user.version))};
}

}  // namespace

LocalSignInOutcome attemptLocalSignIn(const LocalCredentialState& state, std::chrono::system_clock::time_point now,
                                      bool secretMatches) {
    const auto outcome = core::domain_attempt_local_sign_in(
        {state.hasSecret, state.disabledAt, state.lockedUntil, state.failedAttemptCount, state.forcePasswordChange},
        orvik_common::time::iso8601_utc(now), secretMatches);
    return {outcome.success, outcome.message, outcome.force_password_change, outcome.failed_attempt_count,
            outcome.locked_until};
}

std::optional<LocalSignInAccount> resolveLocalAuthUser(const std::optional<std::string>& email,
                                                       const std::optional<std::string>& userId,
                                                       const std::optional<std::string>& username,
                                                       const std::vector<LocalSignInAccount>& accounts) {
    const auto found = core::domain_resolve_local_auth_user(signInAccountsToCore(accounts), userId, username, email);
    if (!found) return std::nullopt;
    return LocalSignInAccount{found->id, found->role, found->is_active, found->email, found->name};
}

bool hasConfiguredLocalAccount(const std::vector<LocalCredentialSummary>& credentials,
                               const std::vector<LocalSignInAccount>& users) {
    return core::domain_has_configured_local_account(credentialsToCore(credentials), signInAccountsToCore(users));
}

std::optional<std::string> localAuthRouteTarget(const std::vector<LocalCredentialSummary>& credentials,
                                                const std::string& status,
                                                const std::vector<LocalSignInAccount>& users) {
    return core::domain_local_auth_route_target(credentialsToCore(credentials), status, signInAccountsToCore(users));
}

UserSavePlan planUserSave(const std::optional<ManagedUser>& actor,
                          const std::optional<std::set<std::string>>& actorPermissions, const UserPatch& patch,
                          const std::string& userId, const std::vector<ManagedUser>& users) {
    std::vector<core::DomainManagedUser> stored;
    stored.reserve(users.size());
    for (const auto& user : users) stored.push_back(managedUserToCore(user));
    std::optional<core::DomainManagedUser> acting;
    if (actor) acting = managedUserToCore(*actor);
    std::optional<std::vector<std::string>> permissions;
    if (actorPermissions) permissions.emplace(actorPermissions->begin(), actorPermissions->end());
    const auto plan = core::domain_plan_user_save_by_actor(
        acting, permissions, {patch.name, patch.email, patch.role, patch.isActive}, userId, stored);
    if (plan.kind != "save") return UserSaveRefused{plan.refusal.value_or("")};
    return UserToSave{plan.name.value_or(""), plan.email.value_or(""), plan.role.value_or(""),
                      plan.is_active.value_or(false), plan.version.value_or(0)};
}

std::set<std::string> permissionsForRole(const std::string& role) {
    const auto keys = core::domain_permissions_for_role(role);
    return {keys.begin(), keys.end()};
}

const std::vector<PosActionPermission>& posActionPermissions() {
    static const std::vector<PosActionPermission> actions = {
        {"sales.priceOverride", "Apply discounts", "Apply preset or custom discounts to a sale."},
        {"pos.refund", "Refund sales", "Return goods or money from a completed till sale."},
        {"pos.ticket.void", "Void parked tickets", "Cancel an unpaid parked ticket."},
        {"pos.ticket.manageAll", "Manage all parked tickets", "Assign or reassign tickets owned by another employee."},
        {"pos.cash.manage", "Manage drawer cash", "Record cash paid into or out of an open shift."},
        {"pos.shift.manage", "Open and close shifts", "Start a till shift and close it against counted cash."},
        {"pos.shift.viewVariance", "View shift reports", "See expected drawer cash and shift variance."},
        {"pos.drawer.open", "Open drawer without sale", "Kick the cash drawer without recording a sale."},
        {"pos.approvals.review", "Review POS approvals", "Approve or deny live refund and ticket-void requests."},
    };
    return actions;
}

const std::set<std::string>& posActionPermissionIds() {
    static const std::set<std::string> ids = [] {
        std::set<std::string> built;
        for (const auto& action : posActionPermissions()) built.insert(action.id);
        return built;
    }();
    return ids;
}

}  // namespace orvik_domain::auth
