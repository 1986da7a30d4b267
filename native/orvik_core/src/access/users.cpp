#include "orvik_core/access/users.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "orvik_core/access/permissions.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::access {

namespace {

bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }
bool is_ascii_lower_alnum(char c) { return (c >= 'a' && c <= 'z') || is_ascii_digit(c); }

bool has_white_space(std::string_view text) {
    for (const char32_t c : text::code_points(text))
        if (text::is_ecma_space(c)) return true;
    return false;
}

bool plausible_email(std::string_view login) {
    if (has_white_space(login)) return false;
    const auto at = login.find('@');
    if (at == 0 || login.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view domain = login.substr(at + 1);
    const auto dot = domain.find('.', 1);
    return dot != std::string_view::npos && dot + 1 < domain.size();
}

bool plausible_username(std::string_view login) {
    // Characters are ASCII by rule, so bytes count as characters here.
    if (login.size() < 3 || login.size() > 32) return false;
    if (!is_ascii_lower_alnum(login.front())) return false;
    return std::all_of(login.begin(), login.end(),
                       [](char c) { return is_ascii_lower_alnum(c) || c == '.' || c == '_' || c == '-'; });
}

bool is_four_digits(std::string_view pin) {
    return pin.size() == 4 && std::all_of(pin.begin(), pin.end(), is_ascii_digit);
}

bool privileged(const ManagedUser& user) { return user.is_active && (user.role == "owner" || user.role == "admin"); }

const ManagedUser* user_by_id(std::span<const ManagedUser> users, std::string_view id) {
    for (const auto& user : users)
        if (user.id == id) return &user;
    return nullptr;
}

UserSavePlan refused(const char* code) {
    UserSavePlan plan;
    plan.kind = "refused";
    plan.refusal = code;
    return plan;
}

}  // namespace

std::string normalize_login(std::string_view login) { return text::lower(text::trim_ecma(login)); }

std::optional<std::string> login_format_refusal(std::string_view login) {
    const std::string normal = normalize_login(login);
    if (normal.empty()) return "Enter a username or email.";
    if (normal.find('@') != std::string::npos) {
        if (!plausible_email(normal)) return "Enter a valid email address.";
        return std::nullopt;
    }
    if (!plausible_username(normal)) return "A username is 3 to 32 letters or numbers, and may also use . _ or -.";
    return std::nullopt;
}

std::optional<std::string> user_invite_refusal(const Invitation& invitation) {
    const std::string login = normalize_login(invitation.login);
    if (login.empty()) return "Enter a username or email before inviting.";
    if (auto format = login_format_refusal(login)) return format;
    for (const auto& existing : invitation.existing_logins)
        if (text::lower(existing) == login) return login + " already exists.";
    if (invitation.role == "owner" && invitation.inviter_role.value_or("") != "owner")
        return "Only owners can add another owner.";
    if (text::utf16_length(text::trim_ecma(invitation.temporary_password)) < 8)
        return "Temporary password must be at least 8 characters.";
    if (invitation.password_confirmation != invitation.temporary_password)
        return "Password confirmation does not match.";
    const std::string pin = text::trim_ecma(invitation.pin);
    if (!pin.empty() && !is_four_digits(pin)) return "PIN must be exactly 4 digits.";
    return std::nullopt;
}

std::string user_save_refusal_sentence(std::string_view code) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 8> kSentences{{
        {"missing", "That user is no longer in this workspace."},
        {"forbidden", "Your role cannot manage users."},
        {"no-email", "A user needs a username or email to sign in with."},
        {"invalid-login",
         "Use an email address, or a username of 3 to 32 letters or numbers (. _ and - are allowed too)."},
        {"login-taken", "Somebody in this workspace already signs in with that."},
        {"self-deactivation", "You cannot deactivate yourself \u2014 nobody would be able to turn you back on."},
        {"owner-escalation", "Only an owner can create or change an owner."},
        {"last-privileged",
         "This would leave the workspace with no active owner or administrator, and nobody able to add one."},
    }};
    for (const auto& [known, sentence] : kSentences)
        if (known == code) return std::string(sentence);
    return "";
}

