#pragma once
// What the side menu holds: which modules and entries a person sees, one module's content,
// and which module a location belongs to.

#include "features/navigation/menu_attention/module_signals.hpp"
#include "orvik_ui/app_menu/menu_model.hpp"
#include "orvik_ui/foundation/localization.hpp"

#include <QSet>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace orvik_app::navigation {

// The gates of the signed-in person and the workspace, as the settings rules answer them.
struct MenuGates {
    bool restaurantMode = false;
    // Reachable for the seat and role.
    std::function<bool(const QString& pageId)> entryReachable;
    // Reachable, and not an advanced-only page hidden by simple mode.
    std::function<bool(const QString& pageId)> entryVisible;
    // The label on this seat ("This hub" for LAN hosting on a peer).
    std::function<QString(const QString& pageId, const QString& label)> entryLabel;

    // Kitchen only in restaurant mode; any module with a reachable page.
    bool moduleVisible(const QString& moduleId, const QStringList& pageIds) const;
};

// What building one module's content acts through.
struct MenuContentSources {
    MenuGates gates;
    AttentionCounts counts;
    std::optional<int> setupStepsDone;  // only while the setup checklist is incomplete
    std::optional<std::pair<int, int>> seatedTables;
    QSet<QString> moreExpanded;  // modules whose "More" section is open
    std::function<void(const QString& moduleId, bool expanded)> onMoreExpanded;
    std::function<void(const QString& pageId)> openPage;
    std::function<void(const QString& attentionKey)> openApprovals;
    std::function<QString(const QString&)> translate;    // the navigation labels of the active language
    orvik_ui::foundation::OrvikLocalizations catalogue;  // built-in texts of the active language
};

orvik_ui::app_menu::OrvikMenuContent buildMenuContent(const MenuContentSources& sources, const QString& moduleId);

// The modules shown to this person, in menu order.
std::vector<page_registry::OrvikModule> visibleModules(const MenuGates& gates);

// The module a location belongs to, or none.
std::optional<QString> moduleFor(const std::optional<QString>& pageId, const QString& location,
                                 const std::vector<page_registry::OrvikModule>& visible);

}  // namespace orvik_app::navigation
