#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/table/table_controls.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"
#include "orvik_ui/table/table_pager.hpp"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QLabel>
#include <QTest>

using namespace orvik_ui::table;

namespace {

TEST(OrvikTablePagerTest, FiveButtonsAroundTheCurrentPage) {
    struct Case {
        int page, pageCount, first, last;
    };
    const std::vector<Case> cases{
        {0, 1, 0, 0},  {0, 3, 0, 2},    {0, 10, 0, 4}, {4, 10, 2, 6},
        {9, 10, 5, 9}, {11, 12, 7, 11}, {1, 5, 0, 4},  {3, 5, 0, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvikPagerWindow(c.page, c.pageCount), std::make_pair(c.first, c.last))
            << c.page << " of " << c.pageCount;
}

TEST(OrvikTablePagerTest, CaptionNumbersAreBoldUpToTheSeparator) {
    using Spans = std::vector<std::pair<QString, bool>>;
    struct Case {
        QString caption;
        Spans spans;
    };
    const std::vector<Case> cases{
        {"Showing 1–25 of 340 · filtered from 1,200",
         {{"Showing ", false}, {"1–25", true}, {" of ", false}, {"340", true}, {" · filtered from 1,200", false}}},
        {"Nothing to show", {{"Nothing to show", false}}},
        {"12 rows", {{"12", true}, {" rows", false}}},
        {" · filtered from 40", {{" · filtered from 40", false}}},
        {"Total 1,234.50", {{"Total ", false}, {"1,234.50", true}}},
        {"Rows 3 - 7", {{"Rows ", false}, {"3 - 7", true}}},
        {"Inaonyesha 1–25 kati ya 60", {{"Inaonyesha ", false}, {"1–25", true}, {" kati ya ", false}, {"60", true}}},
    };
    for (const Case& c : cases) EXPECT_EQ(orvikPagerCaptionSpans(c.caption), c.spans) << c.caption.toStdString();
}

struct PagerHost {
    QWidget window;
    OrvikTablePager* pager = new OrvikTablePager(&window);
    std::vector<int> pages, sizes;
    PagerHost() {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        pager->onPage = [this](int p) { pages.push_back(p); };
        pager->onPageSize = [this](int s) { sizes.push_back(s); };
        window.resize(900, 60);
        pager->resize(900, 46);
        window.show();
    }
    OrvikPagerButton* button(const QString& key) { return window.findChild<OrvikPagerButton*>(key); }
    QStringList pageKeys() {
        QStringList keys;
        for (auto* b : window.findChildren<OrvikPagerButton*>())
            if (b->objectName().startsWith("table.page.") && b->objectName() != "table.page.previous" &&
                b->objectName() != "table.page.next")
                keys << b->objectName();
        keys.sort();
        return keys;
    }
};

TEST(OrvikTablePagerTest, ButtonsReportPagesAndEdgesAreOff) {
    PagerHost h;
    h.pager->setState("Showing 1–25 of 25", "Rows per page", 0, 1, 25, {10, 25, 50, 100});
    EXPECT_EQ(h.pageKeys(), QStringList{"table.page.0"});
    EXPECT_TRUE(h.button("table.page.0")->selected());
    EXPECT_FALSE(h.button("table.page.0")->reacts());
    for (const char* edge : {"table.page.previous", "table.page.next"}) {
        EXPECT_TRUE(h.button(edge)->off()) << edge;
        EXPECT_FALSE(h.button(edge)->reacts()) << edge;
    }

    h.pager->setState("Showing 276–300 of 300", "Rows per page", 11, 12, 25, {10, 25, 50, 100});
    QApplication::processEvents();  // the old buttons go
    EXPECT_EQ(h.pageKeys(),
              (QStringList{"table.page.10", "table.page.11", "table.page.7", "table.page.8", "table.page.9"}));
    EXPECT_TRUE(h.button("table.page.next")->off());
    QTest::mouseClick(h.button("table.page.previous"), Qt::LeftButton);
    QTest::mouseClick(h.button("table.page.8"), Qt::LeftButton);
    QTest::mouseClick(h.button("table.page.11"), Qt::LeftButton);  // the current page: inert
    EXPECT_EQ(h.pages, (std::vector<int>{10, 8}));
    EXPECT_EQ(h.button("table.page.previous")->accessibleName(), "Previous");
}

TEST(OrvikTablePagerTest, RowsPerPageMenuChecksOnlyTheCurrentSize) {
    PagerHost h;
    for (int current : {25, 30}) {
        h.pager->setState("Showing 1–25 of 60", "Rows per page", 0, 3, current, {10, 25, 50, 100});
        auto* pill = h.window.findChild<OrvikTableChip*>("table.pageSize");
        ASSERT_NE(pill, nullptr);
        EXPECT_EQ(pill->options().text, QString::number(current));  // shown even when not offered
        const auto items = pill->options().menu();
        ASSERT_EQ(items.size(), 4u);
        int checked = 0;
        for (const auto& item : items) {
            EXPECT_TRUE(item.key.startsWith("table.pageSize."));
            if (item.icon) {
                ++checked;
                EXPECT_EQ(item.label, QString::number(current));
            }
        }
        EXPECT_EQ(checked, current == 25 ? 1 : 0);
        items[2].action();
    }
    EXPECT_EQ(h.sizes, (std::vector<int>{50, 50}));
}

TEST(OrvikTableSearchTest, ClearingReportsOneEmptyText) {
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* search = new OrvikTableSearch("table.search", &window);
    std::vector<QString> reported;
    search->onChanged = [&](const QString& t) { reported.push_back(t); };
    window.show();
    QAction* clear = search->clearAction();
    ASSERT_NE(clear, nullptr);
    QTest::keyClicks(search->field()->editor(), "ab");
    EXPECT_EQ(clear->toolTip(), "Clear search");
    auto* button = search->field()->editor()->findChild<QToolButton*>();
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(reported, (std::vector<QString>{"a", "ab", ""}));
    EXPECT_TRUE(search->text().isEmpty());
    QTest::mouseClick(button, Qt::LeftButton);  // nothing left to clear: nothing more reported
    EXPECT_EQ(reported.size(), 3u);
}

}  // namespace
