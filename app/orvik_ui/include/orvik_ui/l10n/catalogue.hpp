#pragma once
// Finding the catalogue of a locale: the lookup, the delegate an app root installs and the
// supported locales.

#include "orvik_ui/l10n/orvik_localizations.hpp"

#include <QList>
#include <QLocale>

#include <stdexcept>

namespace orvik_ui::l10n {

// Raised by the lookup for a language the catalogue does not have.
class UnsupportedLocaleError : public std::invalid_argument {
  public:
    using std::invalid_argument::invalid_argument;
};

// The catalogue of the locale's language ("en" or "sw", any country or script); raises
// UnsupportedLocaleError for any other language.
OrvikLocalizations lookupOrvikLocalizations(const QLocale& locale);

// For code outside a view: the lookup, English when it fails.
OrvikLocalizations orvikLocalizationsOrEnglish(const QLocale& locale);

// What an app root asks for its locale.
class OrvikLocalizationsDelegate {
  public:
    // True when the locale's language is English or Swahili; country and script are not looked at.
    static bool isSupported(const QLocale& locale);
    // The catalogue the lookup gives, at once.
    static OrvikLocalizations load(const QLocale& locale);
    // A loaded language is never loaded again.
    static bool shouldReload(const OrvikLocalizationsDelegate& old);
};

// English, then Swahili: language codes only.
const QList<QLocale>& orvikSupportedLocales();

}  // namespace orvik_ui::l10n
