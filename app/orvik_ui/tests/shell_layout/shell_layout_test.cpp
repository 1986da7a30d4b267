#include "shell/page_chrome.hpp"
#include "orvik_ui/shell/page_header_claim.hpp"
#include "shell_layout/bottom_nav.hpp"
#include "orvik_ui/shell_layout/shell_layout.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvik_ui::shell_layout;
using orvik_ui::backoffice::OrvikBottomNavItem;
using orvik_ui::backoffice::OrvikModuleSignal;
using orvik_ui::shell::OrvikPageChrome;

namespace {

QWidget* shellBox(const QString& name, int height) {
    auto* w = new QLabel(name);
    w->setObjectName(name);
    w->setFixedHeight(height);
    return w;
}

std::vector<OrvikBottomNavItem> shellNavItems() {
    return {{.id = "home", .label = "Home", .icon = 0xE0F5},
            {.id = "sell", .label = "Sell", .icon = 0xE3E4, .signal = OrvikModuleSignal::wrong},
            {.id = "scan", .label = "Scan", .icon = 0xE13D, .prominent = true},
            {.id = "stock", .label = "Stock", .icon = 0xE0D7},
            {.id = "more", .label = "More", .icon = 0xE0B6}};
}

TEST(ShellLayoutTest, DesktopStacksBarsBesideTheMenu) {
    QWidget* chrome = shellBox("chrome", 48);
    QWidget* page = new QLabel("page");
    OrvikShellLayout bare({.chromeBar = chrome, .page = page});
    showWidgetAt(&bare, 1000, 600);
    EXPECT_EQ(chrome->geometry(), QRect(0, 0, 1000, 48));
    EXPECT_EQ(page->geometry(), QRect(0, 48, 1000, 552));

    auto* menu = shellBox("menu", 600);
    menu->setFixedWidth(68);
    auto* nav = shellBox("nav", 92);
    OrvikShellLayout full({.chromeBar = shellBox("chrome", 48),
                           .page = new QLabel("page"),
                           .offlineBar = shellBox("offline", 30),
                           .tabBar = shellBox("tabs", 44),
                           .menu = menu,
                           .bottomNav = nav,
                           .statusBar = shellBox("status", 30)});
    showWidgetAt(&full, 1000, 600);
    EXPECT_EQ(menu->geometry().left(), 0);
    int y = 0;
    for (const char* name : {"chrome", "offline", "tabs"}) {
        QWidget* w = full.findChild<QWidget*>(name);
        EXPECT_EQ(w->geometry().topLeft(), QPoint(68, y)) << name;
        y += w->height();
    }
    EXPECT_EQ(full.findChild<QWidget*>("status")->geometry().bottom(), 599);
    EXPECT_FALSE(nav->isVisible()) << "no bottom navigation on a desktop";
}

TEST(ShellLayoutTest, PhoneBarsHideWhileAPageHoldsThem) {
    auto* chromeBar = shellBox("chrome", 60);
    auto* nav = new OrvikBottomNav({.items = shellNavItems()});
    auto* pageContent = new QLabel("page");
    auto* inset = new OrvikDockInset(pageContent);
    auto* layout = new OrvikShellLayout(
        {.phone = true, .chromeBar = chromeBar, .page = inset, .tabBar = shellBox("tabs", 44), .bottomNav = nav});
    OrvikPageChrome chrome({.title = "Sales"}, layout);
    showWidgetAt(&chrome, 390, 800);
    QWidget* area = chrome.findChild<QWidget*>("app-shell.phone-page");
    ASSERT_TRUE(area);
    EXPECT_TRUE(chromeBar->isVisible());
    EXPECT_TRUE(nav->isVisible());
    EXPECT_EQ(nav->geometry().bottom(), area->height() - 1) << "over the page's lower edge";
    EXPECT_EQ(inset->geometry(), area->rect()) << "the page fills the area under the navigation";
    EXPECT_DOUBLE_EQ(OrvikDockInset::of(pageContent), 114);
    EXPECT_FALSE(chrome.findChild<QWidget*>("tabs")->isVisible());

    int recordBar = 0;
    chrome.claim()->claimPhoneBars(&recordBar);
    QApplication::processEvents();
    EXPECT_TRUE(layout->barsClaimed());
    EXPECT_FALSE(chromeBar->isVisible());
    EXPECT_FALSE(nav->isVisible());
    EXPECT_DOUBLE_EQ(OrvikDockInset::of(pageContent), 0);
    chrome.claim()->releasePhoneBars(&recordBar);
    QApplication::processEvents();
    EXPECT_TRUE(chromeBar->isVisible());
    EXPECT_TRUE(nav->isVisible());
    EXPECT_DOUBLE_EQ(OrvikDockInset::of(pageContent), 114);

    auto* looseContent = new QLabel("x");
    OrvikShellLayout loose({.phone = true,
                            .chromeBar = shellBox("chrome", 60),
                            .page = new OrvikDockInset(looseContent),
                            .bottomNav = new OrvikBottomNav({.items = shellNavItems()})});
    showWidgetAt(&loose, 390, 800);
    EXPECT_FALSE(loose.barsClaimed()) << "no page chrome: never claimed";
    EXPECT_DOUBLE_EQ(OrvikDockInset::of(looseContent), 114);
}

TEST(BottomNavTest, SlotsGapSelectionAndTaps) {
    EXPECT_DOUBLE_EQ(orvikBottomNavGap(34, 0), 0) << "the inset was consumed above";
    EXPECT_DOUBLE_EQ(orvikBottomNavGap(34, 34), 22);
    EXPECT_DOUBLE_EQ(orvikBottomNavGap(0, 0), 22);
    EXPECT_DOUBLE_EQ(orvikBottomNavGap(10, 0), 12);

    std::vector<QString> chosen;
    OrvikBottomNav nav({.items = shellNavItems(), .activeId = QString("sell"), .onSelect = [&](const QString& id) {
                            chosen.push_back(id);
                        }});
    showWidgetAt(&nav, 400);
    EXPECT_EQ(nav.height(), 92 + 22);
    std::vector<QWidget*> buttons;
    for (const char* id : {"nav.home", "nav.sell", "nav.scan", "nav.stock", "nav.more"})
        buttons.push_back(nav.findChild<QWidget*>(id));
    for (QWidget* b : buttons) {
        ASSERT_TRUE(b);
        EXPECT_NEAR(b->width(), (400 - 48) / 5.0, 1) << "five equal slots";
    }
    EXPECT_EQ(buttons[2]->height(), 92) << "the prominent item rises above the bar";
    EXPECT_EQ(buttons[0]->height(), 66);
    EXPECT_TRUE(buttons[1]->property("orvikSelected").toBool());
    EXPECT_FALSE(buttons[2]->property("orvikSelected").toBool());
    QTest::mouseClick(buttons[2], Qt::LeftButton);
    buttons[3]->setFocus();
    QTest::keyClick(buttons[3], Qt::Key_Return);
    EXPECT_EQ(chosen, (std::vector<QString>{"scan", "stock"}));

    OrvikBottomNav none({.items = shellNavItems(), .activeId = QString("gone")});
    for (QWidget* b : none.findChildren<QWidget*>())
        EXPECT_FALSE(b->property("orvikSelected").toBool()) << b->objectName().toStdString();
}

TEST(DesignKitGallery, BottomNav) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "bottom-nav",
            [] {
                auto items = shellNavItems();
                items[1].signal = OrvikModuleSignal::wrong;
                items[3].signal = OrvikModuleSignal::waiting;
                return new OrvikBottomNav({.items = items, .activeId = QString("home")});
            },
            420, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
