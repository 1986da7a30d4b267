#pragma once
// The rules of the local admin screen: the typed password, PINs that are easy to guess, and
// whether the device is being set up for the first time.

#include "orvik_native/entities/entities.hpp"

#include <QString>

#include <optional>
#include <string>

namespace orvik_app::auth {

inline constexpr const char* kPasswordMismatch = "Password confirmation does not match.";
inline constexpr const char* kNoOwnerOrAdmin =
    "This workspace has no active owner or administrator. Sign in with Orvik Cloud again to repair it, or reset this "
    "app and start over.";

// The refusal of a new password and its confirmation, or none. Nothing is trimmed.
std::optional<std::string> localAdminPasswordComplaint(const QString& password, const QString& confirmation);

// Four ASCII digits that are all equal, a run up or down, or a year from 1940 to 2029.
// Anything that is not exactly four digits is not weak.
bool isWeakPin(const QString& pin);

// The target has no credential or no password hash yet.
bool isFirstLocalSetup(const std::optional<orvik_native::entities::AppUserEntity>& target,
                       const std::optional<orvik_native::entities::LocalCredentialEntity>& credential);

}  // namespace orvik_app::auth
