// The shell over the real router: tabs opened, navigated, stepped back and closed with
// their leave guards through keys and clicks; and its pictures.
#include "app_shell/app_shell.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "router/app_routes.hpp"
#include "router/router_view.hpp"
#include "tab_leave_guard/unsaved_changes_guard.hpp"
#include "tabs/tabs_controller.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvik_app;
using orvik_app::app_shell::AppShell;

namespace {

void settleShell() {
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window with the App's router and the shell around its back-office routes.
struct ShellStage {
    QWidget window;
    tabs::TabsController tabs{QStringLiteral("/app/home")};
    tab_leave_guard::TabLeaveGuards guards;
    std::unique_ptr<router::OrvikRouter> routes;
    router::RouterView* view = nullptr;
    int palettes = 0;
    int locks = 0;

    explicit ShellStage(const QSet<QString>& unreachable = {},
                        const std::function<void(app_shell::AppShellOptions&)>& tweak = {}) {
        orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
        routes = std::make_unique<router::OrvikRouter>(router::appRoutes({}), nullptr, QStringLiteral("/app/home"));
        app_shell::AppShellOptions options;
        options.navigator = {&tabs, &guards, [this](const QString& location) { routes->go(location); }};
        options.gates.entryReachable = [unreachable](const QString& id) { return !unreachable.contains(id); };
        options.gates.entryVisible = options.gates.entryReachable;
        options.gates.entryLabel = [](const QString&, const QString& label) { return label; };
        options.counts = {{"to-fulfil", 3}, {"sync-problems", 1}};
        options.companyName = QStringLiteral("  Mama Neema Shop ");
        options.person = app_shell::ShellPerson{QStringLiteral("Neema Juma"), QStringLiteral("neema@example.com"),
                                                QStringLiteral("owner")};
        options.openCommandPalette = [this] { ++palettes; };
        options.lock = [this] { ++locks; };
        if (tweak) tweak(options);
        view =
            new router::RouterView(routes.get(), {[options] { return new AppShell(options); },
                                                  [](QWidget* frame, const router::Location& location, QWidget* page) {
                                                      static_cast<AppShell*>(frame)->showPage(location.path, page);
                                                  }});
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view);
        window.resize(1280, 800);
        window.show();
        QApplication::setActiveWindow(&window);
        active = QTest::qWaitForWindowActive(&window);
        settleShell();
    }
    ~ShellStage() { orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false); }

    AppShell* shell() const { return static_cast<AppShell*>(view->shellFrame()); }
    QString at() const { return routes->location().uri; }
    QString screen() const { return shell()->page() ? shell()->page()->property("screen").toString() : QString(); }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : shell();
        QTest::keyClick(target, key, modifiers);
        settleShell();
    }
    template <class W = QWidget>
    W* find(const QString& name) const {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* found = top->findChild<W*>(name)) return found;
        return nullptr;
    }
    void click(const QString& name) {
        QWidget* target = find(name);
        ASSERT_NE(target, nullptr) << name.toStdString();
        QTest::mouseClick(target, Qt::LeftButton);
        settleShell();
    }
    QStringList tabIds() const {
        QStringList ids;
        for (const auto& tab : tabs.state().tabs) ids << tab.id;
        return ids;
    }

    bool active = false;
};

}  // namespace

