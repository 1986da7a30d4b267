// Lookups over the page table and the flattened menu.
#include "page_registry/page_registry.hpp"

#include "l10n/navigation_labels.hpp"
#include "page_registry/registry_icons.hpp"

#include <QHash>
#include <QSet>

#include <cstdlib>

namespace orvik_app::page_registry {

namespace {

const QHash<QString, const OrvikPage*>& registryPagesById() {
    static const QHash<QString, const OrvikPage*> byId = [] {
        QHash<QString, const OrvikPage*> map;
        for (const OrvikPage& page : orvikPages())
            if (!map.contains(page.id)) map.insert(page.id, &page);
        return map;
    }();
    return byId;
}

}  // namespace

QString OrvikPage::localizedLabel(const orvik_ui::foundation::OrvikLocalizations& catalogue) const {
    if (!registryPagesById().contains(id)) return label;
    return l10n::navigationLabel(catalogue, label);
}

const OrvikPage* orvikPageById(const QString& id) { return registryPagesById().value(id, nullptr); }

const OrvikPage* orvikPageForPath(const QString& path) {
    for (const OrvikPage& page : orvikPages())
        if (page.path == path) return &page;
    return nullptr;
}

std::vector<const OrvikPage*> routablePages() {
    std::vector<const OrvikPage*> pages;
    for (const OrvikPage& page : orvikPages())
        if (!page.path.contains(QLatin1Char('?'))) pages.push_back(&page);
    return pages;
}

const OrvikPage& routedPage(const OrvikPage& page, const QString& location) {
    const qsizetype mark = location.indexOf(QLatin1Char('?'));
    if (mark < 0) return page;
    const OrvikPage* variant = orvikPageForPath(page.path + QLatin1Char('?') + location.mid(mark + 1));
    return variant ? *variant : page;
}

QString resolveInitialRoute(const char* environmentValue) {
    if (environmentValue && *environmentValue) return QString::fromUtf8(environmentValue);
    return QStringLiteral("/app/home");
}

const QString& orvikInitialRoute() {
    static const QString route = resolveInitialRoute(std::getenv("ORVIK_INITIAL_ROUTE"));
    return route;
}

std::vector<FlatMenuRow> flattenMenu(const OrvikModuleMenuSpec* moduleMenu) {
    std::vector<FlatMenuRow> rows;
    if (!moduleMenu) return rows;
    QSet<QString> emitted;
    const auto add = [&](const QString& group, const QString& label, char32_t icon, const QString& pageId) {
        if (emitted.contains(pageId)) return;
        emitted.insert(pageId);
        rows.push_back({group, label, icon, pageId});
    };
    for (const OrvikMenuGroupSpec& group : moduleMenu->groups) {
        for (const OrvikMenuEntrySpec& entry : group.entries) {
            if (entry.setupGuide) continue;
            add(group.label, entry.label, entry.icon, entry.pageId);
            if (entry.createPageId)
                add(group.label, entry.createLabel.value_or(entry.label), registry_icons::create, *entry.createPageId);
        }
    }
    if (moduleMenu->primaryPageId) {
        const QString group = moduleMenu->groups.empty() ? QString() : moduleMenu->groups.front().label;
        add(group, moduleMenu->primaryLabel.value_or(*moduleMenu->primaryPageId),
            moduleMenu->primaryCreates ? registry_icons::create : registry_icons::open, *moduleMenu->primaryPageId);
    }
    for (const OrvikAttentionSpec& row : moduleMenu->attention)
        if (row.pageId) add(QStringLiteral("Needs attention"), row.label, registry_icons::attention, *row.pageId);
    return rows;
}

std::vector<std::pair<QString, std::vector<FlatMenuRow>>> orvikMenu() {
    std::vector<std::pair<QString, std::vector<FlatMenuRow>>> menu;
    for (const OrvikModule& module : orvikModules())
        menu.emplace_back(module.id, flattenMenu(orvikModuleMenu(module.id)));
    return menu;
}

bool menuShowsPage(const QString& moduleId, const QString& pageId, bool restaurantEnabled) {
    if (pageId != QStringLiteral("online-orders")) return true;
    return restaurantEnabled ? moduleId == QStringLiteral("restaurant") : moduleId == QStringLiteral("sales");
}

}  // namespace orvik_app::page_registry
