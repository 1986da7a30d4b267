#pragma once
// Owner recovery: the owner who lost the local password signs in to the cloud once, a cloud
// approval (a grant) comes back for this device and this account, and the grant is spent when
// the new local password is saved. Sentences are the user's; the cloud's refusals keep theirs.

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "features/auth/account_lists.hpp"

namespace orvik_app::auth {

class LocalAuthController;
class NativeCloudLoginClient;

// A failure of starting a recovery, as one user sentence.
class OwnerRecoveryException : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failure of the browser-based desktop connection, with its user sentence.
class DesktopConnectException : public std::runtime_error {
  public:
    DesktopConnectException(std::string userMessage, std::optional<std::string> code = std::nullopt)
        : std::runtime_error(userMessage), userMessage_(std::move(userMessage)), code_(std::move(code)) {}
    const std::string& userMessage() const { return userMessage_; }
    const std::optional<std::string>& code() const { return code_; }

  private:
    std::string userMessage_;
    std::optional<std::string> code_;
};

struct OwnerRecoveryGrant {
    std::string grant;
    std::string companyId;
    std::string deviceId;
    std::string deviceKeyThumbprint;
    std::string userId;
    std::optional<std::string> expiresAt;  // ISO-8601

    bool operator==(const OwnerRecoveryGrant&) const = default;
};

// The recovery side of a cloud connection, working through the native cloud sign-in.
class NativeOwnerRecoveryGateway {
  public:
    explicit NativeOwnerRecoveryGateway(std::unique_ptr<NativeCloudLoginClient> client);
    ~NativeOwnerRecoveryGateway();

    NativeCloudLoginClient& client() { return *client_; }
    // The approval for the owner, asked with the cloud session's access token.
    QCoro::Task<nlohmann::json> authorize(std::string companyId, std::string deviceId, std::string thumbprint,
                                          nlohmann::json session, std::string userId);
    QCoro::Task<nlohmann::json> consumeRecoveryGrant(std::string companyId, std::string deviceId,
                                                     std::string thumbprint, std::string grant, std::string userId);
    // Recovery through the browser connection is not offered here.
    [[noreturn]] void startRecovery();
    void close();

  private:
    std::unique_ptr<NativeCloudLoginClient> client_;
};

// "serverBaseUrl" of the settings payload when it is non-empty text, else none.
std::optional<QString> cloudServerBaseUrl(const std::optional<std::string>& settingsPayload);
// A URL with a scheme and a host, else none.
std::optional<QUrl> usableCloudBaseUrl(const std::optional<QString>& text);

// The first active owner, or the one the typed name names (id, e-mail or name).
std::optional<AppUserEntity> resolveOwnerRecoveryTarget(const std::vector<AppUserEntity>& users,
                                                        const std::optional<std::string>& username);

// Reads the approval for the target; throws OwnerRecoveryException with the reason otherwise.
OwnerRecoveryGrant readRecoveryGrant(const nlohmann::json& approval, const std::string& targetId);

// What beginning a recovery needs to know about this device.
struct OwnerRecoveryDevice {
    std::function<bool()> lanClient;
    std::function<std::vector<AppUserEntity>()> users;
    NativeOwnerRecoveryGateway* gateway = nullptr;       // none: the cloud is not connected
    std::function<std::optional<bool>()> networkOnline;  // none while not known
    std::optional<std::string> companyId;
    std::optional<std::string> deviceId;
    std::optional<std::string> deviceKeyThumbprint;  // none: the protected key store cannot be opened
    std::function<QDateTime()> clock;                // none: the system clock
};

class OwnerRecoveryController {
  public:
    using SignIn = std::function<QCoro::Task<std::optional<std::string>>(QUrl baseUrl)>;  // session JSON text

    OwnerRecoveryController(LocalAuthController& auth, OwnerRecoveryDevice device);

    QCoro::Task<OwnerRecoveryGrant> begin(SignIn signIn, std::optional<std::string> username);
    // None when done (the owner is signed out to sign in again), else the refusal sentence.
    QCoro::Task<std::optional<std::string>> completeWithPassword(OwnerRecoveryGrant grant, std::string password);
    bool spent(const OwnerRecoveryGrant& grant) const;

  private:
    LocalAuthController& auth_;
    OwnerRecoveryDevice device_;
    std::set<std::string> spent_;
};

}  // namespace orvik_app::auth
