#include "features/auth/native_cloud_login_client.hpp"

#include "l10n/locale_http.hpp"
#include "orvik_common/digest/base64url.hpp"
#include "orvik_common/digest/digest.hpp"

#include <QCoroSignal>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QRandomGenerator>

#include <nlohmann/json.hpp>

#include <array>

namespace orvik_app::auth {

using nlohmann::json;

NativeCloudLoginException::NativeCloudLoginException(std::string userMessage, std::optional<std::string> code,
                                                     std::optional<std::string> error)
    : std::runtime_error(userMessage),
      userMessage_(std::move(userMessage)),
      code_(std::move(code)),
      error_(std::move(error)) {}

NativeCloudLoginClient::NativeCloudLoginClient(QUrl baseUrl, std::unique_ptr<l10n::LocaleHttpClient> http,
                                               std::chrono::milliseconds timeout)
    : baseUrl_(std::move(baseUrl)), http_(std::move(http)), timeout_(timeout) {}

NativeCloudLoginClient::~NativeCloudLoginClient() = default;

QCoro::Task<json> NativeCloudLoginClient::call(QString path, std::optional<json> body,
                                               std::optional<std::string> company, std::optional<std::string> token) {
    QNetworkRequest request(baseUrl_.resolved(QUrl(path)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    if (token) request.setRawHeader("authorization", QByteArray("Bearer ") + QByteArray::fromStdString(*token));
    if (company) request.setRawHeader("x-orvik-company-id", QByteArray::fromStdString(*company));
    request.setTransferTimeout(static_cast<int>(timeout_.count()));
    const QByteArray verb = body ? QByteArrayLiteral("POST") : QByteArrayLiteral("GET");
    const QByteArray payload = body ? QByteArray::fromStdString(body->dump()) : QByteArray();
    QPointer<QNetworkReply> reply = http_->send(request, verb, payload);
    if (!reply->isFinished()) co_await qCoro(reply.data(), &QNetworkReply::finished);
    if (!reply) throw CloudTransportError("the request was closed");
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray text = reply->readAll();
    if (status == 0) throw CloudTransportError(reply->errorString().toStdString());
    const json envelope = json::parse(text.toStdString(), nullptr, false);
    if (!envelope.is_object()) throw CloudTransportError("the cloud's answer is not a JSON object");
    const auto ok = envelope.find("ok");
    if (status < 400 && ok != envelope.end() && *ok == true) {
        const auto data = envelope.find("data");
        co_return data != envelope.end() && data->is_object() ? *data : json::object();
    }
    std::string message = kCloudSignInFallback;
    std::optional<std::string> code;
    std::optional<std::string> error;
    const auto errorObject = envelope.find("error");
    if (errorObject != envelope.end() && errorObject->is_object()) {
        error = errorObject->dump();
        if (const auto m = errorObject->find("userMessage"); m != errorObject->end() && m->is_string()) {
            message = m->get<std::string>();
        }
        if (const auto c = errorObject->find("code"); c != errorObject->end() && c->is_string())
            code = c->get<std::string>();
    }
    throw NativeCloudLoginException(message, code, error);
}

QCoro::Task<json> NativeCloudLoginClient::startCodeRequest(QString path, json body,
                                                           std::optional<std::string> smsRetrieverHash) {
    const std::string verifier = newCodeVerifier();
    codeVerifier_ = verifier;
    body["codeChallenge"] = codeChallengeFor(verifier);
    if (smsRetrieverHash) body["smsRetrieverHash"] = *smsRetrieverHash;
    const std::optional<json> sent = body;
    const std::optional<std::string> none;
    const json data = co_await call(path, sent, none, none);
    if (const auto id = data.find("challengeId"); id != data.end() && id->is_string())
        challengeId_ = id->get<std::string>();
    co_return data;
}

QCoro::Task<json> NativeCloudLoginClient::request(std::string identifier, std::optional<std::string> smsRetrieverHash) {
    registration_ = false;
    json body = json::object();
    body["identifier"] = identifier;
    const QString path = QStringLiteral("/api/auth/code/request");
    const std::optional<std::string> hash = smsRetrieverHash;
    co_return co_await startCodeRequest(path, body, hash);
}

QCoro::Task<json> NativeCloudLoginClient::requestRegistration(json person,
                                                              std::optional<std::string> smsRetrieverHash) {
    registration_ = true;
    json body = json::object();
    for (const char* key : {"name", "country", "phone", "email"}) {
        if (person.contains(key) && !person[key].is_null()) body[key] = person[key];
    }
    const QString path = QStringLiteral("/api/auth/registration/request");
    const std::optional<std::string> hash = smsRetrieverHash;
    co_return co_await startCodeRequest(path, body, hash);
}

QCoro::Task<json> NativeCloudLoginClient::verify(std::string code) {
    json body = json::object();
    body["challengeId"] = challengeId_ ? json(*challengeId_) : json();
    body["codeVerifier"] = codeVerifier_ ? json(*codeVerifier_) : json();
    body["code"] = code;
    if (linkToken_ && !registration_) body["linkToken"] = *linkToken_;
    linkToken_.reset();
    const QString path =
        registration_ ? QStringLiteral("/api/auth/registration/verify") : QStringLiteral("/api/auth/code/verify");
    const std::optional<json> sent = body;
    const std::optional<std::string> none;
    co_return co_await call(path, sent, none, none);
}

QCoro::Task<void> NativeCloudLoginClient::revoke(json session) {
    json body = json::object();
    const auto refresh = session.is_object() ? session.find("refreshToken") : session.end();
    body["refreshToken"] = session.is_object() && refresh != session.end() ? *refresh : json();
    const std::optional<json> sent = body;
    const QString path = QStringLiteral("/api/cloud/session/revoke");
    const std::optional<std::string> none;
    try {
        co_await call(path, sent, none, none);
    } catch (...) {
        // Ending the session is a courtesy: the cloud lets it run out by itself.
    }
}

void NativeCloudLoginClient::close() {
    codeVerifier_.reset();
    challengeId_.reset();
    if (http_ && !http_->closed()) http_->close();
}

std::string newCodeVerifier() {
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(words[i / 4] >> (8 * (i % 4)));
    return orvik_common::digest::base64_url_encode_bytes(bytes);
}

std::string codeChallengeFor(const std::string& verifier) {
    const auto digest = orvik_common::digest::sha256(verifier);
    return orvik_common::digest::base64_url_encode_bytes(digest);
}

}  // namespace orvik_app::auth
