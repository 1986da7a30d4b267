#pragma once
// The signed-in state of the device. Signs people in with a password or a 4-digit PIN against
// the open workspace's credential rows (or through the LAN hub on a hub client), signs them out,
// parks them, writes local passwords and PINs, and re-derives the session whenever users or
// credentials change. Every change of the signed-in person passes through setSession, which
// hands the till's work over first.
//
// Refusals are sentences (a signed-out session with an error notice, or the text an operation
// gives back), never exceptions; a failing store read or save makes the call fail and leaves
// the session as it was. Everything runs on the App's event loop.

// moc cannot parse the entity header (C++20 concepts); it needs none of its types.
#ifndef Q_MOC_RUN
#include "features/auth/account_lists.hpp"
#include "features/auth/auth_audit_log.hpp"
#include "features/auth/credential_rules.hpp"
#include "features/auth/local_session.hpp"
#endif

#include <QCoroTask>
#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvik_native::workspace {
class NativeWorkspace;
class Subscription;
}  // namespace orvik_native::workspace

namespace orvik_app::auth {

class AuthAuditLog;
class PendingCloudAuthentication;
class TillSessionsController;

// A pin makes it a PIN sign-in; otherwise it is a password sign-in.
struct SignInRequest {
    std::optional<std::string> password;
    std::optional<std::string> email;
    std::optional<std::string> pin;
    std::optional<std::string> userId;  // the person was picked from a list
    std::optional<std::string> username;
};

// What the controller uses of the rest of the App. Only `till` is required.
struct LocalAuthServices {
    TillSessionsController* till = nullptr;
    std::shared_ptr<AuthAuditLog> audit;  // none: nothing is recorded
    // Whether the device is a LAN client of a hub now; none: it is not.
    std::function<bool()> lanClient;
    // The step-up clock (local time); none: the system clock.
    std::function<QDateTime()> stepUpClock;
    // The clock of lock-outs; none: the system clock.
    std::function<std::chrono::system_clock::time_point()> clock;
    // The device preferences' last signed-in person.
    std::function<void(const std::string&)> rememberUser;
    // The hub's sign-in: answers the hub's reply as JSON text, fails with the hub's refusal.
    std::function<QCoro::Task<std::string>(SignInRequest)> hubSignIn;
    // Ends this device's hub session; failures are the caller's to ignore.
    std::function<QCoro::Task<void>()> hubSignOut;
    PendingCloudAuthentication* pendingCloud = nullptr;
};

class LocalAuthController : public QObject {
    Q_OBJECT
  public:
    LocalAuthController(std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace, LocalAuthServices services,
                        QObject* parent = nullptr);
    ~LocalAuthController() override;

    // None while the session is first being resolved.
    const std::optional<LocalSession>& session() const { return session_; }
    // Starts watching users and credentials; every change re-resolves the session.
    void start();
    // The session the current users and credentials give (from the current one).
    QCoro::Task<LocalSession> resolveSession();
    // Resolves and sets the session.
    QCoro::Task<void> refresh();

    QCoro::Task<void> signIn(SignInRequest request);
    QCoro::Task<void> signOut(std::optional<std::string> reason = std::nullopt);
    QCoro::Task<void> signOutEveryone();
    // The active person steps away: their work is parked and the lock screen shows.
    void parkActive();
    // The one place where the signed-in state changes (apart from resolution).
    void setSession(LocalSession session);

    // Each gives a refusal sentence, or none on success.
    QCoro::Task<std::optional<std::string>> unlockWithPin(std::string pin);
    QCoro::Task<std::optional<std::string>> switchUserWithPin(std::string pin, std::string userId);
    QCoro::Task<std::optional<std::string>> signOutParked(std::string userId, std::optional<std::string> pin);
    // Exactly one of pin and password.
    QCoro::Task<std::optional<std::string>> verifyOwnSecret(std::optional<std::string> pin,
                                                            std::optional<std::string> password);
    QCoro::Task<std::optional<std::string>> setLocalPassword(std::string password, std::string userId,
                                                             bool forceChange = false);
    // pin none clears the PIN.
    QCoro::Task<std::optional<std::string>> setLocalPin(std::optional<std::string> pin, std::string userId);
    QCoro::Task<bool> signedInUserHasPin();

    bool hasFreshProof() const;
    std::optional<std::string> stepUpRefusal(bool hubOwned = true) const;
    const std::optional<StepUpProof>& stepUpProof() const { return proof_; }

    // The last lists the watch delivered (empty while loading).
    const std::vector<AppUserEntity>& users() const { return users_; }
    const std::vector<LocalCredentialEntity>& credentials() const { return credentials_; }
    // Both lists have been delivered at least once.
    bool accountsLoaded() const { return usersLoaded_ && credentialsLoaded_; }
    bool lanClient() const;

  signals:
    void sessionChanged();
    // The users or credentials lists changed.
    void accountsChanged();

  private:
    struct SecretCheck;
    LocalSession resolveFrom(const std::vector<AppUserEntity>& users,
                             const std::vector<LocalCredentialEntity>& credentials);
    QCoro::Task<SecretCheck> checkLocalSecret(AppUserEntity user, LocalCredentialEntity credential, bool usePin,
                                              std::string secret, std::optional<std::string> purpose);
    QCoro::Task<std::optional<std::string>> pinOperation(std::string pin, AppUserEntity target, std::string purpose);
    QCoro::Task<void> signInThroughHub(SignInRequest request);
    QCoro::Task<std::optional<LocalCredentialEntity>> credentialFor(std::string userId);
    QCoro::Task<void> saveCredential(LocalCredentialEntity credential);
    QCoro::Task<std::optional<std::string>> credentialWriteRefusal(std::string userId);
    void credentialChanged(const std::string& userId, const std::string& word);
    void fail(const std::string& message);
    QDateTime stamp(const std::string& userId);
    void remember(const std::string& userId);
    void activitySignedIn(const AppUserEntity& user, AuditMetadata metadata);
    void pushActivityContext(const LocalSession& session);
    bool tillIsFull(const std::string& userId, const std::optional<std::string>& identifier) const;
    std::chrono::system_clock::time_point now() const;
    QDateTime stepUpNow() const;

    std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace_;
    LocalAuthServices services_;
    std::optional<LocalSession> session_;
    std::optional<StepUpProof> proof_;
    int hubGeneration_ = 0;  // raised at each hub sign-in; a stale deferred hub sign-out is skipped
    std::vector<AppUserEntity> users_;
    std::vector<LocalCredentialEntity> credentials_;
    bool usersLoaded_ = false;
    bool credentialsLoaded_ = false;
    std::vector<std::unique_ptr<orvik_native::workspace::Subscription>> watches_;
};

}  // namespace orvik_app::auth
