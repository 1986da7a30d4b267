// The cloud sign-in client against a loopback server: the answer envelope, headers, the one-time
// code's proof key, revoking a session and time-outs.

#include "features/auth/native_cloud_login_client.hpp"
#include "l10n/locale_http.hpp"
#include "loopback_cloud.hpp"
#include "orvik_common/digest/base64url.hpp"
#include "orvik_common/digest/digest.hpp"
#include "orvik_native/bridge/wait_for.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using auth_test::CloudAnswer;
using auth_test::LoopbackCloud;
using nlohmann::json;
using orvik_app::auth::NativeCloudLoginClient;
using orvik_app::auth::NativeCloudLoginException;
using orvik_native::bridge::waitForTask;

std::unique_ptr<NativeCloudLoginClient> cloudClient(const LoopbackCloud& cloud, const QString& language = "en",
                                                    std::chrono::milliseconds timeout = std::chrono::seconds(30)) {
    return std::make_unique<NativeCloudLoginClient>(
        cloud.baseUrl(), orvik_app::l10n::localizedHttpClient([language] { return language; }), timeout);
}

json cloudBody(const auth_test::CloudRequest& request) { return json::parse(request.body.toStdString()); }

TEST(NativeCloudLoginClient, EnvelopeDecidesBetweenDataAndRefusal) {
    const struct {
        const char* name;
        int status;
        const char* body;
        const char* data;     // nullptr: refused
        const char* message;  // the refusal's user message
        const char* code;
    } cases[] = {
        {"ok", 200, R"({"ok":true,"data":{"a":1}})", R"({"a":1})", nullptr, nullptr},
        {"ok without data", 201, R"({"ok":true})", "{}", nullptr, nullptr},
        {"200 not ok, no error", 200, R"({"ok":false})", nullptr, "Unable to complete sign-in. Please try again.",
         nullptr},
        {"409 with error", 409,
         R"({"ok":false,"error":{"userMessage":"That code has expired.","code":"code_expired"}})", nullptr,
         "That code has expired.", "code_expired"},
        {"500 says ok", 500, R"({"ok":true,"data":{}})", nullptr, "Unable to complete sign-in. Please try again.",
         nullptr},
        {"ok is not exactly true", 200, R"({"ok":"yes","data":{}})", nullptr,
         "Unable to complete sign-in. Please try again.", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackCloud cloud;
        cloud.answer("/api/probe", CloudAnswer{c.status, c.body});
        auto client = cloudClient(cloud);
        if (c.data) {
            EXPECT_EQ(waitForTask(client->call("/api/probe")), json::parse(c.data));
            continue;
        }
        try {
            waitForTask(client->call("/api/probe"));
            ADD_FAILURE() << "no refusal";
        } catch (const NativeCloudLoginException& e) {
            EXPECT_EQ(e.userMessage(), c.message);
            EXPECT_EQ(e.code(), c.code ? std::optional<std::string>(c.code) : std::nullopt);
        }
    }
}

TEST(NativeCloudLoginClient, HeadersMethodAndUnreadableAnswers) {
    LoopbackCloud cloud;
    cloud.answer("/api/thing", CloudAnswer{200, R"({"ok":true,"data":{}})"});
    cloud.answer("/api/html", CloudAnswer{200, "<html>"});
    auto client = cloudClient(cloud, "sw_TZ");
    waitForTask(client->call("/api/thing"));
    waitForTask(client->call("/api/thing", json{{"x", 1}}, std::string("co-1"), std::string("tok-9")));
    const auto sent = cloud.requestsTo("/api/thing");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_FALSE(sent[0].headers.contains("authorization"));
    EXPECT_FALSE(sent[0].headers.contains("x-orvik-company-id"));
    EXPECT_EQ(sent[1].method, "POST");
    EXPECT_EQ(sent[1].headers.value("content-type"), "application/json");
    EXPECT_EQ(sent[1].headers.value("authorization"), "Bearer tok-9");
    EXPECT_EQ(sent[1].headers.value("x-orvik-company-id"), "co-1");
    EXPECT_EQ(sent[1].headers.value("accept-language"), "sw,en;q=0.8");
    EXPECT_EQ(cloudBody(sent[1]), (json{{"x", 1}}));
    EXPECT_THROW(waitForTask(client->call("/api/html")), orvik_app::auth::CloudTransportError);
}

TEST(NativeCloudLoginClient, SilentCloudTimesOut) {
    LoopbackCloud cloud;
    cloud.answer("/api/slow", CloudAnswer{200, "", true});
    auto client = cloudClient(cloud, "en", std::chrono::milliseconds(300));
    EXPECT_THROW(waitForTask(client->call("/api/slow")), orvik_app::auth::CloudTransportError);
}

TEST(NativeCloudLoginClient, OneTimeCodeCarriesItsProofKeyAndTheLinkTokenOnce) {
    LoopbackCloud cloud;
    cloud.answer("/api/auth/code/request", CloudAnswer{200, R"({"ok":true,"data":{"challengeId":"ch-1"}})"});
    cloud.answer("/api/auth/code/verify",
                 CloudAnswer{200, R"({"ok":true,"data":{"accessToken":"a","refreshToken":"r"}})"});
    auto client = cloudClient(cloud);
    waitForTask(client->request("asha@example.com"));
    EXPECT_EQ(client->challengeId(), std::optional<std::string>("ch-1"));
    client->setLinkToken(std::string("link-1"));
    const json session = waitForTask(client->verify("123456"));
    EXPECT_EQ(session["refreshToken"], "r");
    waitForTask(client->verify("654321"));

    const json asked = cloudBody(cloud.requestsTo("/api/auth/code/request").at(0));
    EXPECT_EQ(asked["identifier"], "asha@example.com");
    const auto verified = cloud.requestsTo("/api/auth/code/verify");
    ASSERT_EQ(verified.size(), 2u);
    const json first = cloudBody(verified[0]);
    const std::string verifier = first["codeVerifier"];
    EXPECT_EQ(verifier.size(), 22u);  // 16 bytes, base64url without padding
    EXPECT_EQ(asked["codeChallenge"],
              orvik_common::digest::base64_url_encode_bytes(orvik_common::digest::sha256(verifier)));
    EXPECT_EQ(first["challengeId"], "ch-1");
    EXPECT_EQ(first["code"], "123456");
    EXPECT_EQ(first["linkToken"], "link-1");
    EXPECT_FALSE(cloudBody(verified[1]).contains("linkToken"));
}

TEST(NativeCloudLoginClient, RegistrationUsesItsOwnPaths) {
    LoopbackCloud cloud;
    cloud.answer("/api/auth/registration/request", CloudAnswer{200, R"({"ok":true,"data":{"challengeId":"ch-2"}})"});
    cloud.answer("/api/auth/registration/verify", CloudAnswer{200, R"({"ok":true,"data":{"accessToken":"a"}})"});
    auto client = cloudClient(cloud);
    waitForTask(client->requestRegistration(json{{"name", "Asha"}, {"country", "TZ"}, {"phone", "+255700000000"}}));
    client->setLinkToken(std::string("link-ignored"));
    waitForTask(client->verify("111111"));
    const json asked = cloudBody(cloud.requestsTo("/api/auth/registration/request").at(0));
    EXPECT_EQ(asked["name"], "Asha");
    EXPECT_FALSE(asked.contains("email"));
    EXPECT_TRUE(asked.contains("codeChallenge"));
    EXPECT_FALSE(cloudBody(cloud.requestsTo("/api/auth/registration/verify").at(0)).contains("linkToken"));
}

TEST(NativeCloudLoginClient, RevokeSendsTheRefreshTokenAndNeverFails) {
    LoopbackCloud cloud;
    cloud.answer("/api/cloud/session/revoke", CloudAnswer{500, R"({"ok":false})"});
    auto client = cloudClient(cloud);
    EXPECT_NO_THROW(waitForTask(client->revoke(json{{"accessToken", "a"}})));
    EXPECT_NO_THROW(waitForTask(client->revoke(json{{"refreshToken", "r-1"}})));
    const auto sent = cloud.requestsTo("/api/cloud/session/revoke");
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(cloudBody(sent[0]), (json{{"refreshToken", nullptr}}));
    EXPECT_EQ(cloudBody(sent[1]), (json{{"refreshToken", "r-1"}}));
    EXPECT_FALSE(sent[0].headers.contains("authorization"));
}

}  // namespace
