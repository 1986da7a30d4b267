#pragma once
// The kit's own texts in the language in effect.

#include "orvik_ui/l10n/orvik_localizations.hpp"

#include <QString>

class QWidget;

namespace orvik_ui::foundation {

// The message catalogue (generated from src/l10n/messages.tsv).
using OrvikLocalizations = l10n::OrvikLocalizations;

// The catalogue in scope at a widget: the nearest localisation scope's language, else the
// language of its theme host; English when neither says otherwise. Never fails.
OrvikLocalizations l10n(const QWidget* widget);

// Picks a built-in English or Swahili text by the catalogue in effect.
QString orvikText(const QWidget* widget, const QString& english, const QString& swahili);

struct OrvikUiDefaults {
    static QString uiDefault(const OrvikLocalizations& catalogue, const QString& text);
};

}  // namespace orvik_ui::foundation
