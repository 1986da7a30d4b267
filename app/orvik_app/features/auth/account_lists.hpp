#pragma once
// The people one can sign in as or switch to on this device, from the user and credential rows.

#include "orvik_domain/auth/local_sign_in.hpp"
#include "orvik_native/entities/entities.hpp"

#include <optional>
#include <string>
#include <vector>

namespace orvik_app::auth {

using orvik_native::entities::AppUserEntity;
using orvik_native::entities::LocalCredentialEntity;

struct LockSwitchAccount {
    AppUserEntity user;
    bool hasPin = false;  // a PIN hash and no pinDisabledAt

    bool operator==(const LockSwitchAccount&) const = default;
};

orvik_domain::auth::LocalSignInAccount localSignInAccount(const AppUserEntity& user);
orvik_domain::auth::LocalCredentialSummary localCredentialSummary(const LocalCredentialEntity& credential);

// The first credential row of the user, or none.
std::optional<LocalCredentialEntity> credentialOf(const std::vector<LocalCredentialEntity>& credentials,
                                                  const std::string& userId);

// Empty on a LAN client; else every active user with a credential row (the later row counts
// when two name the same user), ordered by lower-cased name.
std::vector<LockSwitchAccount> lockSwitchAccounts(bool lanClient, const std::vector<AppUserEntity>& users,
                                                  const std::vector<LocalCredentialEntity>& credentials);
// The active users with a password hash, in list order.
std::vector<AppUserEntity> localAccounts(const std::vector<AppUserEntity>& users,
                                         const std::vector<LocalCredentialEntity>& credentials);
// Whose password the local admin screen sets: the signed-in user, else the first active owner,
// else the first active admin.
std::optional<AppUserEntity> localCredentialSetupTarget(const std::optional<AppUserEntity>& signedIn,
                                                        const std::vector<AppUserEntity>& users);

}  // namespace orvik_app::auth
