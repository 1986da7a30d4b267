#pragma once
// Requests to the cloud service carry the app's language in their "accept-language" header.

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

namespace orvik_app::l10n {

// "sw,en;q=0.8" for a Swahili locale (any region), "en" for any other.
QString acceptLanguageFor(const QString& locale);

// Sets the request's "accept-language" header for `locale`, replacing a value the caller set.
void applyAcceptLanguage(QNetworkRequest& request, const QString& locale);

// An HTTP client that adds the app's language to every request it sends. The language is
// read at each request, so a client made before a language change follows it afterwards.
class LocaleHttpClient {
  public:
    using LanguageSource = std::function<QString()>;

    LocaleHttpClient(std::unique_ptr<QNetworkAccessManager> inner, LanguageSource languageSource);
    ~LocaleHttpClient();

    // Adds the header and returns the inner client's reply unchanged; its failures are the
    // caller's as they come. Throws std::logic_error once the client is closed.
    QNetworkReply* send(QNetworkRequest request, const QByteArray& verb = QByteArrayLiteral("GET"),
                        const QByteArray& body = {});

    // Closes the inner client; replies still running are aborted with it.
    void close();
    bool closed() const { return !inner_; }

  private:
    std::unique_ptr<QNetworkAccessManager> inner_;
    LanguageSource languageSource_;
};

// A client over a new default network manager; `languageSource` should read the app's
// locale at the moment it is called.
std::unique_ptr<LocaleHttpClient> localizedHttpClient(LocaleHttpClient::LanguageSource languageSource);

}  // namespace orvik_app::l10n
