#pragma once
// Settings tabs, printer link states and till shortcut kinds in the active language.

#include "l10n/label_table.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <span>

namespace orvik_app::l10n {

// The text to show: with Swahili active, the row whose key equals the text exactly;
// otherwise, or without such a row, the text as passed.
QString settingsLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& text);

// Every row of the table, in the order it is kept.
std::span<const LabelRow> settingsLabelRows();

}  // namespace orvik_app::l10n
