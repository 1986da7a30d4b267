#include "l10n/message_format.hpp"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <QLocale>

#include <cmath>
#include <memory>

namespace orvik_ui::l10n {

namespace {

// Built once per language: the rules are immutable and their const calls thread-safe.
const icu::PluralRules* message_format_rules(const char* language) {
    const auto make = [](const char* code) -> std::unique_ptr<icu::PluralRules> {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::PluralRules> rules(
            icu::PluralRules::forLocale(icu::Locale(code), UPLURAL_TYPE_CARDINAL, status));
        return U_SUCCESS(status) ? std::move(rules) : nullptr;
    };
    static const std::unique_ptr<icu::PluralRules> english = make("en");
    static const std::unique_ptr<icu::PluralRules> swahili = make("sw");
    return language[0] == 's' ? swahili.get() : english.get();
}

}  // namespace

OrvikPluralForm orvik_plural_form(const char* language, double number, bool hasZero, bool hasOne) {
    if (number == 0 && hasZero) return OrvikPluralForm::Zero;
    if (number == 1 && hasOne) return OrvikPluralForm::One;
    // CLDR reads the absolute value; the catalogue gives every negative number its other form.
    if (!hasOne || number < 0 || !std::isfinite(number)) return OrvikPluralForm::Other;
    const icu::PluralRules* rules = message_format_rules(language);
    if (!rules) return OrvikPluralForm::Other;
    return rules->select(number) == icu::UnicodeString(u"one") ? OrvikPluralForm::One : OrvikPluralForm::Other;
}

int orvik_select_index(const QString& text, std::initializer_list<const char16_t*> keys) {
    const auto find = [&keys](QStringView candidate) {
        int i = 0;
        for (const char16_t* key : keys) {
            if (candidate == QStringView(key)) return i;
            ++i;
        }
        return -1;
    };
    const int whole = find(text);
    if (whole >= 0) return whole;
    const qsizetype dot = text.lastIndexOf(u'.');
    return dot < 0 ? -1 : find(QStringView(text).mid(dot + 1));
}

QString orvik_number_text(double number) {
    if (std::isfinite(number) && number == std::trunc(number) && std::fabs(number) < 9.0e15)
        return QString::number(static_cast<qint64>(number));
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

}  // namespace orvik_ui::l10n
