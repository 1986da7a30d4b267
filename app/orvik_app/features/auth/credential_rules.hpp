#pragma once
// Who may write whose local password or PIN, what a new one must look like, and how long a
// proof of identity lasts. Pure rules over plain values; the sign-in controller gathers them.

#include <QDateTime>

#include <optional>
#include <string>

namespace orvik_app::auth {

// When the current person last proved who they are, and who.
struct StepUpProof {
    QDateTime at;  // by the step-up clock (local time)
    std::string userId;

    bool operator==(const StepUpProof&) const = default;
};

inline constexpr qint64 kStepUpSeconds = 120;

// True only for a proof of signedInUserId that is at least 0 and under 120 s old at now.
bool proofIsFresh(const std::optional<StepUpProof>& proof, const std::optional<std::string>& signedInUserId,
                  const QDateTime& now);

// What the write rule needs to know about the device and the signed-in person.
struct CredentialWriter {
    bool lanClient = false;                     // people and secrets belong to a hub
    std::optional<std::string> signedInUserId;  // none: nobody signed in
    std::string signedInRole;                   // the signed-in person's role
    bool forceChange = false;                   // that person holds a temporary password
    bool mayManageUsers = false;                // their role grants "users.manage"
    bool freshProof = false;                    // a step-up proof under 120 s old
};

// The refusal sentence of writing targetUserId's password or PIN, or none. targetRole: the
// target's role as stored (none when the target has no row).
std::optional<std::string> credentialWriteRefusal(const CredentialWriter& writer, const std::string& targetUserId,
                                                  const std::optional<std::string>& targetRole);

// hubOwned: the change concerns people or secrets a hub would keep.
std::optional<std::string> stepUpRefusal(const CredentialWriter& writer, bool hubOwned = true);

// "Password must be at least 8 characters." for fewer than 8 UTF-16 code units; nothing is trimmed.
std::optional<std::string> passwordRefusal(const std::string& password);
// The trimmed PIN when it is exactly four ASCII digits, else none.
std::optional<std::string> normalisedPin(const std::string& pin);
// Exactly four ASCII digits, nothing trimmed.
bool isFourDigitPin(const std::string& pin);

// 16 lowercase hex digits of 8 bytes from the system's secure random source.
std::string newCredentialSalt();

}  // namespace orvik_app::auth
