#pragma once
// The operating system's menu bar as data: fixed menus, one menu per visible module.

#include "page_registry/page_registry.hpp"

#include <QKeySequence>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace orvik_app::app_menu_bar {

enum class EditKind { cut, copy, paste, selectAll };

struct OpenPageCommand {
    QString pageId;
};
struct EditCommand {
    EditKind kind;
};
struct CloseTabCommand {};
struct CommandPaletteCommand {};
struct PosModeCommand {};

using AppMenuCommand =
    std::variant<OpenPageCommand, EditCommand, CloseTabCommand, CommandPaletteCommand, PosModeCommand>;

// Items the platform supplies itself.
enum class PlatformItem {
    about,
    servicesSubmenu,
    hide,
    hideOtherApplications,
    showAllApplications,
    quit,
    toggleFullScreen,
    minimizeWindow,
    zoomWindow,
    bringAllToFront
};

struct AppMenuEntry {
    QString label;  // empty for a separator
    std::optional<AppMenuCommand> command;
    std::optional<QString> shortcutId;
    std::optional<PlatformItem> platformItem;
    bool divider = false;
};

struct AppMenu {
    QString title;
    std::vector<AppMenuEntry> entries;
};

struct MenuBarModule {
    QString id;
    QString title;
};

using EntryLabel = std::function<QString(const QString& pageId, const QString& label)>;
using EntryReachable = std::function<bool(const QString& pageId)>;
using ModuleVisible = std::function<bool(const QString& moduleId, const QStringList& pageIds)>;
using FlatMenu = std::vector<std::pair<QString, std::vector<page_registry::FlatMenuRow>>>;

std::vector<AppMenu> buildAppMenuTree(const EntryLabel& entryLabel, const EntryReachable& entryReachable, bool isMacOS,
                                      const FlatMenu& flattenedMenu, const ModuleVisible& moduleVisible,
                                      const std::vector<MenuBarModule>& modules);

// The key combination of a shortcut id: Command on macOS, Control elsewhere; empty when none.
QKeySequence appMenuActivator(const QString& shortcutId, bool isMacOS);

}  // namespace orvik_app::app_menu_bar
