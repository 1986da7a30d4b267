#pragma once
// The device's signed-in state, as the gate, the router and the lock screen read it.
// A plain value: whoever watches the sign-in controller copies it freely.

#include "orvik_native/entities/entities.hpp"

#include <optional>
#include <string>

namespace orvik_app::auth {

enum class LocalAuthStatus {
    setupRequired,  // no owner or admin has a usable password yet: the first one must be created
    signedOut,
    signedIn,
};

enum class AuthTone { info, error };

// A complete English sentence; screens pass it through the failure-message table.
struct AuthNotice {
    AuthTone tone = AuthTone::info;
    std::string message;

    bool operator==(const AuthNotice&) const = default;
};

struct LocalSession {
    LocalAuthStatus status = LocalAuthStatus::signedOut;
    std::optional<orvik_native::entities::AppUserEntity> user;  // only while signedIn
    // The person holds a temporary password and must replace it before anything else.
    bool forceChange = false;
    std::optional<AuthNotice> notice;  // the last message for the lock screen

    bool signedIn() const { return status == LocalAuthStatus::signedIn && user.has_value(); }
    // The signed-in person's id, none otherwise.
    std::optional<std::string> activeUserId() const;

    bool operator==(const LocalSession&) const = default;
};

inline constexpr const char* kSignInToOpen = "Sign in to open this workspace.";

// The one session used after every sign-out and park.
LocalSession signedOutSession();

}  // namespace orvik_app::auth
