#pragma once
// Fixed words of printed documents and a few screens in the active language.

#include "l10n/label_table.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <functional>
#include <span>

namespace orvik_app::l10n {

// The text to print: the Swahili text of the row whose key equals the text exactly when the
// catalogue is the Swahili one; the text as passed for any other catalogue or without a row.
QString printLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& text);

// The same lookup as a function of one text, bound to the language of `catalogue` for its
// whole life: a printer made for one language keeps printing in it.
std::function<QString(const QString&)> boundPrintLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue);

// Every row of the table, in the order it is kept.
std::span<const LabelRow> printLabelRows();

}  // namespace orvik_app::l10n
