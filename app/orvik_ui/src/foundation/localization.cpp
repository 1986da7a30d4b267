#include "orvik_ui/foundation/localization.hpp"

#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/foundation/theme_host.hpp"

#include <QHash>

namespace orvik_ui::foundation {

OrvikLocalizations l10n(const QWidget* widget) {
    const QVariant v = inheritedValue(widget, "orvikLocale");
    if (v.isValid()) return OrvikLocalizations(v.toString());
    return OrvikLocalizations(OrvikThemeHost::of(widget).localeCode());
}

QString orvikText(const QWidget* widget, const QString& english, const QString& swahili) {
    return l10n(widget).isSwahili() ? swahili : english;
}

QString OrvikUiDefaults::uiDefault(const OrvikLocalizations& catalogue, const QString& text) {
    static const QHash<QString, QString> swahili{
        {"Nothing in this window.", "Hakuna kitu katika kipindi hiki."},
        {"Nothing to show.", "Hakuna cha kuonyesha."},
        {"Nothing outstanding.", "Hakuna kinachodaiwa."},
        {"Pick a date", "Chagua tarehe"},
        {"Pick a date range", "Chagua kipindi cha tarehe"},
        {"Weight labels and loyalty cards too", "Pia lebo za uzito na kadi za uaminifu"},
        {"Scan barcode", "Changanua msimbo pau"},
        {"Add", "Ongeza"}};
    if (!catalogue.isSwahili()) return text;
    return swahili.value(text, text);
}

}  // namespace orvik_ui::foundation