TEST(AppShell, KeysAndClicksOpenNavigateStepBackAndCloseTabs) {
    ShellStage s;
    ASSERT_TRUE(s.active);
    ASSERT_NE(s.shell(), nullptr);
    EXPECT_EQ(s.shell()->title(), QStringLiteral("Home"));
    EXPECT_EQ(s.screen(), QStringLiteral("HomeScreen"));
    // The menu bar's module menus open pages as tabs, as the keys do.
    auto* help = s.shell()->menuBar()->findChild<QAction*>("menubar.Help Center");
    ASSERT_NE(help, nullptr);
    help->trigger();
    settleShell();
    EXPECT_EQ(s.at(), QStringLiteral("/app/help"));
    s.click("tab.help.close");
    EXPECT_EQ(s.at(), QStringLiteral("/app/home"));

    // Ctrl+N and Ctrl+I open their pages; Ctrl+Tab and Ctrl+Shift+Tab cycle with wrap-around.
    s.key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(s.at(), QStringLiteral("/app/sales/orders/new"));
    EXPECT_EQ(s.screen(), QStringLiteral("SalesOrderFormScreen"));
    EXPECT_EQ(s.shell()->title(), QStringLiteral("New sales order"));
    s.key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(s.tabIds(), (QStringList{"new-sales-order", "import-data"}));
    s.key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("new-sales-order"));
    s.key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("import-data"));
    EXPECT_EQ(s.at(), QStringLiteral("/app/import"));

    // A click on a tab selects it; Home clears the active tab.
    s.click("tab.new-sales-order");
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("new-sales-order"));
    s.click("tab.home");
    EXPECT_FALSE(s.tabs.state().activeId.has_value());
    EXPECT_EQ(s.at(), QStringLiteral("/app/home"));
    s.click("tab.import-data");

    // Navigation inside the tab, then Alt+Left and Ctrl+[ step back within it.
    s.routes->go(QStringLiteral("/app/sales/orders/42"));
    settleShell();
    EXPECT_EQ(s.screen(), QStringLiteral("SalesOrderPage"));
    s.routes->go(QStringLiteral("/app/sales/customers/7"));
    settleShell();
    s.key(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(s.at(), QStringLiteral("/app/sales/orders/42"));
    s.key(Qt::Key_BracketLeft, Qt::ControlModifier);
    EXPECT_EQ(s.at(), QStringLiteral("/app/import"));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("import-data"));

    // The mouse's back button steps back too: the import tab was opened from a blank order
    // form, so it carries the form's history, whose first step came from Home and closes it.
    QTest::mousePress(s.shell()->page(), Qt::BackButton);
    // Released again so that no button stays held for the tests that follow.
    QTest::mouseRelease(s.shell()->page(), Qt::BackButton);
    settleShell();
    EXPECT_FALSE(s.tabs.state().activeId.has_value());
    EXPECT_EQ(s.tabIds(), QStringList{"new-sales-order"});
    EXPECT_EQ(s.at(), QStringLiteral("/app/home"));

    // While typing, Ctrl+E does nothing but Ctrl+K still opens the palette.
    s.key(Qt::Key_I, Qt::ControlModifier);
    auto* field = new QLineEdit(s.shell()->page());
    field->show();
    field->setFocus();
    settleShell();
    ASSERT_TRUE(AppShell::typingInField());
    s.key(Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(s.tabIds(), (QStringList{"new-sales-order", "import-data"}));
    s.key(Qt::Key_K, Qt::ControlModifier);
    EXPECT_EQ(s.palettes, 1);

    // A dirty form's guard: Ctrl+W asks; Stay keeps the tab, Leave closes it.
    auto* form = new tab_leave_guard::UnsavedChangesGuard(&s.guards, s.tabs.state().activeId, std::nullopt, true,
                                                          new QLineEdit, s.shell()->page());
    form->show();
    s.shell()->setFocus();
    s.key(Qt::Key_W, Qt::ControlModifier);
    ASSERT_NE(s.find("nav-back.leave"), nullptr);
    s.click("orvik.dialog.cancel");
    EXPECT_TRUE(s.tabs.state().isOpen(QStringLiteral("import-data")));
    s.shell()->setFocus();
    s.key(Qt::Key_W, Qt::ControlModifier);
    s.click("nav-back.leave");
    EXPECT_FALSE(s.tabs.state().isOpen(QStringLiteral("import-data")));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("new-sales-order"));

    // The tab's close button closes it; the last one leaves Home.
    s.click("tab.new-sales-order.close");
    EXPECT_TRUE(s.tabs.state().tabs.empty());
    EXPECT_EQ(s.at(), QStringLiteral("/app/home"));
    EXPECT_EQ(s.shell()->title(), QStringLiteral("Home"));
}

