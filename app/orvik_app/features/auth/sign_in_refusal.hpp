#pragma once
// The sentence a person sees after a refused local sign-in, with the warning before a lock-out.

#include "orvik_domain/auth/local_sign_in.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace orvik_app::auth {

// usedPin: the attempt typed a PIN. failedBefore: the credential's failed-attempt count before
// this attempt, to tell whether this one was counted. warnBeforeLock: the person was picked
// from a list, so naming the lock-out reveals nothing about who exists.
std::string signInRefusal(bool usedPin, const std::optional<orvik_domain::auth::LocalSignInOutcome>& outcome,
                          std::int64_t failedBefore = 0, bool warnBeforeLock = true);

// The text of a hub's refusal as the person sees it: the hub's own rule sentences become the
// local ones, anything else is shown as described.
std::string hubSignInRefusal(const std::string& described, bool pinGiven);

}  // namespace orvik_app::auth
