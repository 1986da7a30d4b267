#pragma once
// Local sign-in: one attempt against a credential, with lock-out after five
// wrong secrets; who a typed login belongs to; where an unsigned device goes.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvik_core::access {

inline constexpr const char* kCredentialInvalid = "Account or credential is invalid.";
inline constexpr const char* kAccountLocked = "This local account is temporarily locked.";

struct CredentialState {
    bool has_secret = false;  // the credential holds the kind of secret being tried
    std::optional<std::string> disabled_at;
    std::optional<std::string> locked_until;  // ISO-8601 UTC
    std::int64_t failed_attempt_count = 0;
    bool force_password_change = false;
};

struct SignInOutcome {
    bool success = false;
    std::optional<std::string> message;
    bool force_password_change = false;
    std::int64_t failed_attempt_count = 0;    // to store
    std::optional<std::string> locked_until;  // to store
};

// now: ISO-8601 UTC; secret_matches: whether the typed secret verified.
SignInOutcome attempt_local_sign_in(const CredentialState& state, std::string_view now, bool secret_matches);

// A typed PIN of exactly four ASCII digits, a stored PIN hash, and no PIN-disabled time.
bool local_pin_is_usable(const std::optional<std::string>& pin, bool has_pin,
                         const std::optional<std::string>& pin_disabled_at);

struct SignInAccount {
    std::string id;
    std::string role;
    bool is_active = false;
    std::string email;  // the login: an email address or a username
    std::string name;
};

struct CredentialSummary {
    std::string user_id;
    bool has_password = false;
    bool has_pin = false;
    std::optional<std::string> disabled_at;
    std::optional<std::string> locked_until;
    std::int64_t failed_attempt_count = 0;
    bool force_password_change = false;
    std::optional<std::string> last_authenticated_at;
};

// The first active account matching the user id, else the login (by id,
// email, then name), else the email.
std::optional<SignInAccount> resolve_local_auth_user(std::span<const SignInAccount> accounts,
                                                     const std::optional<std::string>& user_id,
                                                     const std::optional<std::string>& login,
                                                     const std::optional<std::string>& email);

// An active owner or admin with a password credential that was never disabled.
bool has_configured_local_account(std::span<const CredentialSummary> credentials,
                                  std::span<const SignInAccount> accounts);

// "/lock", "/local-admin", or none once signed in.
std::optional<std::string> local_auth_route_target(std::span<const CredentialSummary> credentials,
                                                   std::string_view sign_in_status,
                                                   std::span<const SignInAccount> accounts);

}  // namespace orvik_core::access
