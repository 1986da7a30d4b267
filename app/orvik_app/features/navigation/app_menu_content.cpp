#include "features/navigation/app_menu_content.hpp"

#include "page_registry/page_registry.hpp"

#include <algorithm>

namespace orvik_app::navigation {

namespace pr = orvik_app::page_registry;
namespace am = orvik_ui::app_menu;

bool MenuGates::moduleVisible(const QString& moduleId, const QStringList& pageIds) const {
    if (moduleId == QStringLiteral("restaurant") && !restaurantMode) return false;
    return std::any_of(pageIds.begin(), pageIds.end(),
                       [this](const QString& id) { return entryReachable && entryReachable(id); });
}

std::vector<pr::OrvikModule> visibleModules(const MenuGates& gates) {
    std::vector<pr::OrvikModule> shown;
    for (const auto& [id, rows] : pr::orvikMenu()) {
        QStringList ids;
        for (const auto& row : rows) ids << row.pageId;
        if (!gates.moduleVisible(id, ids)) continue;
        for (const pr::OrvikModule& module : pr::orvikModules())
            if (module.id == id) shown.push_back(module);
    }
    return shown;
}

std::optional<QString> moduleFor(const std::optional<QString>& pageId, const QString& location,
                                 const std::vector<pr::OrvikModule>& visible) {
    const auto isVisible = [&](const QString& id) {
        return std::any_of(visible.begin(), visible.end(), [&](const pr::OrvikModule& m) { return m.id == id; });
    };
    const auto moduleOfPage = [](const QString& id) -> std::optional<QString> {
        for (const auto& [module, rows] : pr::orvikMenu())
            for (const auto& row : rows)
                if (row.pageId == id) return module;
        return std::nullopt;
    };
    if (pageId == QStringLiteral("online-orders"))
        return isVisible(QStringLiteral("restaurant")) ? QStringLiteral("restaurant") : QStringLiteral("sales");
    if (pageId) return moduleOfPage(*pageId);
    if (location.startsWith(QStringLiteral("/app/settings/"))) return moduleOfPage(QStringLiteral("settings"));
    const QStringList segments = location.split(QLatin1Char('/'));
    if (segments.size() > 2 && segments[1] == QStringLiteral("app") && isVisible(segments[2])) return segments[2];
    return std::nullopt;
}

am::OrvikMenuContent buildMenuContent(const MenuContentSources& s, const QString& moduleId) {
    am::OrvikMenuContent content;
    const pr::OrvikModuleMenuSpec* moduleMenu = pr::orvikModuleMenu(moduleId);
    if (!moduleMenu) return content;
    const auto tr = [&](const QString& text) { return s.translate ? s.translate(text) : text; };
    const auto reachable = [&](const QString& id) { return s.gates.entryReachable && s.gates.entryReachable(id); };
    const auto open = [&](const QString& id) {
        return [open = s.openPage, id] {
            if (open) open(id);
        };
    };

    if (moduleMenu->primaryPageId && reachable(*moduleMenu->primaryPageId)) {
        am::OrvikMenuPrimary primary;
        primary.label = tr(moduleMenu->primaryLabel.value_or(*moduleMenu->primaryPageId));
        primary.onTap = open(*moduleMenu->primaryPageId);
        primary.creates = moduleMenu->primaryCreates;
        if (moduleId == QStringLiteral("restaurant") && s.seatedTables)
            primary.detail = s.catalogue.appMenuSeatedOf(s.seatedTables->first, s.seatedTables->second);
        content.primary = std::move(primary);
    }

    std::vector<am::OrvikMenuAttentionRow> rows;
    for (const pr::OrvikAttentionSpec& row : moduleMenu->attention) {
        if (!s.counts.contains(row.key)) continue;
        if (row.pageId && !pr::menuShowsPage(moduleId, *row.pageId, s.gates.restaurantMode)) continue;
        if (row.pageId && !reachable(*row.pageId)) continue;
        am::OrvikMenuAttentionRow shown;
        shown.key = row.key;
        shown.label = tr(row.label);
        shown.count = s.counts.value(row.key);
        shown.urgent = row.warning;
        if (row.pageId)
            shown.onTap = open(*row.pageId);
        else
            shown.onTap = [approvals = s.openApprovals, key = row.key] {
                if (approvals) approvals(key);
            };
        rows.push_back(std::move(shown));
    }
    if (!rows.empty())
        content.attention = am::OrvikMenuAttention{std::move(rows), tr(moduleMenu->attentionHint.value_or(QString())),
                                                   tr(QStringLiteral("Nothing is waiting for you."))};

    std::vector<orvik_ui::menu::OrvikMenuAction> more;
    for (const pr::OrvikMenuGroupSpec& group : moduleMenu->groups) {
        am::OrvikMenuSection section;
        section.title = tr(group.label);
        section.quiet = group.secondary;
        for (const pr::OrvikMenuEntrySpec& entry : group.entries) {
            if (entry.setupGuide && !s.setupStepsDone) continue;
            if (!pr::menuShowsPage(moduleId, entry.pageId, s.gates.restaurantMode)) continue;
            orvik_ui::menu::OrvikMenuAction action;
            action.id = entry.setupGuide ? QStringLiteral("getting-started") : entry.pageId;
            action.label = tr(s.gates.entryLabel ? s.gates.entryLabel(entry.pageId, entry.label) : entry.label);
            action.icon = entry.icon;
            action.detail = tr(entry.description);
            action.onTap = open(entry.pageId);
            if (entry.createPageId && reachable(*entry.createPageId)) {
                action.onCreate = open(*entry.createPageId);
                if (entry.createLabel) action.createLabel = tr(*entry.createLabel);
            }
            if (entry.setupGuide && s.setupStepsDone) action.badge = s.catalogue.appMenuStepsDone(*s.setupStepsDone, 6);
            if (s.gates.entryVisible && s.gates.entryVisible(entry.pageId))
                section.actions.push_back(std::move(action));
            else if (reachable(entry.pageId))
                more.push_back(std::move(action));
        }
        content.sections.push_back(std::move(section));
    }
    if (!more.empty()) {
        am::OrvikMenuSection section;
        section.title = s.catalogue.appMenuMore();
        section.actions = std::move(more);
        section.id = QStringLiteral("more.") + moduleId;
        section.folded = true;
        section.expanded = s.moreExpanded.contains(moduleId);
        section.onExpandedChanged = [notify = s.onMoreExpanded, moduleId](bool open) {
            if (notify) notify(moduleId, open);
        };
        content.sections.push_back(std::move(section));
    }
    return content;
}

}  // namespace orvik_app::navigation
