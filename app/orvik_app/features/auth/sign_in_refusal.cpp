#include "features/auth/sign_in_refusal.hpp"

#include "features/auth/auth_sentences.hpp"

namespace orvik_app::auth {

namespace {
// The same threshold as the core's lock rule.
constexpr std::int64_t kRefusalLockThreshold = 5;
}  // namespace

std::string signInRefusal(bool usedPin, const std::optional<orvik_domain::auth::LocalSignInOutcome>& outcome,
                          std::int64_t failedBefore, bool warnBeforeLock) {
    if (outcome) {
        if (outcome->error && *outcome->error == sentences::kAccountLocked) return sentences::kTooManyTries;
        const bool counted = outcome->failedAttemptCount > failedBefore;
        if (counted && outcome->failedAttemptCount >= kRefusalLockThreshold) return sentences::kTooManyTries;
        if (usedPin && warnBeforeLock && counted && outcome->failedAttemptCount == kRefusalLockThreshold - 1) {
            return sentences::kPinOneMoreTry;
        }
    }
    return usedPin ? sentences::kWrongPin : sentences::kWrongPassword;
}

std::string hubSignInRefusal(const std::string& described, bool pinGiven) {
    if (described == sentences::kCredentialInvalid) return pinGiven ? sentences::kWrongPin : sentences::kWrongPassword;
    if (described == sentences::kAccountLocked) return sentences::kTooManyTries;
    return described;
}

}  // namespace orvik_app::auth
