#pragma once
// Logins, invitations and saving a user: who may manage users, and what would
// leave a workspace with nobody able to administer it.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::access {

// Trimmed and lower-cased.
std::string normalize_login(std::string_view login);
// "Enter a username or email.", the email or the username format sentence, or none.
std::optional<std::string> login_format_refusal(std::string_view login);

struct Invitation {
    std::string login;
    std::vector<std::string> existing_logins;
    std::string role;
    std::optional<std::string> inviter_role;
    std::string temporary_password;
    std::string password_confirmation;
    std::string pin;
};
// The first refusal of an invitation, or none.
std::optional<std::string> user_invite_refusal(const Invitation& invitation);

struct ManagedUser {
    std::string id;
    std::string name;
    std::string email;
    std::string role;
    bool is_active = false;
    double version = 0;  // the row version as a number (0 when it is none)
};

struct UserPatch {  // absent: unchanged
    std::optional<std::string> name = std::nullopt;
    std::optional<std::string> email = std::nullopt;
    std::optional<std::string> role = std::nullopt;
    std::optional<bool> is_active = std::nullopt;
};

struct UserSavePlan {
    std::string kind;                    // "refused" or "save"
    std::optional<std::string> refusal;  // the refusal code
    std::optional<std::string> name;
    std::optional<std::string> email;
    std::optional<std::string> role;
    std::optional<bool> is_active;
    std::optional<double> version;  // the version to save
};

// The sentence the App shows for a refusal code; empty for an unknown code.
std::string user_save_refusal_sentence(std::string_view code);

// With updated put in place of the user of the same id (or added), some
// active user is an owner or an admin.
bool has_active_privileged_user_after_update(std::span<const ManagedUser> users, const ManagedUser& updated);

// user: the user being changed, none when creating one.
UserSavePlan plan_user_save(const std::optional<ManagedUser>& user, const UserPatch& patch, std::string_view actor_id,
                            std::span<const ManagedUser> users,
                            const std::optional<std::vector<std::string>>& actor_permissions);

// The users screen's save of a stored user, checked in this order: "missing"
// (user_id is not among users), "forbidden" (an actor without "users.manage",
// read from actor_permissions when given, else from the actor's role; skipped
// without an actor), "no-email", then, only when the login changes,
// "invalid-login" and "login-taken", "self-deactivation", "owner-escalation"
// (an owner made or edited by anyone but an owner), "last-privileged". The
// saved name is the trimmed name, else the login before its "@", else "User".
UserSavePlan plan_user_save_by_actor(const std::optional<ManagedUser>& actor,
                                     const std::optional<std::vector<std::string>>& actor_permissions,
                                     const UserPatch& patch, std::string_view user_id,
                                     std::span<const ManagedUser> users);

}  // namespace orvik_core::access
