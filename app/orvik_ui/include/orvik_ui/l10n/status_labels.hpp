#pragma once
// Record status tokens ("paid", "partially_paid", "never connected") as words of the active language.

#include "orvik_ui/foundation/localization.hpp"

#include <QString>

namespace orvik_ui::l10n {

// The label of a status token: the token trimmed, lower-cased and with each run of
// underscores and hyphens made one space is looked up among the known statuses; the Swahili
// label under the Swahili catalogue, the English one under any other. A token without a
// label comes back exactly as given.
QString statusLabel(const foundation::OrvikLocalizations& catalogue, const QString& token);

// How many statuses have a label.
int statusLabelCount();

}  // namespace orvik_ui::l10n
