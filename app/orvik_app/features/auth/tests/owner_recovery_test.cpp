// Owner recovery against a loopback cloud: who is recovered, the approval's checks, the session
// that is always revoked, and spending the grant when the new password is saved.

#include "auth_fixture.hpp"
#include "features/auth/native_cloud_login_client.hpp"
#include "features/auth/owner_recovery.hpp"
#include "l10n/locale_http.hpp"
#include "loopback_cloud.hpp"
#include "orvik_bridge/api/domain/sign_in.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_native/workspace/write_wiring.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using auth_test::AuthFixture;
using auth_test::CloudAnswer;
using auth_test::LoopbackCloud;
using nlohmann::json;
using orvik_app::auth::AppUserEntity;
using orvik_app::auth::OwnerRecoveryController;
using orvik_app::auth::OwnerRecoveryException;
using orvik_app::auth::OwnerRecoveryGrant;
using orvik_native::bridge::waitForTask;

AppUserEntity recoveryUser(const std::string& id, const std::string& name, const std::string& email,
                           const std::string& role, bool active = true) {
    return AppUserEntity({.id = id,
                          .companyId = "co",
                          .createdAt = "2026-01-01T00:00:00.000Z",
                          .updatedAt = "2026-01-01T00:00:00.000Z",
                          .version = 1,
                          .name = name,
                          .email = email,
                          .role = role,
                          .isActive = active});
}

