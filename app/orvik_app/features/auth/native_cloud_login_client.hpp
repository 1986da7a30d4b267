#pragma once
// The small JSON client of the cloud API that the native sign-in and owner recovery use. Every
// answer comes in an envelope {"ok", "data"} or {"ok": false, "error": {"userMessage", "code"}};
// a refusal reaches the caller as NativeCloudLoginException with the cloud's own sentence.

#include <QCoroTask>
#include <QString>
#include <QUrl>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>  // std::optional<json> in a default argument needs the whole type
#include <optional>
#include <stdexcept>
#include <string>

namespace orvik_app::l10n {
class LocaleHttpClient;
}

namespace orvik_app::auth {

inline constexpr const char* kCloudSignInFallback = "Unable to complete sign-in. Please try again.";

class NativeCloudLoginException : public std::runtime_error {
  public:
    // error: the cloud's error object as JSON text, none when it sent none.
    NativeCloudLoginException(std::string userMessage, std::optional<std::string> code,
                              std::optional<std::string> error);
    const std::string& userMessage() const { return userMessage_; }
    const std::optional<std::string>& code() const { return code_; }
    const std::optional<std::string>& error() const { return error_; }

  private:
    std::string userMessage_;
    std::optional<std::string> code_;
    std::optional<std::string> error_;
};

// A time-out, a connection failure or an answer that is not a JSON object.
class CloudTransportError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The person cancelled a browser sign-in.
class CloudSignInCancelled : public std::runtime_error {
  public:
    CloudSignInCancelled() : std::runtime_error("sign-in cancelled") {}
};

class NativeCloudLoginClient {
  public:
    // baseUrl comes from the settings, never from the code. timeout: 30 s unless a test needs less.
    NativeCloudLoginClient(QUrl baseUrl, std::unique_ptr<l10n::LocaleHttpClient> http,
                           std::chrono::milliseconds timeout = std::chrono::seconds(30));
    ~NativeCloudLoginClient();

    const QUrl& baseUrl() const { return baseUrl_; }

    // GET without a body, POST with one; answers the envelope's "data" object.
    QCoro::Task<nlohmann::json> call(QString path, std::optional<nlohmann::json> body = std::nullopt,
                                     std::optional<std::string> company = std::nullopt,
                                     std::optional<std::string> token = std::nullopt);

    // Starts a one-time-code request for an e-mail address or phone number.
    QCoro::Task<nlohmann::json> request(std::string identifier,
                                        std::optional<std::string> smsRetrieverHash = std::nullopt);
    // The same for signing up: {"name", "country", optional "phone", optional "email"}.
    QCoro::Task<nlohmann::json> requestRegistration(nlohmann::json person,
                                                    std::optional<std::string> smsRetrieverHash = std::nullopt);
    // Verifies the code of the pending request; answers the cloud session data.
    QCoro::Task<nlohmann::json> verify(std::string code);
    // Ends a cloud session; every failure is swallowed.
    QCoro::Task<void> revoke(nlohmann::json session);
    // Forgets the pending request and closes the HTTP client.
    void close();

    // Sent once with the next verification outside a registration.
    void setLinkToken(std::optional<std::string> token) { linkToken_ = std::move(token); }
    const std::optional<std::string>& challengeId() const { return challengeId_; }

  private:
    QCoro::Task<nlohmann::json> startCodeRequest(QString path, nlohmann::json body,
                                                 std::optional<std::string> smsRetrieverHash);

    QUrl baseUrl_;
    std::unique_ptr<l10n::LocaleHttpClient> http_;
    std::chrono::milliseconds timeout_;
    std::optional<std::string> codeVerifier_;
    std::optional<std::string> challengeId_;
    bool registration_ = false;
    std::optional<std::string> linkToken_;
};

// base64url without padding of 16 secure random bytes.
std::string newCodeVerifier();
// base64url without padding of the SHA-256 of the verifier.
std::string codeChallengeFor(const std::string& verifier);

}  // namespace orvik_app::auth
