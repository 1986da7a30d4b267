#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/menu/menu_list.hpp"
#include "menu/search_menu_list.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::menu;

namespace {

TEST(ContextMenuPlacement, FlipsAndClamps) {
    struct Case {
        const char* name;
        QPointF anchor;
        QSizeF menu;
        QPointF want;
    };
    const QSizeF overlay(800, 600);
    const Case cases[] = {
        {"fits", {100, 100}, {200, 150}, {100, 100}},
        {"near right edge opens left", {790, 100}, {200, 150}, {590, 100}},
        {"near bottom opens above", {100, 550}, {200, 150}, {100, 400}},
        {"too wide to the left stays on screen", {150, 100}, {700, 150}, {0, 100}},
        {"wider than the space both ways", {300, 100}, {600, 150}, {0, 100}},
    };
    for (const Case& c : cases) EXPECT_EQ(orvikContextMenuPosition(overlay, c.menu, c.anchor), c.want) << c.name;
}

std::vector<OrvikMenuItem> reportItems(std::vector<QString>* ran) {
    auto item = [ran](const QString& label, bool enabled = true, bool keepsOpen = false) {
        return OrvikMenuItem{.label = label,
                             .action = [ran, label] { ran->push_back(label); },
                             .enabled = enabled,
                             .keepsOpen = keepsOpen,
                             .key = "item." + label};
    };
    return {item("Stock report", false), item("Sales report"), item("Supplier report"), item("Refresh", true, true)};
}

TEST(ContextMenuTest, OpensPicksAndCloses) {
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    window.resize(800, 600);
    window.show();
    std::vector<QString> ran;
    int closed = 0;
    EXPECT_EQ(showOrvikContextMenu(&window, {}, {10, 10}, [&] { ++closed; }), nullptr);
    EXPECT_EQ(closed, 1);  // an empty list completes at once
    auto* route = showOrvikContextMenu(&window, reportItems(&ran), {790, 590}, [&] { ++closed; });
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->accessibleName(), "Dismiss menu");
    EXPECT_LE(route->menu()->geometry().right(), 790);
    EXPECT_LE(route->menu()->geometry().bottom(), 590);
    QApplication::processEvents();
    QTest::mouseClick(route->findChild<OrvikMenuRow*>("item.Refresh"), Qt::LeftButton);
    EXPECT_EQ(ran, std::vector<QString>{"Refresh"});
    EXPECT_FALSE(route->closing());  // keeps open
    QTest::mouseClick(route->findChild<OrvikMenuRow*>("item.Stock report"), Qt::LeftButton);
    EXPECT_EQ(ran.size(), 1u);  // disabled
    QPointer<OrvikContextMenuRoute> guard(route);
    QTest::mouseClick(route->findChild<OrvikMenuRow*>("item.Sales report"), Qt::LeftButton);
    EXPECT_EQ(ran.back(), "Sales report");
    EXPECT_EQ(closed, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }, 2000));
}

TEST(SearchMenuListTest, FilterAndHeights) {
    std::vector<QString> ran;
    const auto items = reportItems(&ran);
    EXPECT_EQ(OrvikSearchMenuList::matching(items, "  SAL "), std::vector<int>{1});
    EXPECT_EQ(OrvikSearchMenuList::matching(items, ""), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(OrvikSearchMenuList::matching(items, "report"), (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(OrvikSearchMenuList::matching(items, "zzz").empty());
    EXPECT_EQ(OrvikSearchMenuList::listHeight(12), 340);
    EXPECT_EQ(OrvikSearchMenuList::listHeight(3), 102);
}

TEST(SearchMenuListTest, SubmitPicksTheFirstEnabledMatch) {
    std::vector<QString> ran;
    int closes = 0;
    OrvikSearchMenuList list(reportItems(&ran), [&] { ++closes; });
    EXPECT_EQ(list.width(), 280);
    EXPECT_EQ(list.filterField()->objectName(), "menu.search");
    list.submit();  // empty filter: nothing
    EXPECT_TRUE(ran.empty());
    list.setFilter("REPORT");  // "Stock report" (disabled) comes first
    list.submit();
    EXPECT_EQ(ran, std::vector<QString>{"Sales report"});
    EXPECT_EQ(closes, 1);
    list.setFilter("nothing like it");
    EXPECT_TRUE(list.shownIndexes().empty());
    EXPECT_TRUE(list.emptyMessage()->isVisibleTo(&list));
    EXPECT_FALSE(list.listView()->isVisibleTo(&list));
    list.setFilter("refresh");
    list.submit();
    EXPECT_EQ(ran.back(), "Refresh");
    EXPECT_EQ(closes, 1);  // keeps open: no close
}

TEST(SearchMenuListTest, ListHeightFollowsTheMatches) {
    std::vector<OrvikMenuItem> many;
    for (int i = 0; i < 12; ++i) many.push_back({.label = QString("Item %1").arg(i), .action = [] {}});
    OrvikSearchMenuList list(many, [] {});
    EXPECT_EQ(list.listView()->height(), 340);
    list.setFilter("Item 1");  // Item 1, 10, 11
    EXPECT_EQ(list.listView()->height(), 102);
}

TEST(DesignKitGallery, MenuLists) {
    auto build = [] {
        auto* w = new QWidget;
        auto* col = new QVBoxLayout(w);
        std::vector<OrvikMenuItem> items{
            {.label = "Edit product", .action = [] {}, .icon = char32_t(0xE13D)},
            {.label = "Print label", .action = [] {}},
            {.label = "Delete", .action = [] {}, .icon = char32_t(0xE18E), .enabled = false}};
        col->addWidget(new OrvikSearchMenuList(items, [] {}));
        col->addWidget(new OrvikMenuList(items, [] {}));
        return w;
    };
    expectDistinctShots(shootFamily("menu-lists", build, 320));
    expectDistinctShots(shootFamily("menu-lists", build, 320, "sw"));
}

}  // namespace