bool has_active_privileged_user_after_update(std::span<const ManagedUser> users, const ManagedUser& updated) {
    bool replaced = false;
    for (const auto& user : users) {
        if (user.id == updated.id) {
            replaced = true;
            if (privileged(updated)) return true;
        } else if (privileged(user)) {
            return true;
        }
    }
    return !replaced && privileged(updated);
}

UserSavePlan plan_user_save(const std::optional<ManagedUser>& user, const UserPatch& patch, std::string_view actor_id,
                            std::span<const ManagedUser> users,
                            const std::optional<std::vector<std::string>>& actor_permissions) {
    const ManagedUser* actor = user_by_id(users, actor_id);
    const std::string actor_role = actor ? actor->role : "";
    const bool may_manage = actor_permissions ? std::find(actor_permissions->begin(), actor_permissions->end(),
                                                          "users.manage") != actor_permissions->end()
                                              : role_has_permission(actor_role, "users.manage");
    if (!may_manage) return refused("forbidden");
    const ManagedUser* stored = user ? user_by_id(users, user->id) : nullptr;
    if (user && !stored) return refused("missing");

    ManagedUser next = stored ? *stored : ManagedUser{};
    if (!stored) {
        next.role = "viewer";
        next.is_active = true;
    }
    if (patch.name) next.name = *patch.name;
    if (patch.email) next.email = *patch.email;
    if (patch.role) next.role = *patch.role;
    if (patch.is_active) next.is_active = *patch.is_active;
    next.email = normalize_login(next.email);

    if (next.email.empty()) return refused("no-email");
    if (login_format_refusal(next.email)) return refused("invalid-login");
    for (const auto& other : users)
        if (other.id != next.id && normalize_login(other.email) == next.email) return refused("login-taken");
    if (stored && stored->id == actor_id && !next.is_active) return refused("self-deactivation");
    if ((next.role == "owner" || (stored && stored->role == "owner")) && actor_role != "owner")
        return refused("owner-escalation");
    if (!has_active_privileged_user_after_update(users, next)) return refused("last-privileged");

    UserSavePlan plan;
    plan.kind = "save";
    plan.name = next.name;
    plan.email = next.email;
    plan.role = next.role;
    plan.is_active = next.is_active;
    plan.version = (user ? user->version : 0) + 1;
    return plan;
}

UserSavePlan plan_user_save_by_actor(const std::optional<ManagedUser>& actor,
                                     const std::optional<std::vector<std::string>>& actor_permissions,
                                     const UserPatch& patch, std::string_view user_id,
                                     std::span<const ManagedUser> users) {
    const ManagedUser* stored = user_by_id(users, user_id);
    if (!stored) return refused("missing");
    if (actor) {
        const bool may_manage = actor_permissions ? std::find(actor_permissions->begin(), actor_permissions->end(),
                                                              "users.manage") != actor_permissions->end()
                                                  : role_has_permission(actor->role, "users.manage");
        if (!may_manage) return refused("forbidden");
    }

    const std::string login = normalize_login(patch.email ? *patch.email : stored->email);
    if (login.empty()) return refused("no-email");
    if (login != normalize_login(stored->email)) {
        if (login_format_refusal(login)) return refused("invalid-login");
        for (const auto& other : users)
            if (other.id != stored->id && normalize_login(other.email) == login) return refused("login-taken");
    }

    ManagedUser next = *stored;
    next.email = login;
    if (patch.role) next.role = *patch.role;
    if (patch.is_active) next.is_active = *patch.is_active;
    if (actor && actor->id == stored->id && !next.is_active) return refused("self-deactivation");
    if ((!actor || actor->role != "owner") && (next.role == "owner" || stored->role == "owner"))
        return refused("owner-escalation");

    next.name = text::trim_ecma(patch.name ? *patch.name : stored->name);
    if (next.name.empty()) next.name = login.substr(0, login.find('@'));
    if (next.name.empty()) next.name = "User";
    if (!has_active_privileged_user_after_update(users, next)) return refused("last-privileged");

    UserSavePlan plan;
    plan.kind = "save";
    plan.name = next.name;
    plan.email = next.email;
    plan.role = next.role;
    plan.is_active = next.is_active;
    plan.version = stored->version + 1;
    return plan;
}

}  // namespace orvik_core::access
