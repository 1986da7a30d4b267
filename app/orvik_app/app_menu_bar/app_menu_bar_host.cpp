#include "app_menu_bar/app_menu_bar_host.hpp"

#include "l10n/navigation_labels.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "tabs/tabs_controller.hpp"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QWidget>

namespace orvik_app::app_menu_bar {

namespace {

void menuBarEdit(EditKind kind) {
    QWidget* focused = QApplication::focusWidget();
    if (!focused) return;
    const char* slot = kind == EditKind::cut     ? "cut"
                       : kind == EditKind::copy  ? "copy"
                       : kind == EditKind::paste ? "paste"
                                                 : "selectAll";
    QMetaObject::invokeMethod(focused, slot);
}

void menuBarPlatform(QWidget* context, PlatformItem item) {
    switch (item) {
        case PlatformItem::quit:
            QApplication::closeAllWindows();
            break;
        case PlatformItem::minimizeWindow:
            if (context) context->window()->showMinimized();
            break;
        default:
            break;  // the rest are macOS's own items
    }
}

}  // namespace

void runAppMenuCommand(const MenuCommandContext& context, const AppMenuCommand& command) {
    const tab_leave_guard::TabNavigator& nav = context.navigator;
    if (const auto* edit = std::get_if<EditCommand>(&command)) {
        menuBarEdit(edit->kind);
    } else if (std::holds_alternative<CloseTabCommand>(command)) {
        if (const std::optional<QString> active = nav.tabs->state().activeId)
            tab_leave_guard::closeTabGuarded(context.context, nav, *active);
    } else if (std::holds_alternative<CommandPaletteCommand>(command)) {
        if (context.openCommandPalette) context.openCommandPalette();
    } else if (std::holds_alternative<PosModeCommand>(command)) {
        if (nav.navigate) nav.navigate(QStringLiteral("/pos"));
    } else if (const auto* open = std::get_if<OpenPageCommand>(&command)) {
        const page_registry::OrvikPage* page = page_registry::orvikPageById(open->pageId);
        if (!page) return;
        const QString location = nav.tabs->open(*page);
        if (nav.navigate) nav.navigate(location);
    }
}

void fillAppMenuBar(QMenuBar* bar, const std::vector<AppMenu>& menus, const MenuCommandContext& context) {
    bar->clear();
    const auto catalogue = orvik_ui::foundation::l10n(context.context ? context.context : bar);
    for (const AppMenu& appMenu : menus) {
        QMenu* menu = bar->addMenu(l10n::navigationLabel(catalogue, appMenu.title));
        menu->setObjectName(QStringLiteral("menubar.") + appMenu.title);
        bool runOpen = false;  // items added since the last separator
        for (const AppMenuEntry& entry : appMenu.entries) {
            if (entry.label.isEmpty() && !entry.command && !entry.platformItem) {
                if (runOpen) menu->addSeparator();
                runOpen = false;
                continue;
            }
            QAction* action = menu->addAction(l10n::navigationLabel(catalogue, entry.label));
            action->setObjectName(QStringLiteral("menubar.") + entry.label);
            runOpen = true;
            if (entry.platformItem) {
                const PlatformItem item = *entry.platformItem;
                QWidget* where = context.context;
                QObject::connect(action, &QAction::triggered, action, [where, item] { menuBarPlatform(where, item); });
                continue;
            }
            if (entry.shortcutId) {
                action->setShortcut(appMenuActivator(*entry.shortcutId, false));
                action->setAutoRepeat(true);
                // The shell's own shortcuts serve these keys; the bar only shows them.
                action->setShortcutContext(Qt::WidgetShortcut);
            }
            if (entry.command) {
                const AppMenuCommand command = *entry.command;
                QObject::connect(action, &QAction::triggered, action,
                                 [context, command] { runAppMenuCommand(context, command); });
            }
        }
        // A trailing separator closes nothing.
        const auto actions = menu->actions();
        if (!actions.isEmpty() && actions.last()->isSeparator()) menu->removeAction(actions.last());
    }
}

}  // namespace orvik_app::app_menu_bar
