#pragma once
// The kit's own texts in the language in effect.

#include <QString>

class QWidget;

namespace orvik_ui::foundation {

// The message catalogue in effect, as far as the kit needs it: which language it is.
struct OrvikLocalizations {
    QString localeName = QStringLiteral("en");
    bool isSwahili() const { return localeName.startsWith(QLatin1String("sw")); }
};

OrvikLocalizations l10n(const QWidget* widget);

// Picks a built-in English or Swahili text by the catalogue in effect.
QString orvikText(const QWidget* widget, const QString& english, const QString& swahili);

struct OrvikUiDefaults {
    static QString uiDefault(const OrvikLocalizations& catalogue, const QString& text);
};

}  // namespace orvik_ui::foundation
