#include "app_menu_bar/app_menu_tree.hpp"

#include "orvik_domain/settings/settings_fronts.hpp"

#include <QStringList>

#include <exception>

namespace orvik_app::app_menu_bar {

namespace {

AppMenuEntry menuTreeSeparator() { return AppMenuEntry{{}, std::nullopt, std::nullopt, std::nullopt, true}; }

AppMenuEntry menuTreeItem(const char* label, AppMenuCommand command, std::optional<QString> shortcut = std::nullopt) {
    return AppMenuEntry{QString::fromUtf8(label), std::move(command), std::move(shortcut), std::nullopt, false};
}

AppMenuEntry menuTreePlatform(const char* label, PlatformItem item) {
    return AppMenuEntry{QString::fromUtf8(label), std::nullopt, std::nullopt, item, false};
}

QString menuTreeShortcutFor(const QString& pageId) {
    if (pageId == "new-sales-order" || pageId == "import-data" || pageId == "export-data") return pageId;
    return {};
}

}  // namespace

std::vector<AppMenu> buildAppMenuTree(const EntryLabel& entryLabel, const EntryReachable& entryReachable, bool isMacOS,
                                      const FlatMenu& flattenedMenu, const ModuleVisible& moduleVisible,
                                      const std::vector<MenuBarModule>& modules) {
    const auto reachable = [&](const char* id) { return entryReachable(QString::fromUtf8(id)); };
    std::vector<AppMenu> menus;
    if (isMacOS) {
        AppMenu app{QStringLiteral("Orvik"), {}};
        app.entries.push_back(menuTreePlatform("About Orvik", PlatformItem::about));
        app.entries.push_back(menuTreeSeparator());
        app.entries.push_back(
            menuTreeItem("Command Palette", CommandPaletteCommand{}, QStringLiteral("command-palette")));
        if (reachable("settings"))
            app.entries.push_back(menuTreeItem("Settings\u2026", OpenPageCommand{QStringLiteral("settings")},
                                               QStringLiteral("open-settings")));
        app.entries.push_back(menuTreeSeparator());
        app.entries.push_back(menuTreePlatform("Services", PlatformItem::servicesSubmenu));
        app.entries.push_back(menuTreeSeparator());
        app.entries.push_back(menuTreePlatform("Hide Orvik", PlatformItem::hide));
        app.entries.push_back(menuTreePlatform("Hide Others", PlatformItem::hideOtherApplications));
        app.entries.push_back(menuTreePlatform("Show All", PlatformItem::showAllApplications));
        app.entries.push_back(menuTreeSeparator());
        app.entries.push_back(menuTreePlatform("Quit Orvik", PlatformItem::quit));
        menus.push_back(std::move(app));
    }

    AppMenu file{QStringLiteral("File"), {}};
    bool created = false;
    if (reachable("new-sales-order")) {
        file.entries.push_back(menuTreeItem("New Sales Order", OpenPageCommand{QStringLiteral("new-sales-order")},
                                            QStringLiteral("new-sales-order")));
        created = true;
    }
    if (reachable("sales-quote")) {
        file.entries.push_back(menuTreeItem("New Sales Quote", OpenPageCommand{QStringLiteral("sales-quote")}));
        created = true;
    }
    if (reachable("pos")) {
        file.entries.push_back(menuTreeItem("POS Mode", PosModeCommand{}));
        created = true;
    }
    if (created) file.entries.push_back(menuTreeSeparator());
    bool data = false;
    if (reachable("import-data")) {
        file.entries.push_back(
            menuTreeItem("Import Data", OpenPageCommand{QStringLiteral("import-data")}, QStringLiteral("import-data")));
        data = true;
    }
    if (reachable("export-data")) {
        file.entries.push_back(
            menuTreeItem("Export Data", OpenPageCommand{QStringLiteral("export-data")}, QStringLiteral("export-data")));
        data = true;
    }
    if (reachable("backup")) {
        file.entries.push_back(menuTreeItem("Back Up Data", OpenPageCommand{QStringLiteral("backup")}));
        data = true;
    }
    if (data) file.entries.push_back(menuTreeSeparator());
    file.entries.push_back(menuTreeItem("Close Tab", CloseTabCommand{}, QStringLiteral("close-tab")));
    if (!isMacOS) {
        file.entries.push_back(menuTreeSeparator());
        file.entries.push_back(menuTreePlatform("Exit", PlatformItem::quit));
    }
    menus.push_back(std::move(file));

    menus.push_back(
        AppMenu{QStringLiteral("Edit"),
                {menuTreeItem("Cut", EditCommand{EditKind::cut}), menuTreeItem("Copy", EditCommand{EditKind::copy}),
                 menuTreeItem("Paste", EditCommand{EditKind::paste}), menuTreeSeparator(),
                 menuTreeItem("Select All", EditCommand{EditKind::selectAll})}});

    AppMenu view{QStringLiteral("View"),
                 {menuTreeItem("Command Palette", CommandPaletteCommand{}, QStringLiteral("command-palette"))}};
    if (isMacOS) {
        view.entries.push_back(menuTreeSeparator());
        view.entries.push_back(menuTreePlatform("Toggle Full Screen", PlatformItem::toggleFullScreen));
    }
    menus.push_back(std::move(view));

    for (const MenuBarModule& module : modules) {
        std::vector<page_registry::FlatMenuRow> rows;
        for (const auto& [id, flat] : flattenedMenu)
            if (id == module.id) rows = flat;
        QStringList pageIds;
        for (const auto& row : rows) pageIds << row.pageId;
        if (!moduleVisible(module.id, pageIds)) continue;
        AppMenu menu{module.title, {}};
        std::optional<QString> lastGroup;
        for (const auto& row : rows) {
            if (row.pageId.isEmpty() || !entryReachable(row.pageId)) continue;
            if (lastGroup && *lastGroup != row.groupLabel) menu.entries.push_back(menuTreeSeparator());
            lastGroup = row.groupLabel;
            const QString shortcut = menuTreeShortcutFor(row.pageId);
            menu.entries.push_back(AppMenuEntry{entryLabel(row.pageId, row.label), OpenPageCommand{row.pageId},
                                                shortcut.isEmpty() ? std::nullopt : std::optional<QString>(shortcut),
                                                std::nullopt, false});
        }
        if (!menu.entries.empty()) menus.push_back(std::move(menu));
    }

    AppMenu window{QStringLiteral("Window"), {menuTreePlatform("Minimize", PlatformItem::minimizeWindow)}};
    if (isMacOS) {
        window.entries.push_back(menuTreePlatform("Zoom", PlatformItem::zoomWindow));
        window.entries.push_back(menuTreeSeparator());
        window.entries.push_back(menuTreePlatform("Bring All to Front", PlatformItem::bringAllToFront));
    }
    menus.push_back(std::move(window));
    return menus;
}

QKeySequence appMenuActivator(const QString& shortcutId, bool isMacOS) {
    // Qt names the Command key Ctrl on macOS and the Control key Meta there.
    const Qt::KeyboardModifier command = Qt::ControlModifier;
    const Qt::KeyboardModifier control = isMacOS ? Qt::MetaModifier : Qt::ControlModifier;
    if (shortcutId == QStringLiteral("open-settings")) return QKeySequence(command | Qt::Key_Comma);
    std::string keys;
    try {
        keys = orvik_domain::settings::shortcutById(shortcutId.toStdString()).keys;
    } catch (const std::exception&) {
        return {};
    }
    Qt::KeyboardModifiers modifiers;
    std::optional<Qt::Key> key;
    for (const QString& part : QString::fromStdString(keys).split(QLatin1Char('+'))) {
        if (part == QStringLiteral("Mod"))
            modifiers |= command;
        else if (part == QStringLiteral("Control"))
            modifiers |= control;
        else if (part == QStringLiteral("Shift"))
            modifiers |= Qt::ShiftModifier;
        else if (part == QStringLiteral("Alt"))
            modifiers |= Qt::AltModifier;
        else if (part == QStringLiteral("Tab"))
            key = Qt::Key_Tab;
        else {
            const QString letter = part.toUpper();
            if (letter == "E")
                key = Qt::Key_E;
            else if (letter == "I")
                key = Qt::Key_I;
            else if (letter == "K")
                key = Qt::Key_K;
            else if (letter == "N")
                key = Qt::Key_N;
            else if (letter == "W")
                key = Qt::Key_W;
        }
    }
    if (!key) return {};
    return QKeySequence(QKeyCombination(modifiers, *key));
}

}  // namespace orvik_app::app_menu_bar
