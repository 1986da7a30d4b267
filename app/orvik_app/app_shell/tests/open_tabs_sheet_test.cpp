// The open-tabs sheet: rows per tab, tapping goes there, closing asks the tab's guard.
#include "app_shell/open_tabs_sheet.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "tabs/tabs_controller.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QToolButton>

using namespace orvik_app;

namespace {

void settleSheet() {
    for (int i = 0; i < 4; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QCoro::Task<bool> sheetAnswer(bool yes) { co_return yes; }

}  // namespace

TEST(OpenTabsSheet, RowsTapAndGuardedClose) {
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(1000, 700);
    window.show();
    tabs::TabsController tabs(QStringLiteral("/app/home"));
    tab_leave_guard::TabLeaveGuards guards;
    QStringList shown;
    tab_leave_guard::TabNavigator nav{&tabs, &guards, [&](const QString& l) { shown << l; }};
    for (const char* id : {"product-list", "customer-list", "expenses"})
        tabs.open(*page_registry::orvikPageById(QString::fromUtf8(id)));
    bool closed = false;
    app_shell::showOpenTabsSheet(&window, nav, [&] { closed = true; });
    settleSheet();
    const auto find = [&](const char* name) { return window.findChild<QWidget*>(QString::fromUtf8(name)); };
    ASSERT_NE(find("sheet.tabs.product-list"), nullptr);
    EXPECT_TRUE(find("sheet.tabs.expenses")->property("active").toBool());

    // A refused close keeps the tab; an inactive tab closes and the sheet stays.
    const auto refuse = guards.registerGuard(QStringLiteral("customer-list"), [] { return sheetAnswer(false); });
    QTest::mouseClick(find("sheet.tabs.customer-list.close"), Qt::LeftButton);
    settleSheet();
    EXPECT_TRUE(tabs.state().isOpen(QStringLiteral("customer-list")));
    QTest::mouseClick(find("sheet.tabs.product-list.close"), Qt::LeftButton);
    settleSheet();
    EXPECT_FALSE(tabs.state().isOpen(QStringLiteral("product-list")));
    EXPECT_EQ(find("sheet.tabs.product-list"), nullptr);
    EXPECT_FALSE(closed);
    EXPECT_TRUE(shown.isEmpty());

    // Closing the active tab closes the sheet and goes where the tabs say.
    QTest::mouseClick(find("sheet.tabs.expenses.close"), Qt::LeftButton);
    settleSheet();
    EXPECT_EQ(shown, QStringList{"/app/sales/customers"});
    for (int i = 0; i < 20 && !closed; ++i) QTest::qWait(20);
    EXPECT_TRUE(closed);

    // Tapping a row closes the sheet and activates the tab.
    tabs.open(*page_registry::orvikPageById(QStringLiteral("help")));
    closed = false;
    app_shell::showOpenTabsSheet(&window, nav, [&] { closed = true; });
    settleSheet();
    QTest::mouseClick(find("sheet.tabs.customer-list.open"), Qt::LeftButton);
    settleSheet();
    for (int i = 0; i < 20 && !closed; ++i) QTest::qWait(20);
    EXPECT_TRUE(closed);
    EXPECT_EQ(tabs.state().activeId, QStringLiteral("customer-list"));
    EXPECT_EQ(shown.last(), QStringLiteral("/app/sales/customers"));
    orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false);
}
