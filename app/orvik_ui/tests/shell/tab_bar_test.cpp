#include "orvik_ui/foundation/scopes.hpp"
#include "orvik_ui/shell/tab_bar.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace orvik_ui::shell;
using orvik_ui::menu::OrvikMenuItem;

namespace {

std::vector<QString> tabListLabels(const std::vector<OrvikMenuItem>& items) {
    std::vector<QString> out;
    for (const auto& i : items) out.push_back(i.label);
    return out;
}

struct TabLog {
    std::vector<QString> events;
    OrvikTabBarOptions options(std::vector<OrvikTab> tabs, std::optional<QString> active) {
        return {.tabs = std::move(tabs),
                .activeId = std::move(active),
                .showHome = true,
                .canOpenTab = true,
                .onSelect = [this](const QString& id) { events.push_back("select " + id); },
                .onClose = [this](const QString& id) { events.push_back("close " + id); },
                .onCloseOthers = [this](const QString& id) { events.push_back("others " + id); },
                .onCloseAll = [this] { events.push_back("all"); },
                .onHome = [this] { events.push_back("home"); },
                .onNewTab = [this] { events.push_back("new"); }};
    }
};

TEST(TabBarTest, TabListEntries) {
    TabLog log;
    OrvikTabBar one(log.options({{"a", "Sale 1"}}, QString("a")));
    auto entries = one.listEntries(std::nullopt);
    ASSERT_EQ(tabListLabels(entries), (std::vector<QString>{"Sale 1", "Close others", "Close all"}));
    EXPECT_FALSE(entries[1].enabled) << "one tab: Close others is listed but disabled";
    EXPECT_EQ(entries[0].key, "tab.list.a");

    OrvikTabBar two(log.options({{"a", "Sale 1"}, {"b", "Sale 2"}}, QString("a")));
    entries = two.listEntries(QString("b"));
    EXPECT_TRUE(entries[2].enabled);
    entries[2].action();
    EXPECT_EQ(log.events.back(), "others b") << "the tab asked about is the target";

    OrvikTabBar noActive(log.options({{"a", "Sale 1"}, {"b", "Sale 2"}}, std::nullopt));
    EXPECT_EQ(tabListLabels(noActive.listEntries(std::nullopt)),
              (std::vector<QString>{"Sale 1", "Sale 2", "Close all"}))
        << "home tab with no active tab: no Close others";

    OrvikTabBar till({.tabs = {{"t1", "Ticket 1"}, {"t2", "Ticket 2"}},
                      .activeId = QString("t1"),
                      .onSelect = [](const QString&) {},
                      .onClose = [](const QString&) {}});
    EXPECT_EQ(tabListLabels(till.listEntries(std::nullopt)), (std::vector<QString>{"Ticket 1", "Ticket 2"}));

    OrvikTabBar empty(log.options({}, std::nullopt));
    showWidgetAt(&empty, 600);
    empty.openList(QPointF(10, 10), std::nullopt);
    EXPECT_EQ(empty.window()->findChild<QWidget*>("tab.list"), nullptr) << "no tabs: no list";
}

TEST(TabBarTest, ClicksKeysAndTheRightClickList) {
    TabLog log;
    QWidget window;
    auto* l = new QVBoxLayout(&window);
    auto* bar = new OrvikTabBar(log.options({{"a", "Sale 1"}, {"b", "Sale 2"}}, QString("a")));
    l->addWidget(bar);
    l->addStretch(1);
    showWidgetAt(&window, 900, 300);
    QWidget* close = bar->findChild<QWidget*>("tab.a.close");
    ASSERT_TRUE(close);
    EXPECT_EQ(close->accessibleName(), "Close Sale 1");
    QTest::mouseClick(close, Qt::LeftButton);
    EXPECT_EQ(log.events, std::vector<QString>{"close a"}) << "closing does not select";
    QWidget* b = bar->findChild<QWidget*>("tab.b");
    b->setFocus();
    QTest::keyClick(b, Qt::Key_Return);
    QTest::mouseClick(bar->findChild<QWidget*>("tab.home"), Qt::LeftButton);
    QTest::mouseClick(bar->findChild<QWidget*>("tab.new"), Qt::LeftButton);
    EXPECT_EQ(log.events, (std::vector<QString>{"close a", "select b", "home", "new"}));

    QTest::mouseClick(b, Qt::RightButton);
    QApplication::processEvents();
    QWidget* list = window.findChild<QWidget*>("tab.list");
    ASSERT_TRUE(list);
    QTest::mouseClick(list->findChild<QWidget*>("tab.list.closeAll"), Qt::LeftButton);
    EXPECT_EQ(log.events.back(), "all");

    QWidget* kept = bar->tabView("b");
    bar->setOptions(log.options({{"b", "Sale 2 (paid)"}, {"c", "Sale 3"}}, QString("c")));
    EXPECT_EQ(bar->tabView("b"), kept) << "a tab keeps its view while its id stays";
    EXPECT_EQ(kept->accessibleName(), "Sale 2 (paid)");
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(bar->findChild<QWidget*>("tab.a"), nullptr);
}

TEST(TabBarTest, LongLabelsAndRevealingTheActiveTab) {
    TabLog log;
    std::vector<OrvikTab> tabs;
    for (int i = 0; i < 20; ++i) tabs.push_back({QString("t%1").arg(i), QString("Customer order %1").arg(i)});
    tabs[0].label = "A very long label for a purchase order that keeps going well past the limit";
    auto* bar = new OrvikTabBar(log.options(tabs, QString("t0")));
    orvik_ui::foundation::OrvikMotionScope scope(true, bar);
    showWidgetAt(&scope, 800, 44);
    QWidget* first = bar->tabView("t0");
    EXPECT_LE(first->width(), 12 + 180 + 4 + 24 + 1) << "the label is cut at 180";
    EXPECT_EQ(first->toolTip(), tabs[0].label) << "the tooltip shows it whole";
    QScrollBar* scroll = bar->strip()->horizontalScrollBar();
    EXPECT_EQ(scroll->value(), 0) << "the first appearance does not scroll";
    ASSERT_GT(scroll->maximum(), 0);

    bar->setOptions(log.options(tabs, QString("t19")));
    QApplication::processEvents();
    EXPECT_EQ(scroll->value(), scroll->maximum()) << "the last tab: as far as the strip allows";
    bar->setOptions(log.options(tabs, QString("t10")));
    QApplication::processEvents();
    QWidget* mid = bar->tabView("t10");
    const int centre = mid->x() + mid->width() / 2 - scroll->value();
    EXPECT_NEAR(centre, bar->strip()->viewport()->width() / 2, 2) << "centred";
    tabs[10].label = "Renamed";
    const int before = scroll->value();
    bar->setOptions(log.options(tabs, QString("t10")));
    QApplication::processEvents();
    EXPECT_EQ(scroll->value(), before) << "a change of labels alone scrolls nothing";
}

TEST(DesignKitGallery, TabBar) {
    for (const QString locale : {"en", "sw"}) {
        auto shots = shootFamily(
            "tab-bar",
            [] {
                return new OrvikTabBar({.tabs = {{"a", "Sale 12"}, {"b", "Invoice INV-0042"}, {"c", "Stock count"}},
                                        .activeId = QString("b"),
                                        .showHome = true,
                                        .canOpenTab = true,
                                        .onSelect = [](const QString&) {},
                                        .onClose = [](const QString&) {}});
            },
            720, locale);
        expectDistinctShots(shots);
    }
}

}  // namespace
