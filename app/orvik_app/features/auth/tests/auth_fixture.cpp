#include "auth_fixture.hpp"

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace auth_test {

using orvik_native::bridge::waitForTask;
using orvik_native::entities::AppUserEntity;
using orvik_native::entities::LocalCredentialEntity;
using orvik_native::workspace::WriteWiring;

AuthFixture::AuthFixture() {
    const auto handle = orvik_bridge::api::workspace::open_memory_workspace_store(kAuthCompany);
    workspace_ = orvik_native::workspace::NativeWorkspace::attach(handle, kAuthCompany);
    now_ = std::chrono::system_clock::time_point(std::chrono::sys_days(std::chrono::year(2026) / 3 / 2)) +
           std::chrono::hours(9);
    localNow_ = QDateTime(QDate(2026, 3, 2), QTime(9, 0));
    orvik_app::auth::LocalAuthServices services;
    services.till = &till_;
    services.audit = std::make_shared<orvik_app::auth::AuthAuditLog>(workspace_);
    services.lanClient = [this]() { return lanClient; };
    services.clock = [this]() { return now_; };
    services.stepUpClock = [this]() { return localNow_; };
    services.pendingCloud = &pending_;
    services.hubSignIn = [this](orvik_app::auth::SignInRequest) -> QCoro::Task<std::string> {
        if (!hubRefusal.empty()) throw std::runtime_error(hubRefusal);
        co_return hubReply;
    };
    services.hubSignOut = [this]() -> QCoro::Task<void> {
        ++hubSignOuts;
        co_return;
    };
    controller_ = std::make_unique<orvik_app::auth::LocalAuthController>(workspace_, services);
}

AuthFixture::~AuthFixture() {
    controller_.reset();
    waitForTask(workspace_->close());
}

AppUserEntity AuthFixture::addUser(const std::string& id, const std::string& name, const std::string& role,
                                   const std::string& email, bool active) {
    AppUserEntity user({.id = id,
                        .companyId = kAuthCompany,
                        .createdAt = "2026-01-01T00:00:00.000Z",
                        .updatedAt = "2026-01-01T00:00:00.000Z",
                        .version = 1,
                        .name = name,
                        .email = email,
                        .role = role,
                        .isActive = active});
    auto repository = workspace_->repository(orvik_native::entities::appUserEntityCodec(), WriteWiring::BusinessWrites);
    waitForTask(repository.save(user));
    return user;
}

void AuthFixture::giveSecrets(const std::string& userId, const std::string& password, const std::string& pin) {
    // Credentials are written with nobody signed in, as the local admin screen does.
    auto session = controller_->session();
    if (session && session->signedIn()) throw std::logic_error("giveSecrets needs nobody signed in");
    auto refusal = waitForTask(controller_->setLocalPassword(password, userId));
    if (refusal) throw std::runtime_error(*refusal);
    if (!pin.empty()) {
        refusal = waitForTask(controller_->setLocalPin(pin, userId));
        if (refusal) throw std::runtime_error(*refusal);
    }
}

std::vector<LocalCredentialEntity> AuthFixture::credentials() {
    auto repository =
        workspace_->repository(orvik_native::entities::localCredentialEntityCodec(), WriteWiring::CredentialWrites);
    return waitForTask(repository.all());
}

std::optional<LocalCredentialEntity> AuthFixture::credentialOf(const std::string& userId) {
    for (const auto& row : credentials()) {
        if (row.userId() == userId) return row;
    }
    return std::nullopt;
}

std::vector<std::string> AuthFixture::auditActions() {
    auto repository =
        workspace_->repository(orvik_native::entities::auditLogEntityCodec(), WriteWiring::ActivationRecoveryWrites);
    auto rows = waitForTask(repository.all());
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.createdAt() < b.createdAt(); });
    std::vector<std::string> actions;
    for (const auto& row : rows) actions.push_back(row.action());
    return actions;
}

void AuthFixture::advance(std::chrono::seconds span) {
    now_ += span;
    localNow_ = localNow_.addSecs(span.count());
}

}  // namespace auth_test
