#pragma once
// The signal each module shows from its attention counts.

#include "page_registry/page_registry.hpp"

#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace orvik_app::navigation {

// Count key to count; a key present without a count is still loading.
using AttentionCounts = QMap<QString, std::optional<int>>;

// `wrong` for a positive warning row of the settings module, else `waiting` for any positive
// row, else `none`; online orders count only in the module that shows them.
page_registry::OrvikModuleSignal moduleSignal(const QString& moduleId,
                                              const page_registry::OrvikModuleMenuSpec* moduleMenu,
                                              const AttentionCounts& counts, bool restaurantMode);

// Every module of the menu tree, in order, with its signal.
std::vector<std::pair<QString, page_registry::OrvikModuleSignal>> menuModuleSignals(const AttentionCounts& counts,
                                                                                    bool restaurantMode);

}  // namespace orvik_app::navigation
