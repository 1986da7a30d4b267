#pragma once
// What the lock screen shows, worked out from plain values: the people one can pick and their
// order, who is pre-selected, which stage shows, and how a lock-out reads.

#include "features/auth/account_lists.hpp"

#include <QColor>
#include <QDateTime>
#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace orvik_app::auth {

// One person on the picker.
struct LockPerson {
    LockSwitchAccount account;
    QString roleLabel;
    std::optional<int> openSales;         // set when the person's work is parked on this till
    bool onShift = false;                 // an open time-clock entry started today
    std::optional<QDateTime> lastSignIn;  // local time

    bool parkedHere() const { return openSales.has_value(); }
};

// parkedOpenSales: user id -> open sales of the people parked on this till (not the session's).
std::vector<LockPerson> lockPeople(const std::vector<LockSwitchAccount>& accounts,
                                   const std::map<std::string, int>& parkedOpenSales,
                                   const std::vector<LocalCredentialEntity>& credentials,
                                   const std::set<std::string>& onShiftIds,
                                   const std::function<QString(const std::string& role)>& roleLabel);

// Parked people first (earliest sign-in first), then people on shift, then everyone else (each
// latest sign-in first, then by name without regard to case).
std::vector<LockPerson> lockOrdered(std::vector<LockPerson> people);

// The pre-selected person's index in people, or none.
std::optional<std::size_t> lockPreselected(const std::vector<LockPerson>& people,
                                           const std::optional<std::string>& lastUserId,
                                           const std::optional<std::string>& chosenId, bool someoneElse);

enum class LockStage { noAccounts, recovery, client, pick, pin, password };
enum class LockMode { automatic, password, pick };

struct LockStageInputs {
    bool client = false;            // joined to a hub as a till
    bool hasLocalAccounts = false;  // someone can sign in here with a password
    bool recoveryApprovalHeld = false;
    LockMode mode = LockMode::automatic;
    bool hasPeople = false;
    std::optional<bool> preselectedHasPin;  // none: nobody pre-selected
};
LockStage lockStage(const LockStageInputs& inputs);

// The trimmed e-mail, else the trimmed name, else the id.
QString lockIdentifierFor(const AppUserEntity& user);
// Whether a typed username names the person (e-mail, name or id; case and blanks ignored).
bool lockTypedMatches(const QString& typed, const AppUserEntity& user);

// A person's fixed colours: the fill by a hash of the id, the ink given.
QColor lockPastel(const std::string& userId, bool dark);

// The later of a stored "locked_until" (UTC text) and a local lock-out, when after now.
std::optional<QDateTime> lockLockedUntil(const std::optional<std::string>& storedLockedUntil,
                                         const std::optional<QDateTime>& local, const QDateTime& now);

// "Too many wrong tries. You can try again at 07:05." in the language given.
QString lockTryAgainAt(const QString& locale, const QDateTime& until);

}  // namespace orvik_app::auth
