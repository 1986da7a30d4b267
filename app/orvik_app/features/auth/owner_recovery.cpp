#include "features/auth/owner_recovery.hpp"

#include "features/auth/auth_sentences.hpp"
#include "features/auth/local_auth_controller.hpp"
#include "features/auth/native_cloud_login_client.hpp"

#include <nlohmann/json.hpp>

namespace orvik_app::auth {

using nlohmann::json;

namespace {

const std::set<std::string>& recoverySpendingCodes() {
    static const std::set<std::string> codes = {"recovery_grant_expired",    "recovery_grant_consumed",
                                                "recovery_grant_invalid",    "recovery_code_consumed",
                                                "recovery_device_mismatch",  "recovery_device_key_mismatch",
                                                "recovery_company_mismatch", "recovery_user_mismatch"};
    return codes;
}

std::string recoveryLower(const std::string& text) {
    return QString::fromStdString(text).trimmed().toLower().toStdString();
}

bool recoveryNames(const AppUserEntity& user, const std::string& typed) {
    return QString::fromStdString(user.id()).toLower().toStdString() == typed || recoveryLower(user.email()) == typed ||
           recoveryLower(user.name()) == typed;
}

std::optional<std::string> recoveryText(const json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string()) return std::nullopt;
    const std::string trimmed = QString::fromStdString(found->get<std::string>()).trimmed().toStdString();
    if (trimmed.empty()) return std::nullopt;
    return trimmed;
}

}  // namespace

NativeOwnerRecoveryGateway::NativeOwnerRecoveryGateway(std::unique_ptr<NativeCloudLoginClient> client)
    : client_(std::move(client)) {}

NativeOwnerRecoveryGateway::~NativeOwnerRecoveryGateway() = default;

QCoro::Task<json> NativeOwnerRecoveryGateway::authorize(std::string companyId, std::string deviceId,
                                                        std::string thumbprint, json session, std::string userId) {
    json body = json::object();
    body["deviceId"] = deviceId;
    body["deviceName"] = "Orvik";
    body["deviceKeyThumbprint"] = thumbprint;
    body["userId"] = userId;
    const auto access = session.is_object() ? session.find("accessToken") : session.end();
    const std::optional<std::string> token = session.is_object() && access != session.end() && access->is_string()
                                                 ? std::optional(access->get<std::string>())
                                                 : std::nullopt;
    const std::optional<json> sent = body;
    const std::optional<std::string> company = companyId;
    const QString path = QStringLiteral("/api/cloud/recovery/authorize");
    co_return co_await client_->call(path, sent, company, token);
}

QCoro::Task<json> NativeOwnerRecoveryGateway::consumeRecoveryGrant(std::string companyId, std::string deviceId,
                                                                   std::string thumbprint, std::string grant,
                                                                   std::string userId) {
    json body = json::object();
    body["grant"] = grant;
    body["companyId"] = companyId;
    body["deviceId"] = deviceId;
    body["deviceKeyThumbprint"] = thumbprint;
    body["userId"] = userId;
    const std::optional<json> sent = body;
    const std::optional<std::string> none;
    const QString path = QStringLiteral("/api/desktop/recovery/consume");
    co_return co_await client_->call(path, sent, none, none);
}

void NativeOwnerRecoveryGateway::startRecovery() {
    throw DesktopConnectException("Sign in with a native email or phone code to recover access.");
}

void NativeOwnerRecoveryGateway::close() { client_->close(); }

std::optional<QString> cloudServerBaseUrl(const std::optional<std::string>& settingsPayload) {
    if (!settingsPayload || settingsPayload->empty()) return std::nullopt;
    const json payload = json::parse(*settingsPayload, nullptr, false);
    if (!payload.is_object()) return std::nullopt;
    const auto url = recoveryText(payload, "serverBaseUrl");
    if (!url) return std::nullopt;
    return QString::fromStdString(*url);
}

std::optional<QUrl> usableCloudBaseUrl(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty()) return std::nullopt;
    return url;
}

std::optional<AppUserEntity> resolveOwnerRecoveryTarget(const std::vector<AppUserEntity>& users,
                                                        const std::optional<std::string>& username) {
    std::vector<const AppUserEntity*> owners;
    for (const auto& user : users) {
        if (user.isActive() && user.role() == "owner") owners.push_back(&user);
    }
    if (owners.empty()) return std::nullopt;
    const std::string typed = username ? recoveryLower(*username) : std::string();
    if (!typed.empty()) {
        for (const AppUserEntity* owner : owners) {
            if (recoveryNames(*owner, typed)) return *owner;
        }
    }
    return *owners.front();
}

OwnerRecoveryGrant readRecoveryGrant(const json& approval, const std::string& targetId) {
    if (!approval.is_object()) {
        throw OwnerRecoveryException("Orvik Cloud returned an unreadable recovery approval. Start again.");
    }
    const auto grant = recoveryText(approval, "grant");
    const auto company = recoveryText(approval, "companyId");
    const auto device = recoveryText(approval, "deviceId");
    const auto thumbprint = recoveryText(approval, "deviceKeyThumbprint");
    const auto user = recoveryText(approval, "userId");
    if (!grant || !company || !device || !thumbprint || !user) {
        throw OwnerRecoveryException("Orvik Cloud returned an incomplete recovery approval. Start again.");
    }
    if (*user != targetId) {
        throw OwnerRecoveryException("Orvik Cloud approved recovery for a different account. Start again.");
    }
    return OwnerRecoveryGrant{*grant, *company, *device, *thumbprint, *user, recoveryText(approval, "grantExpiresAt")};
}

