#include "orvik_core/access/local_sign_in.hpp"

#include <chrono>

#include "orvik_common/time/time_text.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::access {

namespace {

constexpr std::chrono::milliseconds kLockOut{900'000};
constexpr std::int64_t kAttemptsBeforeLock = 5;

bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

std::string trimmed_lower(std::string_view text) { return text::lower(text::trim_ecma(text)); }

}  // namespace

SignInOutcome attempt_local_sign_in(const CredentialState& state, std::string_view now, bool secret_matches) {
    SignInOutcome out;
    out.force_password_change = state.force_password_change;
    out.failed_attempt_count = state.failed_attempt_count;
    out.locked_until = state.locked_until;
    if (!state.has_secret || filled(state.disabled_at)) {
        out.message = kCredentialInvalid;
        return out;
    }
    const auto at = orvik_common::time::parse_rfc3339(now);
    if (filled(state.locked_until)) {
        const auto until = orvik_common::time::parse_rfc3339(*state.locked_until);
        if (until && at && *until > *at) {
            out.message = kAccountLocked;
            return out;
        }
    }
    if (secret_matches) {
        out.success = true;
        out.failed_attempt_count = 0;
        out.locked_until.reset();
        return out;
    }
    out.message = kCredentialInvalid;
    out.failed_attempt_count = state.failed_attempt_count + 1;
    out.locked_until.reset();
    if (out.failed_attempt_count >= kAttemptsBeforeLock && at)
        out.locked_until = orvik_common::time::iso8601_utc(*at + kLockOut);
    return out;
}

bool local_pin_is_usable(const std::optional<std::string>& pin, bool has_pin,
                         const std::optional<std::string>& pin_disabled_at) {
    if (!pin || !has_pin) return false;
    if (pin_disabled_at && !text::trim_ecma(*pin_disabled_at).empty()) return false;
    if (pin->size() != 4) return false;
    for (const char c : *pin)
        if (c < '0' || c > '9') return false;
    return true;
}

std::optional<SignInAccount> resolve_local_auth_user(std::span<const SignInAccount> accounts,
                                                     const std::optional<std::string>& user_id,
                                                     const std::optional<std::string>& login,
                                                     const std::optional<std::string>& email) {
    const auto first = [&](auto&& matches) -> std::optional<SignInAccount> {
        for (const auto& account : accounts)
            if (account.is_active && matches(account)) return account;
        return std::nullopt;
    };
    if (user_id) {
        const std::string id = text::trim_ecma(*user_id);
        if (!id.empty()) return first([&](const SignInAccount& a) { return a.id == id; });
    }
    if (login) {
        const std::string wanted = trimmed_lower(*login);
        if (!wanted.empty()) {
            if (auto found = first([&](const SignInAccount& a) { return text::lower(a.id) == wanted; })) return found;
            if (auto found = first([&](const SignInAccount& a) { return trimmed_lower(a.email) == wanted; }))
                return found;
            return first([&](const SignInAccount& a) { return trimmed_lower(a.name) == wanted; });
        }
    }
    if (email) {
        const std::string wanted = trimmed_lower(*email);
        if (!wanted.empty()) return first([&](const SignInAccount& a) { return text::lower(a.email) == wanted; });
    }
    return std::nullopt;
}

bool has_configured_local_account(std::span<const CredentialSummary> credentials,
                                  std::span<const SignInAccount> accounts) {
    for (const auto& account : accounts) {
        if (!account.is_active || (account.role != "owner" && account.role != "admin")) continue;
        for (const auto& credential : credentials)
            if (credential.user_id == account.id && credential.has_password && !credential.disabled_at) return true;
    }
    return false;
}

std::optional<std::string> local_auth_route_target(std::span<const CredentialSummary> credentials,
                                                   std::string_view sign_in_status,
                                                   std::span<const SignInAccount> accounts) {
    if (sign_in_status == "loading") return "/lock";
    if (sign_in_status == "signed_in") return std::nullopt;
    return has_configured_local_account(credentials, accounts) ? "/lock" : "/local-admin";
}

}  // namespace orvik_core::access
