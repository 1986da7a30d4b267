#pragma once
// The refusal and notice sentences of signing in and of credential writes. They are the
// system's own texts: the failure-message table recognises them word for word.

namespace orvik_app::auth::sentences {

inline constexpr const char* kSignedIn = "Signed in.";
inline constexpr const char* kSignedInThroughHub = "Signed in through the hub.";
inline constexpr const char* kSignedInWithCloud = "Signed in with Orvik Cloud.";
inline constexpr const char* kUnlocked = "Unlocked.";

inline constexpr const char* kWrongPassword = "Wrong username or password.";
inline constexpr const char* kWrongPin = "That PIN is not right. Try again.";
inline constexpr const char* kPinOneMoreTry = "That PIN is not right. One more wrong try locks it for 15 minutes.";
inline constexpr const char* kTooManyTries = "Too many wrong tries. Wait 15 minutes, then try again.";
inline constexpr const char* kTillFull = "This till already has 8 people signed in. Ask someone to log out first.";
inline constexpr const char* kNoLongerJoined = "This device is no longer joined to a hub.";
inline constexpr const char* kNoLongerSignedIn = "This session is no longer signed in.";
inline constexpr const char* kEnterPin = "Enter your 4-digit PIN.";
inline constexpr const char* kOnlyOwnerOrManagerSignsOut = "Only an owner or manager can sign somebody else out.";
inline constexpr const char* kNothingToCheck =
    "This device has no password or PIN of yours to check. Ask an owner or admin to set your password.";

// The core's refusals, as attemptLocalSignIn and the hub give them.
inline constexpr const char* kCredentialInvalid = "Account or credential is invalid.";
inline constexpr const char* kAccountLocked = "This local account is temporarily locked.";

inline constexpr const char* kOwnSecretOnHub =
    "Your password and PIN are kept on the hub. Change them on the hub device.";
inline constexpr const char* kPeopleOnHub =
    "People, roles, passwords and PINs are kept on the hub. Change them on the hub device.";
inline constexpr const char* kReplaceTemporaryFirst = "Replace your temporary password before changing anyone else's.";
inline constexpr const char* kRoleCannotChangeOthers = "Your role cannot change another person's password or PIN.";
inline constexpr const char* kOnlyOwnerChangesOwner =
    "Only an owner can change an owner's password, PIN, role or access.";
inline constexpr const char* kConfirmItIsYou = "Confirm it is you first: enter your own password or PIN.";
inline constexpr const char* kPasswordTooShort = "Password must be at least 8 characters.";
inline constexpr const char* kPasswordBeforePin = "Set a password before adding a PIN.";
inline constexpr const char* kPinFourDigits = "PIN must be exactly 4 digits.";

}  // namespace orvik_app::auth::sentences
