// Leave guards: the registry, the unsaved-changes guard with its question, and every
// guarded way out of a tab.
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "tab_back/tab_back.hpp"
#include "tab_leave_guard/tab_leave_guards.hpp"
#include "tab_leave_guard/unsaved_changes_guard.hpp"
#include "tabs/tabs_controller.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace orvik_app::tab_leave_guard;
using namespace orvik_app::tab_back;
using orvik_app::tabs::TabsController;
using orvik_native::bridge::waitForTask;
namespace pr = orvik_app::page_registry;

namespace {

QCoro::Task<bool> answerNow(bool yes) { co_return yes; }

void settleEvents() {
    for (int i = 0; i < 3; ++i) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// A window, the tabs and their guards; `shown` follows what the router was sent to.
struct GuardStage {
    QWidget window;
    TabsController tabs{QStringLiteral("/app/home")};
    TabLeaveGuards guards;
    QString shown = QStringLiteral("/app/home");
    int asked = 0;

    GuardStage() {
        orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(true);
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(900, 600);
        window.show();
        tabs.noteLocation(shown);
    }
    ~GuardStage() { orvik_ui::foundation::OrvikThemeHost::global().setReducedMotion(false); }
    TabNavigator navigator() {
        return {&tabs, &guards, [this](const QString& location) {
                    shown = location;
                    tabs.noteLocation(orvik_app::tabs::bareBackPath(location));
                }};
    }
    void open(const char* id) { navigator().navigate(tabs.open(*pr::orvikPageById(QString::fromUtf8(id)))); }
    // A guard that counts its questions and answers `yes`.
    LeaveGuardHandle guard(const char* tabId, bool yes) {
        return guards.registerGuard(QString::fromUtf8(tabId), [this, yes]() -> QCoro::Task<bool> {
            ++asked;
            co_return yes;
        });
    }
    QWidget* inDialog(const char* key) const { return window.findChild<QWidget*>(QString::fromUtf8(key)); }
};

}  // namespace

TEST(TabLeaveGuards, LaterRegistrationWinsAndSurvivesTheEarlierOnesRemoval) {
    TabLeaveGuards guards;
    EXPECT_TRUE(waitForTask(guards.mayLeave(QStringLiteral("t"))));
    const LeaveGuardHandle first = guards.registerGuard(QStringLiteral("t"), [] { return answerNow(true); });
    const LeaveGuardHandle second = guards.registerGuard(QStringLiteral("t"), [] { return answerNow(false); });
    EXPECT_FALSE(waitForTask(guards.mayLeave(QStringLiteral("t"))));
    guards.unregisterGuard(QStringLiteral("t"), first);
    EXPECT_FALSE(waitForTask(guards.mayLeave(QStringLiteral("t"))));
    guards.unregisterGuard(QStringLiteral("t"), second);
    EXPECT_TRUE(waitForTask(guards.mayLeave(QStringLiteral("t"))));
    EXPECT_FALSE(guards.hasGuard(QStringLiteral("t")));
}

TEST(TabLeaveGuards, UnsavedFormAsksOnlyWhileDirtyAndStayKeepsTheTab) {
    GuardStage s;
    s.open("sales-order-list-all");
    s.open("new-sales-order");
    auto* form =
        new UnsavedChangesGuard(&s.guards, s.tabs.state().activeId, std::nullopt, false, new QWidget, &s.window);
    EXPECT_EQ(form->guardedId(), QStringLiteral("new-sales-order"));
    // Clean: back steps without a question.
    EXPECT_TRUE(waitForTask(s.guards.mayLeave(QStringLiteral("new-sales-order"))));
    EXPECT_EQ(s.inDialog("nav-back.leave"), nullptr);

    // Dirty: the question comes; Stay keeps the tab and the step back undone.
    form->setDirty(true);
    std::optional<bool> handled;
    auto stepping = [&]() -> QCoro::Task<void> { handled = co_await stepBackGuarded(&s.window, s.navigator()); };
    auto first = stepping();
    settleEvents();
    ASSERT_NE(s.inDialog("nav-back.leave"), nullptr);
    QWidget* stay = s.inDialog("orvik.dialog.cancel");
    ASSERT_NE(stay, nullptr);
    QTest::mouseClick(stay, Qt::LeftButton);
    settleEvents();
    EXPECT_EQ(handled, true);
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("new-sales-order"));
    EXPECT_EQ(s.shown, QStringLiteral("/app/sales/orders/new"));

    // Leave: the step back happens.
    handled.reset();
    auto second = stepping();
    settleEvents();
    QWidget* leave = s.inDialog("nav-back.leave");
    ASSERT_NE(leave, nullptr);
    QTest::mouseClick(leave, Qt::LeftButton);
    settleEvents();
    EXPECT_EQ(handled, true);
    EXPECT_EQ(s.shown, QStringLiteral("/app/sales/orders"));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("sales-order-list-all"));

    // Disposing the form removes its guard.
    delete form;
    EXPECT_FALSE(s.guards.hasGuard(QStringLiteral("new-sales-order")));
}