TEST(OwnerRecoveryRules, TargetBaseUrlAndApproval) {
    using orvik_app::auth::resolveOwnerRecoveryTarget;
    const std::vector<AppUserEntity> users = {recoveryUser("u-off", "Old Owner", "old@x.com", "owner", false),
                                              recoveryUser("u-1", "Asha", "asha@x.com", "owner"),
                                              recoveryUser("u-m", "Mo", "mo@x.com", "manager"),
                                              recoveryUser("u-2", "Bahati", "bahati@x.com", "owner")};
    EXPECT_EQ(resolveOwnerRecoveryTarget(users, std::nullopt)->id(), "u-1");
    EXPECT_EQ(resolveOwnerRecoveryTarget(users, std::string("  BAHATI@X.COM "))->id(), "u-2");
    EXPECT_EQ(resolveOwnerRecoveryTarget(users, std::string("nobody"))->id(), "u-1");
    EXPECT_FALSE(resolveOwnerRecoveryTarget({users[0], users[2]}, std::nullopt));

    using orvik_app::auth::cloudServerBaseUrl;
    using orvik_app::auth::usableCloudBaseUrl;
    EXPECT_EQ(cloudServerBaseUrl(std::string(R"({"serverBaseUrl":" https://cloud.example "})")),
              std::optional<QString>("https://cloud.example"));
    for (const char* payload : {"", "not json", "[1]", R"({"serverBaseUrl":""})", R"({"serverBaseUrl":7})"}) {
        EXPECT_EQ(cloudServerBaseUrl(std::string(payload)), std::nullopt) << payload;
    }
    EXPECT_TRUE(usableCloudBaseUrl(QString("http://127.0.0.1:8080")));
    EXPECT_FALSE(usableCloudBaseUrl(QString("cloud.example")));
    EXPECT_FALSE(usableCloudBaseUrl(QString("https://")));

    using orvik_app::auth::readRecoveryGrant;
    const json full = {{"grant", "g-1"},    {"companyId", "co"},
                       {"deviceId", "dev"}, {"deviceKeyThumbprint", "th"},
                       {"userId", "u-1"},   {"grantExpiresAt", "2026-03-02T10:00:00.000Z"}};
    EXPECT_EQ(readRecoveryGrant(full, "u-1"),
              (OwnerRecoveryGrant{"g-1", "co", "dev", "th", "u-1", std::string("2026-03-02T10:00:00.000Z")}));
    json blank = full;
    blank["grant"] = "  ";
    const struct {
        json approval;
        const char* sentence;
    } refusals[] = {
        {json::array(), "Orvik Cloud returned an unreadable recovery approval. Start again."},
        {blank, "Orvik Cloud returned an incomplete recovery approval. Start again."},
        {full, "Orvik Cloud approved recovery for a different account. Start again."},
    };
    for (const auto& r : refusals) {
        try {
            readRecoveryGrant(r.approval, r.sentence == refusals[2].sentence ? "u-2" : "u-1");
            ADD_FAILURE() << r.sentence;
        } catch (const OwnerRecoveryException& e) {
            EXPECT_STREQ(e.what(), r.sentence);
        }
    }
}

struct RecoveryFixture {
    RecoveryFixture() {
        f.addUser("u-owner", "Asha Mrema", "owner", "asha@example.com");
        f.addUser("u-manager", "Mo Said", "manager", "mo@example.com");
        f.giveSecrets("u-owner", "lost password");
        gateway = std::make_unique<orvik_app::auth::NativeOwnerRecoveryGateway>(
            std::make_unique<orvik_app::auth::NativeCloudLoginClient>(
                cloud.baseUrl(), orvik_app::l10n::localizedHttpClient([] { return QStringLiteral("en"); })));
        orvik_app::auth::OwnerRecoveryDevice device;
        device.lanClient = [this] { return f.lanClient; };
        device.users = [this] {
            auto repository = f.workspace()->repository(orvik_native::entities::appUserEntityCodec(),
                                                        orvik_native::workspace::WriteWiring::BusinessWrites);
            return waitForTask(repository.all());
        };
        device.gateway = gateway.get();
        device.networkOnline = [this] { return online; };
        device.companyId = "co-auth";
        device.deviceId = "dev-1";
        device.deviceKeyThumbprint = "thumb-1";
        device.clock = [] { return QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC); };
        controller = std::make_unique<OwnerRecoveryController>(f.controller(), device);
    }
    OwnerRecoveryController::SignIn signedInAs(std::string session) {
        return [this, session](QUrl base) -> QCoro::Task<std::optional<std::string>> {
            signInBase = base;
            co_return session;
        };
    }
    std::string beginRefusal(std::optional<std::string> typed) {
        try {
            waitForTask(controller->begin(signedInAs(R"({"accessToken":"acc","refreshToken":"ref"})"), typed));
        } catch (const std::exception& e) {
            return e.what();
        }
        return "no refusal";
    }
    AuthFixture f;
    LoopbackCloud cloud;
    std::unique_ptr<orvik_app::auth::NativeOwnerRecoveryGateway> gateway;
    std::unique_ptr<OwnerRecoveryController> controller;
    std::optional<bool> online;
    QUrl signInBase;
};

const char* kApproval =
    R"({"ok":true,"data":{"grant":"g-1","companyId":"co-auth","deviceId":"dev-1","deviceKeyThumbprint":"thumb-1",)"
    R"("userId":"u-owner","grantExpiresAt":"2026-03-02T10:00:00.000Z"}})";

TEST(OwnerRecovery, RefusalsBeforeAnyCloudUse) {
    RecoveryFixture r;
    EXPECT_EQ(r.beginRefusal(std::string("MO@example.com")),
              "Only an owner account is recovered this way. Ask an owner or admin on this device to reset your "
              "password.");
    r.online = false;
    EXPECT_EQ(r.beginRefusal(std::nullopt),
              "Recovering owner access needs Internet once, because a Orvik Cloud owner has to approve it. Sign in "
              "with any other local account, or connect this device and try again.");
    r.online.reset();
    r.f.lanClient = true;
    EXPECT_EQ(r.beginRefusal(std::nullopt),
              "This device signs in against its hub. Ask the hub owner to reset your password there.");
    EXPECT_TRUE(r.cloud.requests().empty());
}

TEST(OwnerRecovery, ApprovalIsAskedWithTheSessionAndTheSessionIsRevoked) {
    RecoveryFixture r;
    r.cloud.answer("/api/cloud/recovery/authorize", CloudAnswer{200, kApproval});
    r.cloud.answer("/api/cloud/session/revoke", CloudAnswer{200, R"({"ok":true,"data":{}})"});
    const OwnerRecoveryGrant grant =
        waitForTask(r.controller->begin(r.signedInAs(R"({"accessToken":"acc","refreshToken":"ref"})"), std::nullopt));
    EXPECT_EQ(grant.grant, "g-1");
    EXPECT_EQ(r.signInBase, r.cloud.baseUrl());
    const auto asked = r.cloud.requestsTo("/api/cloud/recovery/authorize");
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].headers.value("authorization"), "Bearer acc");
    EXPECT_EQ(asked[0].headers.value("x-orvik-company-id"), "co-auth");
    EXPECT_EQ(json::parse(asked[0].body.toStdString()), (json{{"deviceId", "dev-1"},
                                                              {"deviceName", "Orvik"},
                                                              {"deviceKeyThumbprint", "thumb-1"},
                                                              {"userId", "u-owner"}}));
    ASSERT_EQ(r.cloud.requestsTo("/api/cloud/session/revoke").size(), 1u);
}

