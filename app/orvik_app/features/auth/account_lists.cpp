#include "features/auth/account_lists.hpp"

#include <QString>

#include <algorithm>
#include <map>

namespace orvik_app::auth {

namespace {
bool accountPinUsable(const LocalCredentialEntity& credential) {
    return credential.pinHash().has_value() && !credential.pinDisabledAt().has_value();
}
}  // namespace

orvik_domain::auth::LocalSignInAccount localSignInAccount(const AppUserEntity& user) {
    return {
        .id = user.id(), .role = user.role(), .isActive = user.isActive(), .email = user.email(), .name = user.name()};
}

orvik_domain::auth::LocalCredentialSummary localCredentialSummary(const LocalCredentialEntity& credential) {
    return {.userId = credential.userId(),
            .hasPassword = credential.passwordHash().has_value(),
            .hasPin = credential.pinHash().has_value(),
            .disabledAt = credential.disabledAt(),
            .lockedUntil = credential.lockedUntil(),
            .failedAttemptCount = credential.failedAttemptCount(),
            .forcePasswordChange = credential.forcePasswordChange(),
            .lastAuthenticatedAt = credential.lastAuthenticatedAt()};
}

std::optional<LocalCredentialEntity> credentialOf(const std::vector<LocalCredentialEntity>& credentials,
                                                  const std::string& userId) {
    for (const auto& credential : credentials) {
        if (credential.userId() == userId) return credential;
    }
    return std::nullopt;
}

std::vector<LockSwitchAccount> lockSwitchAccounts(bool lanClient, const std::vector<AppUserEntity>& users,
                                                  const std::vector<LocalCredentialEntity>& credentials) {
    if (lanClient) return {};
    std::map<std::string, const LocalCredentialEntity*> byUser;
    for (const auto& credential : credentials) byUser[credential.userId()] = &credential;
    std::vector<LockSwitchAccount> accounts;
    for (const auto& user : users) {
        if (!user.isActive()) continue;
        const auto found = byUser.find(user.id());
        if (found == byUser.end()) continue;
        accounts.push_back({user, accountPinUsable(*found->second)});
    }
    std::stable_sort(accounts.begin(), accounts.end(), [](const LockSwitchAccount& a, const LockSwitchAccount& b) {
        return QString::fromStdString(a.user.name()).toLower() < QString::fromStdString(b.user.name()).toLower();
    });
    return accounts;
}

std::vector<AppUserEntity> localAccounts(const std::vector<AppUserEntity>& users,
                                         const std::vector<LocalCredentialEntity>& credentials) {
    std::vector<AppUserEntity> accounts;
    for (const auto& user : users) {
        if (!user.isActive()) continue;
        const bool hasPassword = std::any_of(credentials.begin(), credentials.end(), [&](const auto& c) {
            return c.userId() == user.id() && c.passwordHash().has_value();
        });
        if (hasPassword) accounts.push_back(user);
    }
    return accounts;
}

std::optional<AppUserEntity> localCredentialSetupTarget(const std::optional<AppUserEntity>& signedIn,
                                                        const std::vector<AppUserEntity>& users) {
    if (signedIn) return signedIn;
    for (const char* role : {"owner", "admin"}) {
        for (const auto& user : users) {
            if (user.isActive() && user.role() == role) return user;
        }
    }
    return std::nullopt;
}

}  // namespace orvik_app::auth
