#include "l10n/locale_http.hpp"

#include "orvik_ui/foundation/breakpoint.hpp"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <stdexcept>

namespace orvik_app::l10n {

using orvik_ui::foundation::OrvikLocale;

QString acceptLanguageFor(const QString& locale) {
    return OrvikLocale::acceptLanguage(OrvikLocale::parse(locale).value_or(QStringLiteral("en")));
}

void applyAcceptLanguage(QNetworkRequest& request, const QString& locale) {
    // Raw header names compare without regard to case, so this replaces "Accept-Language" too.
    request.setRawHeader(QByteArrayLiteral("accept-language"), acceptLanguageFor(locale).toLatin1());
}

LocaleHttpClient::LocaleHttpClient(std::unique_ptr<QNetworkAccessManager> inner, LanguageSource languageSource)
    : inner_(std::move(inner)), languageSource_(std::move(languageSource)) {}

LocaleHttpClient::~LocaleHttpClient() = default;

QNetworkReply* LocaleHttpClient::send(QNetworkRequest request, const QByteArray& verb, const QByteArray& body) {
    if (!inner_) throw std::logic_error("This connection was closed.");
    applyAcceptLanguage(request, languageSource_ ? languageSource_() : QString());
    return inner_->sendCustomRequest(request, verb, body);
}

void LocaleHttpClient::close() { inner_.reset(); }

std::unique_ptr<LocaleHttpClient> localizedHttpClient(LocaleHttpClient::LanguageSource languageSource) {
    return std::make_unique<LocaleHttpClient>(std::make_unique<QNetworkAccessManager>(), std::move(languageSource));
}

}  // namespace orvik_app::l10n
