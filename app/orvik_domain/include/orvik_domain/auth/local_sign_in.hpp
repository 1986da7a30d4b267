#pragma once
// Signing in on the device, the gate screen before anyone is signed in,
// saving a staff user and the built-in role permissions: rules the App and the
// LAN hub must apply identically, so the core holds them and these fronts
// only copy records across.

#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace orvik_domain::auth {

// One staff user as the sign-in rules see it.
struct LocalSignInAccount {
    std::string id;
    std::string role;
    bool isActive = false;
    std::string email;
    std::string name;

    bool operator==(const LocalSignInAccount&) const = default;
};

// One stored local credential.
struct LocalCredentialSummary {
    std::string userId;
    bool hasPassword = false;  // a password hash is stored
    bool hasPin = false;       // a PIN hash is stored
    std::optional<std::string> disabledAt;
    std::optional<std::string> lockedUntil;  // ISO-8601 UTC
    std::int64_t failedAttemptCount = 0;
    bool forcePasswordChange = false;
    std::optional<std::string> lastAuthenticatedAt;

    bool operator==(const LocalCredentialSummary&) const = default;
};

// The state one sign-in attempt starts from.
struct LocalCredentialState {
    bool hasSecret = false;  // the credential holds the secret being tried (PIN or password hash)
    std::optional<std::string> disabledAt;
    std::optional<std::string> lockedUntil;
    std::int64_t failedAttemptCount = 0;
    bool forcePasswordChange = false;

    bool operator==(const LocalCredentialState&) const = default;
};

// The rule's answer, written back onto the credential row by the caller.
struct LocalSignInOutcome {
    bool accepted = false;
    std::optional<std::string> error;  // the refusal sentence
    bool forcePasswordChange = false;
    std::int64_t failedAttemptCount = 0;     // the new count
    std::optional<std::string> lockedUntil;  // the new lock time

    bool operator==(const LocalSignInOutcome&) const = default;
};

// A staff user as the user-save rule sees it.
struct ManagedUser {
    std::string id;
    std::string name;
    std::string email;
    std::string role;
    bool isActive = false;
    std::int64_t version = 0;  // the row's version

    bool operator==(const ManagedUser&) const = default;
};

// What the users screen changes; a field left none keeps the stored value.
struct UserPatch {
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> role;
    std::optional<bool> isActive;

    bool operator==(const UserPatch&) const = default;
};

struct UserToSave {
    std::string name;
    std::string email;
    std::string role;
    bool isActive = false;
    double version = 0;  // the stored version plus 1

    bool operator==(const UserToSave&) const = default;
};

struct UserSaveRefused {
    // "missing", "forbidden", "no-email", "invalid-login", "login-taken",
    // "self-deactivation", "owner-escalation" or "last-privileged".
    std::string reason;

    bool operator==(const UserSaveRefused&) const = default;
};

using UserSavePlan = std::variant<UserToSave, UserSaveRefused>;

// now is written as ISO-8601 UTC text; secretMatches: the typed password or
// PIN matched the stored hash (the caller checks the hash first).
LocalSignInOutcome attemptLocalSignIn(const LocalCredentialState& state, std::chrono::system_clock::time_point now,
                                      bool secretMatches);
std::optional<LocalSignInAccount> resolveLocalAuthUser(const std::optional<std::string>& email,
                                                       const std::optional<std::string>& userId,
                                                       const std::optional<std::string>& username,
                                                       const std::vector<LocalSignInAccount>& accounts);
bool hasConfiguredLocalAccount(const std::vector<LocalCredentialSummary>& credentials,
                               const std::vector<LocalSignInAccount>& users);
// status: "loading", "setup_required", "signed_out" or "signed_in"; none means no gate.
std::optional<std::string> localAuthRouteTarget(const std::vector<LocalCredentialSummary>& credentials,
                                                const std::string& status,
                                                const std::vector<LocalSignInAccount>& users);
// actor: the signed-in user; actorPermissions: the permission keys of the
// actor's role (none when the actor has no row); userId: the user being saved.
UserSavePlan planUserSave(const std::optional<ManagedUser>& actor,
                          const std::optional<std::set<std::string>>& actorPermissions, const UserPatch& patch,
                          const std::string& userId, const std::vector<ManagedUser>& users);
std::set<std::string> permissionsForRole(const std::string& role);

// One sensitive till action.
struct PosActionPermission {
    std::string id;
    std::string label;
    std::string description;

    bool operator==(const PosActionPermission&) const = default;
};

// The nine sensitive till actions, in their fixed order.
const std::vector<PosActionPermission>& posActionPermissions();
const std::set<std::string>& posActionPermissionIds();

}  // namespace orvik_domain::auth
