#pragma once
// Test support for sign-in: a fresh memory workspace with people in it, a till, the audit log
// and a sign-in controller with clocks the test moves.

#include "features/auth/auth_audit_log.hpp"
#include "features/auth/local_auth_controller.hpp"
#include "features/auth/pending_cloud_authentication.hpp"
#include "features/auth/till_sessions.hpp"

#include <QDateTime>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace orvik_native::workspace {
class NativeWorkspace;
}

namespace auth_test {

inline constexpr const char* kAuthCompany = "co-auth";

class AuthFixture {
  public:
    AuthFixture();
    ~AuthFixture();

    // Writes a user row (active unless told).
    orvik_native::entities::AppUserEntity addUser(const std::string& id, const std::string& name,
                                                  const std::string& role, const std::string& email = "",
                                                  bool active = true);
    // A password (and PIN) set while nobody is signed in.
    void giveSecrets(const std::string& userId, const std::string& password, const std::string& pin = "");
    std::vector<orvik_native::entities::LocalCredentialEntity> credentials();
    std::optional<orvik_native::entities::LocalCredentialEntity> credentialOf(const std::string& userId);
    // The audit actions written so far, oldest first.
    std::vector<std::string> auditActions();

    // The step-up clock's local time.
    QDateTime localNow() const { return localNow_; }
    // Moves both clocks.
    void advance(std::chrono::seconds span);

    orvik_app::auth::LocalAuthController& controller() { return *controller_; }
    orvik_app::auth::TillSessionsController& till() { return till_; }
    orvik_app::auth::PendingCloudAuthentication& pendingCloud() { return pending_; }
    const std::shared_ptr<orvik_native::workspace::NativeWorkspace>& workspace() const { return workspace_; }
    bool lanClient = false;
    // What the fake hub answers (JSON text), or the refusal it throws when set.
    std::string hubReply;
    std::string hubRefusal;
    int hubSignOuts = 0;

  private:
    std::shared_ptr<orvik_native::workspace::NativeWorkspace> workspace_;
    orvik_app::auth::TillSessionsController till_;
    orvik_app::auth::PendingCloudAuthentication pending_;
    std::unique_ptr<orvik_app::auth::LocalAuthController> controller_;
    std::chrono::system_clock::time_point now_;
    QDateTime localNow_;
};

}  // namespace auth_test
