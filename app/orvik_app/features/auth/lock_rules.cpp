#include "features/auth/lock_rules.hpp"

#include "features/auth/auth_time_texts.hpp"

#include <algorithm>
#include <array>

namespace orvik_app::auth {

namespace {

QString lockLowerTrimmed(const std::string& text) { return QString::fromStdString(text).trimmed().toLower(); }

// Before every real time.
const QDateTime& lockNeverSignedIn() {
    static const QDateTime never(QDate(0, 1, 1), QTime(0, 0));
    return never;
}

}  // namespace

std::vector<LockPerson> lockPeople(const std::vector<LockSwitchAccount>& accounts,
                                   const std::map<std::string, int>& parkedOpenSales,
                                   const std::vector<LocalCredentialEntity>& credentials,
                                   const std::set<std::string>& onShiftIds,
                                   const std::function<QString(const std::string& role)>& roleLabel) {
    std::map<std::string, QDateTime> lastSignIn;
    for (const auto& credential : credentials) {
        if (!credential.lastAuthenticatedAt()) continue;
        const QDateTime at =
            QDateTime::fromString(QString::fromStdString(*credential.lastAuthenticatedAt()), Qt::ISODateWithMs);
        if (at.isValid()) lastSignIn[credential.userId()] = at.toLocalTime();
    }
    std::vector<LockPerson> people;
    for (const auto& account : accounts) {
        LockPerson person{account,
                          roleLabel ? roleLabel(account.user.role()) : QString::fromStdString(account.user.role())};
        if (const auto parked = parkedOpenSales.find(account.user.id()); parked != parkedOpenSales.end()) {
            person.openSales = parked->second;
        }
        person.onShift = onShiftIds.count(account.user.id()) > 0;
        if (const auto at = lastSignIn.find(account.user.id()); at != lastSignIn.end()) person.lastSignIn = at->second;
        people.push_back(std::move(person));
    }
    return people;
}

std::vector<LockPerson> lockOrdered(std::vector<LockPerson> people) {
    auto group = [](const LockPerson& p) { return p.parkedHere() ? 0 : p.onShift ? 1 : 2; };
    std::stable_sort(people.begin(), people.end(), [&](const LockPerson& a, const LockPerson& b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb) return ga < gb;
        const QDateTime& ta = a.lastSignIn ? *a.lastSignIn : lockNeverSignedIn();
        const QDateTime& tb = b.lastSignIn ? *b.lastSignIn : lockNeverSignedIn();
        if (ga == 0) return ta < tb;
        if (ta != tb) return ta > tb;
        return lockLowerTrimmed(a.account.user.name()) < lockLowerTrimmed(b.account.user.name());
    });
    return people;
}

std::optional<std::size_t> lockPreselected(const std::vector<LockPerson>& people,
                                           const std::optional<std::string>& lastUserId,
                                           const std::optional<std::string>& chosenId, bool someoneElse) {
    auto indexOf = [&](const std::optional<std::string>& id) -> std::optional<std::size_t> {
        if (!id) return std::nullopt;
        for (std::size_t i = 0; i < people.size(); ++i) {
            if (people[i].account.user.id() == *id) return i;
        }
        return std::nullopt;
    };
    if (someoneElse) return indexOf(chosenId);
    if (const auto chosen = indexOf(chosenId)) return chosen;
    const auto last = indexOf(lastUserId);
    if (last) {
        const bool othersParked = std::any_of(people.begin(), people.end(), [&](const LockPerson& p) {
            return p.parkedHere() && p.account.user.id() != *lastUserId;
        });
        if (!othersParked || !people[*last].account.hasPin) return last;
    }
    if (people.size() == 1) return 0;
    return std::nullopt;
}

LockStage lockStage(const LockStageInputs& in) {
    if (!in.client && !in.hasLocalAccounts) return LockStage::noAccounts;
    if (in.recoveryApprovalHeld) return LockStage::recovery;
    if (in.client) return LockStage::client;
    if (in.mode == LockMode::password || !in.hasPeople) return LockStage::password;
    if (in.mode == LockMode::pick || !in.preselectedHasPin) return LockStage::pick;
    return *in.preselectedHasPin ? LockStage::pin : LockStage::password;
}

QString lockIdentifierFor(const AppUserEntity& user) {
    const QString email = QString::fromStdString(user.email()).trimmed();
    if (!email.isEmpty()) return email;
    const QString name = QString::fromStdString(user.name()).trimmed();
    if (!name.isEmpty()) return name;
    return QString::fromStdString(user.id());
}

bool lockTypedMatches(const QString& typed, const AppUserEntity& user) {
    const QString text = typed.trimmed().toLower();
    if (text.isEmpty()) return false;
    return text == lockLowerTrimmed(user.email()) || text == lockLowerTrimmed(user.name()) ||
           text == QString::fromStdString(user.id()).toLower();
}

QColor lockPastel(const std::string& userId, bool dark) {
    static constexpr std::array<QRgb, 6> kLight = {0xFFCFEBD9, 0xFFCFE3F6, 0xFFE3DAF7,
                                                   0xFFFCDDC9, 0xFFF2E6C4, 0xFFF5D5DE};
    static constexpr std::array<QRgb, 6> kDark = {0xFF214232, 0xFF1F3550, 0xFF342C52,
                                                  0xFF4D3423, 0xFF433A22, 0xFF4A2A34};
    std::uint64_t h = 0;
    for (const QChar c : QString::fromStdString(userId)) h = (h * 31 + c.unicode()) % (1ULL << 31);
    const std::size_t index = h % 6;
    return QColor::fromRgba(dark ? kDark[index] : kLight[index]);
}

std::optional<QDateTime> lockLockedUntil(const std::optional<std::string>& storedLockedUntil,
                                         const std::optional<QDateTime>& local, const QDateTime& now) {
    std::optional<QDateTime> until;
    if (storedLockedUntil) {
        const QDateTime stored = QDateTime::fromString(QString::fromStdString(*storedLockedUntil), Qt::ISODateWithMs);
        if (stored.isValid()) until = stored.toLocalTime();
    }
    if (local && (!until || *local > *until)) until = local;
    if (until && *until > now) return until;
    return std::nullopt;
}

QString lockTryAgainAt(const QString& locale, const QDateTime& until) {
    if (locale == QLatin1String("sw")) {
        return QStringLiteral("Majaribio mengi mno yasiyo sahihi. Unaweza kujaribu tena saa ") + authClock(until) +
               QLatin1Char('.');
    }
    return QStringLiteral("Too many wrong tries. You can try again at ") + authClock(until) + QLatin1Char('.');
}

}  // namespace orvik_app::auth
