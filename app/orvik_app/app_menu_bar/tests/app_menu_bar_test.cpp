// The menu bar's tree by role and seat, its key combinations and the QMenuBar it fills.
#include "app_menu_bar/app_menu_bar_host.hpp"
#include "app_menu_bar/app_menu_tree.hpp"
#include "tabs/tabs_controller.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>

using namespace orvik_app::app_menu_bar;
namespace pr = orvik_app::page_registry;

namespace {

std::vector<MenuBarModule> allModules() {
    std::vector<MenuBarModule> modules;
    for (const auto& module : pr::orvikModules()) modules.push_back({module.id, module.label});
    return modules;
}

// Titles of the menus and, for one menu, its labels ("-" for a separator).
struct Tree {
    std::vector<AppMenu> menus;
    QStringList titles() const {
        QStringList out;
        for (const auto& menu : menus) out << menu.title;
        return out;
    }
    QStringList labels(const QString& title) const {
        QStringList out;
        for (const auto& menu : menus)
            if (menu.title == title)
                for (const auto& entry : menu.entries) out << (entry.divider ? QStringLiteral("-") : entry.label);
        return out;
    }
};

Tree treeFor(const QStringList& reachable, bool restaurant = false, bool mac = false) {
    const EntryReachable reach = [reachable](const QString& id) { return reachable.contains(id); };
    const ModuleVisible visible = [reach, restaurant](const QString& module, const QStringList& ids) {
        if (module == "restaurant" && !restaurant) return false;
        return std::any_of(ids.begin(), ids.end(), reach);
    };
    const EntryLabel label = [](const QString&, const QString& text) { return text; };
    return {buildAppMenuTree(label, reach, mac, pr::orvikMenu(), visible, allModules())};
}

QStringList allPageIds() {
    QStringList ids{"pos"};
    for (const auto& page : pr::orvikPages()) ids << page.id;
    return ids;
}

}  // namespace

TEST(AppMenuBar, FileMenuFollowsWhatTheRoleReaches) {
    struct Case {
        QStringList reachable;
        QStringList file;
    };
    const std::vector<Case> cases{
        {allPageIds(),
         {"New Sales Order", "New Sales Quote", "POS Mode", "-", "Import Data", "Export Data", "Back Up Data", "-",
          "Close Tab", "-", "Exit"}},
        {{"import-data"}, {"Import Data", "-", "Close Tab", "-", "Exit"}},
        {{"pos"}, {"POS Mode", "-", "Close Tab", "-", "Exit"}},
        {{}, {"Close Tab", "-", "Exit"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(treeFor(c.reachable).labels("File"), c.file) << c.reachable.join(",").toStdString();
}

TEST(AppMenuBar, ModulesGetMenusOnlyWithReachablePages) {
    const Tree full = treeFor(allPageIds());
    EXPECT_EQ(full.titles(), (QStringList{"File", "Edit", "View", "Home", "Sell", "Buy", "Stock", "Expenses", "Reports",
                                          "Settings", "Window"}));
    EXPECT_EQ(full.labels("Edit"), (QStringList{"Cut", "Copy", "Paste", "-", "Select All"}));
    EXPECT_EQ(full.labels("View"), QStringList{"Command Palette"});
    EXPECT_EQ(full.labels("Window"), QStringList{"Minimize"});
    // Groups are separated; attention pages come last, each page once.
    const QStringList sell = full.labels("Sell");
    EXPECT_EQ(sell.mid(0, 4), (QStringList{"Sales orders", "New sales order", "Quotes", "New quote"}));
    EXPECT_EQ(sell.count("-"), 2);
    EXPECT_EQ(sell.last(), QStringLiteral("New online orders"));
    // A page reached through two modules shows in both.
    EXPECT_TRUE(full.labels("Buy").contains("Below reorder"));
    EXPECT_TRUE(full.labels("Stock").contains("Below reorder"));
    EXPECT_TRUE(treeFor(allPageIds(), true).titles().contains("Kitchen"));

    // A hub client reaches no settings, data or backup pages.
    QStringList peer = allPageIds();
    for (const char* id : {"settings", "import-data", "export-data", "backup"}) peer.removeAll(id);
    const Tree client = treeFor(peer, false, true);
    EXPECT_FALSE(client.labels("Orvik").contains(QString::fromUtf8("Settings\u2026")));
    EXPECT_FALSE(client.labels("File").contains("Import Data"));
    EXPECT_FALSE(client.labels("File").contains("Back Up Data"));
    EXPECT_TRUE(treeFor(allPageIds(), false, true).labels("Orvik").contains(QString::fromUtf8("Settings\u2026")));

    // A cashier who reaches only the till and the home page.
    const Tree cashier = treeFor({"pos", "homepage"});
    EXPECT_EQ(cashier.titles(), (QStringList{"File", "Edit", "View", "Home", "Window"}));
}

TEST(AppMenuBar, ActivatorsUseControlOnLinux) {
    struct Case {
        const char* id;
        QKeySequence linux;
    };
    const Case cases[] = {
        {"command-palette", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"close-tab", QKeySequence(Qt::CTRL | Qt::Key_W)},
        {"new-sales-order", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"import-data", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"export-data", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"open-settings", QKeySequence(Qt::CTRL | Qt::Key_Comma)},
        {"no-such-shortcut", QKeySequence()},
    };
    for (const Case& c : cases) EXPECT_EQ(appMenuActivator(c.id, false), c.linux) << c.id;
}

TEST(AppMenuBar, FilledBarOpensPagesAsTabs) {
    QWidget window;
    QMenuBar bar(&window);
    orvik_app::tabs::TabsController tabs(QStringLiteral("/app/home"));
    orvik_app::tab_leave_guard::TabLeaveGuards guards;
    QStringList shown;
    int palettes = 0;
    MenuCommandContext context{&window, {&tabs, &guards, [&](const QString& l) { shown << l; }}, [&] { ++palettes; }};
    fillAppMenuBar(&bar, treeFor(allPageIds()).menus, context);
    const auto menus = bar.findChildren<QMenu*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(menus.size(), 11);
    QMenu* file = bar.findChild<QMenu*>("menubar.File");
    ASSERT_NE(file, nullptr);
    const auto actions = file->actions();
    EXPECT_FALSE(actions.first()->isSeparator());
    EXPECT_FALSE(actions.last()->isSeparator());
    QAction* newOrder = file->findChild<QAction*>("menubar.New Sales Order");
    ASSERT_NE(newOrder, nullptr);
    EXPECT_EQ(newOrder->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
    newOrder->trigger();
    EXPECT_EQ(shown, QStringList{"/app/sales/orders/new"});
    EXPECT_EQ(tabs.state().activeId, QStringLiteral("new-sales-order"));
    // The stock adjustment opens as a tab from the bar, never as an overlay.
    bar.findChild<QMenu*>("menubar.Stock")->findChild<QAction*>("menubar.Adjust stock")->trigger();
    EXPECT_EQ(tabs.state().activeId, QStringLiteral("stock-adjustment"));
    bar.findChild<QMenu*>("menubar.View")->findChild<QAction*>("menubar.Command Palette")->trigger();
    EXPECT_EQ(palettes, 1);
    runAppMenuCommand(context, PosModeCommand{});
    EXPECT_EQ(shown.last(), QStringLiteral("/pos"));
    // Close Tab closes the active tab through its guard.
    file->findChild<QAction*>("menubar.Close Tab")->trigger();
    QCoreApplication::processEvents();
    EXPECT_FALSE(tabs.state().isOpen(QStringLiteral("stock-adjustment")));
}
