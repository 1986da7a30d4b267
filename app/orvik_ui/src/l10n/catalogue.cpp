#include "orvik_ui/l10n/catalogue.hpp"

#include "orvik_ui/l10n/orvik_localizations.hpp"

namespace orvik_ui::l10n {

namespace {

QString catalogue_language_of(const QString& localeName) {
    return localeName.startsWith(QLatin1String("sw")) ? QStringLiteral("sw") : QStringLiteral("en");
}

}  // namespace

OrvikLocalizations::OrvikLocalizations() : localeName(QStringLiteral("en")) {}

OrvikLocalizations::OrvikLocalizations(const QString& code) : localeName(catalogue_language_of(code)) {}

OrvikLocalizations::OrvikLocalizations(const char* code) : OrvikLocalizations(QString::fromUtf8(code)) {}

bool OrvikLocalizations::isSwahili() const { return localeName.startsWith(QLatin1String("sw")); }

OrvikLocalizations lookupOrvikLocalizations(const QLocale& locale) {
    // QLocale already maps outdated codes to their current ones.
    const QString code = QLocale::languageToCode(locale.language());
    if (code == QLatin1String("en")) return OrvikLocalizationsEn();
    if (code == QLatin1String("sw")) return OrvikLocalizationsSw();
    throw UnsupportedLocaleError(
        "OrvikLocalizations.delegate failed to load unsupported locale \"" + locale.name().toStdString() +
        "\". This is likely an issue with the localizations generation tool. Please report it with a small "
        "sample that shows the problem and the catalogue table and generator options that were used.");
}

OrvikLocalizations orvikLocalizationsOrEnglish(const QLocale& locale) {
    try {
        return lookupOrvikLocalizations(locale);
    } catch (const std::exception&) {
        return OrvikLocalizationsEn();
    }
}

bool OrvikLocalizationsDelegate::isSupported(const QLocale& locale) {
    const QString code = QLocale::languageToCode(locale.language());
    return code == QLatin1String("en") || code == QLatin1String("sw");
}

OrvikLocalizations OrvikLocalizationsDelegate::load(const QLocale& locale) { return lookupOrvikLocalizations(locale); }

bool OrvikLocalizationsDelegate::shouldReload(const OrvikLocalizationsDelegate&) { return false; }

const QList<QLocale>& orvikSupportedLocales() {
    static const QList<QLocale> locales{QLocale(QLocale::English), QLocale(QLocale::Swahili)};
    return locales;
}

}  // namespace orvik_ui::l10n