TEST(OwnerRecovery, ApprovalForAnotherAccountIsRefusedAfterRevoking) {
    RecoveryFixture r;
    std::string other = kApproval;
    other.replace(other.find("u-owner"), 7, "u-other");
    r.cloud.answer("/api/cloud/recovery/authorize", CloudAnswer{200, QByteArray::fromStdString(other)});
    EXPECT_EQ(r.beginRefusal(std::nullopt), "Orvik Cloud approved recovery for a different account. Start again.");
    EXPECT_EQ(r.cloud.requestsTo("/api/cloud/session/revoke").size(), 1u);

    // A cloud refusal passes on unchanged, and the session is still revoked.
    r.cloud.answer("/api/cloud/recovery/authorize",
                   CloudAnswer{403, R"({"ok":false,"error":{"userMessage":"Only a cloud owner can approve this."}})"});
    EXPECT_EQ(r.beginRefusal(std::nullopt), "Only a cloud owner can approve this.");
    EXPECT_EQ(r.cloud.requestsTo("/api/cloud/session/revoke").size(), 2u);
}

TEST(OwnerRecovery, CompletingSpendsTheGrantThenSavesThePasswordAndSignsOut) {
    RecoveryFixture r;
    const OwnerRecoveryGrant grant{"g-1", "co-auth", "dev-1", "thumb-1", "u-owner", "2026-03-02T10:00:00.000Z"};
    EXPECT_EQ(waitForTask(r.controller->completeWithPassword(grant, "short")),
              std::optional<std::string>("Password must be at least 8 characters."));
    OwnerRecoveryGrant expired = grant;
    expired.expiresAt = "2026-03-02T08:59:59.000Z";
    EXPECT_TRUE(r.controller->spent(expired));
    EXPECT_EQ(waitForTask(r.controller->completeWithPassword(expired, "new password")),
              std::optional<std::string>("This recovery approval has run out. Start again to approve it once more."));
    EXPECT_TRUE(r.cloud.requests().empty());

    r.cloud.answer("/api/desktop/recovery/consume", CloudAnswer{200, R"({"ok":true,"data":{}})"});
    EXPECT_EQ(waitForTask(r.controller->completeWithPassword(grant, "new password")), std::nullopt);
    const auto consumed = r.cloud.requestsTo("/api/desktop/recovery/consume");
    ASSERT_EQ(consumed.size(), 1u);
    EXPECT_FALSE(consumed[0].headers.contains("authorization"));
    EXPECT_FALSE(consumed[0].headers.contains("x-orvik-company-id"));
    EXPECT_EQ(json::parse(consumed[0].body.toStdString()), (json{{"grant", "g-1"},
                                                                 {"companyId", "co-auth"},
                                                                 {"deviceId", "dev-1"},
                                                                 {"deviceKeyThumbprint", "thumb-1"},
                                                                 {"userId", "u-owner"}}));
    const auto row = r.f.credentialOf("u-owner");
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("new password", *row->passwordHash()));
    EXPECT_FALSE(r.f.controller().session()->signedIn());
}

TEST(OwnerRecovery, AConsumedGrantIsSpentForGood) {
    RecoveryFixture r;
    const OwnerRecoveryGrant grant{"g-1", "co-auth", "dev-1", "thumb-1", "u-owner", std::nullopt};
    r.cloud.answer("/api/desktop/recovery/consume",
                   CloudAnswer{409, R"({"ok":false,"error":{"userMessage":"This approval was already used.",)"
                                    R"("code":"recovery_grant_consumed"}})"});
    EXPECT_EQ(waitForTask(r.controller->completeWithPassword(grant, "new password")),
              std::optional<std::string>("This approval was already used."));
    EXPECT_TRUE(r.controller->spent(grant));
    EXPECT_EQ(waitForTask(r.controller->completeWithPassword(grant, "new password")),
              std::optional<std::string>("This recovery approval has run out. Start again to approve it once more."));
    EXPECT_EQ(r.cloud.requestsTo("/api/desktop/recovery/consume").size(), 1u);
    EXPECT_TRUE(orvik_bridge::api::domain::domain_verify_local_secret("lost password",
                                                                      *r.f.credentialOf("u-owner")->passwordHash()));
}

}  // namespace