OwnerRecoveryController::OwnerRecoveryController(LocalAuthController& auth, OwnerRecoveryDevice device)
    : auth_(auth), device_(std::move(device)) {}

QCoro::Task<OwnerRecoveryGrant> OwnerRecoveryController::begin(SignIn signIn, std::optional<std::string> username) {
    if (device_.lanClient && device_.lanClient()) {
        throw OwnerRecoveryException(
            "This device signs in against its hub. Ask the hub owner to reset your password there.");
    }
    const std::vector<AppUserEntity> users = device_.users ? device_.users() : std::vector<AppUserEntity>();
    const std::string typed = username ? recoveryLower(*username) : std::string();
    if (!typed.empty()) {
        for (const auto& user : users) {
            if (!user.isActive() || !recoveryNames(user, typed)) continue;
            if (user.role() != "owner") {
                throw OwnerRecoveryException(
                    "Only an owner account is recovered this way. Ask an owner or admin on this device to reset your "
                    "password.");
            }
            break;
        }
    }
    const auto target = resolveOwnerRecoveryTarget(users, username);
    if (!target) throw OwnerRecoveryException("This workspace has no active owner account to recover.");
    if (!device_.gateway) throw OwnerRecoveryException("Connect Orvik Cloud before recovering owner access.");
    if (device_.networkOnline && device_.networkOnline() == std::optional<bool>(false)) {
        throw OwnerRecoveryException(
            "Recovering owner access needs Internet once, because a Orvik Cloud owner has to approve it. Sign in with "
            "any other local account, or connect this device and try again.");
    }
    if (!device_.companyId || device_.companyId->empty()) {
        throw OwnerRecoveryException("This workspace is not activated against Orvik Cloud.");
    }
    if (!device_.deviceId || device_.deviceId->empty()) {
        throw OwnerRecoveryException("This installation has no device identity yet. Restart Orvik and try again.");
    }
    if (!device_.deviceKeyThumbprint) {
        throw OwnerRecoveryException(
            "This device cannot open its protected key store, so Orvik Cloud cannot confirm which device is being "
            "recovered.");
    }
    const QUrl base = device_.gateway->client().baseUrl();
    const std::optional<std::string> sessionText = co_await signIn(base);
    if (!sessionText) throw OwnerRecoveryException("Owner recovery cancelled.");
    const json session = json::parse(*sessionText, nullptr, false);
    const std::string companyId = *device_.companyId;
    const std::string deviceId = *device_.deviceId;
    const std::string thumbprint = *device_.deviceKeyThumbprint;
    const std::string targetId = target->id();
    json approval;
    std::exception_ptr failure;
    try {
        approval = co_await device_.gateway->authorize(companyId, deviceId, thumbprint, session, targetId);
    } catch (...) {
        failure = std::current_exception();
    }
    // The recovery session is always ended, whatever the approval did.
    co_await device_.gateway->client().revoke(session);
    if (failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const DesktopConnectException& e) {
            throw OwnerRecoveryException(e.userMessage());
        }
    }
    co_return readRecoveryGrant(approval, targetId);
}

bool OwnerRecoveryController::spent(const OwnerRecoveryGrant& grant) const {
    if (spent_.count(grant.grant) > 0) return true;
    if (!grant.expiresAt) return false;
    const QDateTime expiry = QDateTime::fromString(QString::fromStdString(*grant.expiresAt), Qt::ISODateWithMs);
    if (!expiry.isValid()) return false;
    const QDateTime now = device_.clock ? device_.clock() : QDateTime::currentDateTimeUtc();
    return now >= expiry;
}

QCoro::Task<std::optional<std::string>> OwnerRecoveryController::completeWithPassword(OwnerRecoveryGrant grant,
                                                                                      std::string password) {
    if (QString::fromStdString(password).size() < 8) co_return std::string(sentences::kPasswordTooShort);
    if (spent(grant)) co_return std::string("This recovery approval has run out. Start again to approve it once more.");
    if (!device_.gateway) co_return std::string("Connect Orvik Cloud before recovering owner access.");
    std::optional<std::string> refusal;
    try {
        co_await device_.gateway->consumeRecoveryGrant(grant.companyId, grant.deviceId, grant.deviceKeyThumbprint,
                                                       grant.grant, grant.userId);
    } catch (const NativeCloudLoginException& e) {
        if (e.code() && recoverySpendingCodes().count(*e.code()) > 0) spent_.insert(grant.grant);
        refusal = e.userMessage();
    } catch (const DesktopConnectException& e) {
        if (e.code() && recoverySpendingCodes().count(*e.code()) > 0) spent_.insert(grant.grant);
        refusal = e.userMessage();
    } catch (const std::exception& e) {
        refusal = std::string("Could not reach Orvik Cloud: ") + e.what();
    }
    if (refusal) co_return refusal;
    const std::string userId = grant.userId;
    if (auto written = co_await auth_.setLocalPassword(password, userId)) co_return written;
    const std::optional<std::string> noReason;
    co_await auth_.signOut(noReason);
    co_return std::nullopt;
}

}  // namespace orvik_app::auth
