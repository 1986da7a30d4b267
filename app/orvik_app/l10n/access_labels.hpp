#pragma once
// Role, access area and action names and descriptions in the active language.

#include "l10n/label_table.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QString>

#include <functional>
#include <optional>
#include <span>

namespace orvik_app::l10n {

// The text to show: with Swahili active, the row whose key equals the text lower-cased
// (a description matches only whole); otherwise, or without such a row, the text as passed.
QString accessLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue, const QString& text);

// What the role label reads of a workspace role.
struct RoleLabelSource {
    QString name;
    // One of the seven roles every workspace has; their names are translated, custom names never.
    bool builtIn = false;
};

// Looks a role up by exact id in the workspace's roles; nothing when no role has that id.
using RoleLookup = std::function<std::optional<RoleLabelSource>(const QString& roleId)>;

// The display name of a role: the id itself when no role has it, a built-in role's name
// through `accessLabel`, a custom role's name as its owner typed it, in every language.
QString localizedLabelFor(const RoleLookup& roles, const QString& roleId,
                          const orvik_ui::foundation::OrvikLocalizations& catalogue);

// Every row of the table, in the order it is kept.
std::span<const LabelRow> accessLabelRows();

}  // namespace orvik_app::l10n