TEST(TabLeaveGuards, GuardMovesWithItsPageIdAndKeepsALaterRegistration) {
    TabLeaveGuards guards;
    auto form = std::make_unique<UnsavedChangesGuard>(&guards, QStringLiteral("a"), std::nullopt, true, nullptr);
    EXPECT_TRUE(guards.hasGuard(QStringLiteral("a")));
    form->setPageId(QStringLiteral("b"));
    EXPECT_FALSE(guards.hasGuard(QStringLiteral("a")));
    EXPECT_TRUE(guards.hasGuard(QStringLiteral("b")));
    // Another view takes over the tab; disposing the first leaves the later guard.
    const LeaveGuardHandle later = guards.registerGuard(QStringLiteral("b"), [] { return answerNow(false); });
    form.reset();
    EXPECT_TRUE(guards.hasGuard(QStringLiteral("b")));
    EXPECT_FALSE(waitForTask(guards.mayLeave(QStringLiteral("b"))));
}

TEST(TabBack, GuardedOperationsAskFirstAndFallBackOnlyWhenNothingStepped) {
    GuardStage s;
    s.open("product-list");
    s.open("customer-list");
    s.guard("customer-list", false);

    // Refused: handled anyway, nothing moves, the fallback is not run.
    bool fellBack = false;
    EXPECT_TRUE(waitForTask(stepBackGuarded(&s.window, s.navigator(), [&] { fellBack = true; })));
    waitForTask(stepBackOr(&s.window, s.navigator(), [&] { fellBack = true; }));
    EXPECT_FALSE(fellBack);
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("customer-list"));
    EXPECT_EQ(s.asked, 2);

    // "Close others" on the active tab asks nobody; close all asks the active tab.
    EXPECT_TRUE(waitForTask(mayCloseActiveTab(s.navigator(), QStringLiteral("customer-list"))));
    EXPECT_EQ(s.asked, 2);
    EXPECT_FALSE(waitForTask(mayCloseActiveTab(s.navigator())));
    EXPECT_EQ(s.asked, 3);

    // A refused close keeps the tab.
    waitForTask(closeTabGuarded(&s.window, s.navigator(), QStringLiteral("customer-list")));
    EXPECT_TRUE(s.tabs.state().isOpen(QStringLiteral("customer-list")));

    // At Home nothing steps back: the fallback runs and back-or-close does nothing.
    s.navigator().navigate(s.tabs.home());
    EXPECT_FALSE(waitForTask(stepBackGuarded(&s.window, s.navigator(), [&] { fellBack = true; })));
    EXPECT_TRUE(fellBack);
    waitForTask(backOrCloseTab(&s.window, s.navigator()));
    EXPECT_EQ(s.tabs.state().tabs.size(), 2u);
}

TEST(TabBack, SystemBackClosesATabWithNothingLeftBehindIt) {
    GuardStage s;
    s.open("product-list");
    s.open("expenses");
    s.guard("product-list", true);
    s.navigator().navigate(*s.tabs.activate(QStringLiteral("product-list")));
    // Back from products: its one step came from Home and closes it.
    waitForTask(backOrCloseTab(&s.window, s.navigator()));
    EXPECT_EQ(s.shown, QStringLiteral("/app/home"));
    EXPECT_FALSE(s.tabs.state().isOpen(QStringLiteral("product-list")));
    EXPECT_EQ(s.asked, 1);

    // A restored tab has no history: back closes it through its guard and goes Home.
    s.tabs.restore({{*pr::orvikPageById(QStringLiteral("help"))}, QStringLiteral("help")});
    s.guard("help", true);
    waitForTask(backOrCloseTab(&s.window, s.navigator()));
    EXPECT_EQ(s.asked, 2);
    EXPECT_TRUE(s.tabs.state().tabs.empty());
    EXPECT_EQ(s.shown, QStringLiteral("/app/home"));
}

TEST(TabBack, FormsLeaveForTheirRecordOrListWithoutAsking) {
    GuardStage s;
    s.open("sales-order-list-all");
    s.open("new-sales-order");
    s.guard("new-sales-order", false);
    pr::OrvikPage record{QStringLiteral("edit-order-42"), QStringLiteral("/app/sales/orders/42/edit"),
                         QStringLiteral("42"), pr::OrvikPage::recordHandleScreen};
    leaveFormForRecord(s.navigator(), record, QStringLiteral("new-sales-order"));
    EXPECT_EQ(s.shown, QStringLiteral("/app/sales/orders/42/edit"));
    EXPECT_FALSE(s.tabs.state().isOpen(QStringLiteral("new-sales-order")));
    EXPECT_EQ(s.tabs.state().activeId, QStringLiteral("edit-order-42"));
    EXPECT_EQ(s.asked, 0);

    s.open("new-customer");
    leaveFormForList(s.navigator(), *pr::orvikPageById(QStringLiteral("customer-list")),
                     QStringLiteral("new-customer"));
    EXPECT_EQ(s.shown, QStringLiteral("/app/sales/customers"));
    EXPECT_FALSE(s.tabs.state().isOpen(QStringLiteral("new-customer")));
}