TEST(AppShell, LockedShellIgnoresBackAndTheMenuFollowsReach) {
    ShellStage s({"new-sales-order", "sales-quote", "pos", "new-tab"});
    ASSERT_TRUE(s.active);
    // The keys open their registry pages as tabs; the page gate behind the route judges the role.
    s.key(Qt::Key_E, Qt::ControlModifier);
    s.routes->go(QStringLiteral("/app/help"));
    settleShell();
    s.shell()->setLocked(true);
    s.key(Qt::Key_Left, Qt::AltModifier);
    QTest::mousePress(s.shell()->page(), Qt::BackButton);
    // Released again so that no button stays held for the tests that follow.
    QTest::mouseRelease(s.shell()->page(), Qt::BackButton);
    s.shell()->systemBack();
    settleShell();
    EXPECT_EQ(s.at(), QStringLiteral("/app/help"));
    s.shell()->setLocked(false);
    s.shell()->systemBack();
    settleShell();
    EXPECT_EQ(s.at(), QStringLiteral("/app/export"));
    QWidget* newTab = s.find("tab.new");
    EXPECT_TRUE(newTab == nullptr || !newTab->isVisible());
}

TEST(AppShell, PicturesOfTheShellWithMenuAndTabs) {
    QDir().mkpath(QStringLiteral(ORVIK_APP_ARTIFACTS_DIR));
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    const QString localeBefore = host.localeCode();
    for (const QString locale : {"en", "sw"}) {
        QImage light;
        for (bool dark : {false, true}) {
            host.setLocaleCode(locale);
            host.setDark(dark);
            ShellStage s;
            s.key(Qt::Key_N, Qt::ControlModifier);
            s.key(Qt::Key_I, Qt::ControlModifier);
            s.routes->go(QStringLiteral("/app/sales/orders?view=unpaid"));
            settleShell();
            s.click("tab.new-sales-order");
            const QImage image = s.window.grab().toImage();
            const QString path = QStringLiteral(ORVIK_APP_ARTIFACTS_DIR "/shell-tabs-%1%2.png")
                                     .arg(dark ? "dark" : "light", locale == "sw" ? "-sw" : "");
            ASSERT_TRUE(image.save(path)) << path.toStdString();
            if (locale == "sw") {
                EXPECT_EQ(s.shell()->title(), QStringLiteral("Agizo jipya la mauzo"));
            }
            if (dark)
                EXPECT_NE(image, light);
            else
                light = image;
        }
    }
    host.setDark(false);
    host.setLocaleCode(localeBefore);
}

TEST(AppShell, StatusBarShowsTillPeopleAndThePersonWithoutASideMenu) {
    struct Case {
        bool anyModule;
        int signedIn;
        const char* user;      // null: not shown
        const char* tillText;  // null: not shown
    };
    const Case cases[] = {
        {true, 1, nullptr, nullptr},
        {true, 2, nullptr, "2 signed in"},
        {false, 3, "Neema Juma · Mama Neema Shop", "3 signed in"},
    };
    for (const Case& c : cases) {
        QSet<QString> unreachable;
        if (!c.anyModule)
            for (const auto& page : page_registry::orvikPages()) unreachable.insert(page.id);
        int dialogs = 0;
        ShellStage s(unreachable, [&](app_shell::AppShellOptions& o) {
            o.signedInOnTill = c.signedIn;
            o.showTillSessions = [&] { ++dialogs; };
        });
        auto* user = s.find<QLabel>("status.user");
        EXPECT_EQ(user ? user->text() : QString(), c.user ? QString::fromUtf8(c.user) : QString());
        QWidget* till = s.find("status.tillSessions");
        EXPECT_EQ(till != nullptr, c.tillText != nullptr);
        if (till) {
            EXPECT_EQ(till->accessibleName().isEmpty() ? till->property("text").toString() : till->accessibleName(),
                      QString::fromUtf8(c.tillText));
            qobject_cast<QAbstractButton*>(till)->click();
            EXPECT_EQ(dialogs, 1);
        }
        auto* lock = s.find<QAbstractButton>("status.lock");
        ASSERT_NE(lock, nullptr);
        lock->click();
        EXPECT_EQ(s.locks, 1);
    }
}
