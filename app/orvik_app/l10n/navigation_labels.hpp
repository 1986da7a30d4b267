#pragma once
// Page, menu and command names in the active language.

#include "l10n/label_table.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <span>

namespace orvik_app::l10n {

// The label to show: with Swahili active, the row whose key equals the label lower-cased;
// otherwise, or without such a row, the label exactly as passed.
QString navigationLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& label);

// Every row of the table, in the order it is kept.
std::span<const LabelRow> navigationLabelRows();

}  // namespace orvik_app::l10n
