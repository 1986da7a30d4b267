#include "orvik_ui/table/grid_engine.hpp"

#include <gtest/gtest.h>

#include "support/gallery.hpp"

#include <QApplication>
#include <QVBoxLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace orvik_ui::table;

namespace {

struct GridCalls {
    std::vector<int> taps, doubleTaps, quickLooks, menus;
    QPoint menuAt;
};

struct GridFixture {
    QWidget window;
    OrvikGridEngine* grid = new OrvikGridEngine(&window);
    GridCalls calls;

    explicit GridFixture(std::function<void(OrvikGridConfig&)> adjust = {}) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        OrvikGridConfig c;
        c.columns = {{"Name", 200, false, std::nullopt}, {"Total", 100, true, std::nullopt}};
        for (int i = 0; i < 4; ++i) c.entries.push_back({.row = i});
        c.cellText = [](int row, int column) { return QString("r%1c%2").arg(row).arg(column); };
        c.rowHeight = 52;
        c.primary = [this](int row) { calls.taps.push_back(row); };
        c.doubleTap = [this](int row) { calls.doubleTaps.push_back(row); };
        c.secondary = [this](int row, QPoint at) {
            calls.menus.push_back(row);
            calls.menuAt = at;
        };
        if (adjust) adjust(c);
        grid->setConfig(std::move(c));
        window.resize(700, 400);
        grid->setGeometry(0, 0, 700, 400);
        window.show();
        QApplication::processEvents();
    }
    QWidget* viewport() const { return grid->view()->viewport(); }
    QPoint cell(int entry) const { return grid->entryRect(entry).topLeft() + QPoint(40, 20); }
};

TEST(OrvikGridEngineTest, DoubleTapsOnlyOnTheSameRowWithinTheWindow) {
    GridFixture f;
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(1));
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(1));
    EXPECT_EQ(f.calls.taps, std::vector<int>{1});  // the first tap does not wait
    EXPECT_EQ(f.calls.doubleTaps, std::vector<int>{1});
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(1));  // a third tap starts a new pair
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(2));
    EXPECT_EQ(f.calls.taps, (std::vector<int>{1, 1, 2}));
    EXPECT_EQ(f.calls.doubleTaps.size(), 1u);
    QTest::qWait(350);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(2));  // too late: another single tap
    EXPECT_EQ(f.calls.taps, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(f.calls.doubleTaps.size(), 1u);
}

TEST(OrvikGridEngineTest, AHeldPressOpensTheRowMenuWhereItWasPressed) {
    GridFixture f;
    const QPoint at = f.cell(2);
    QTest::mousePress(f.viewport(), Qt::LeftButton, {}, at);
    QTest::qWait(OrvikGridEngine::kLongPressMs + 150);
    QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(f.calls.menus, std::vector<int>{2});
    EXPECT_EQ(f.calls.menuAt, f.viewport()->mapToGlobal(at));
    EXPECT_TRUE(f.calls.taps.empty());  // the hold is no tap
    // A short press is a tap and opens nothing.
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, f.cell(3));
    EXPECT_EQ(f.calls.taps, std::vector<int>{3});
    EXPECT_EQ(f.calls.menus.size(), 1u);
}

TEST(OrvikGridEngineTest, QuickLookButtonTakesTheRowEnd) {
    GridFixture f([](OrvikGridConfig& c) {
        c.chevronEnds = true;
        c.quickLook = [](int) {};
        c.quickLookLabel = "Preview";
    });
    std::vector<int> looked;
    auto config = f.grid->config();
    config.quickLook = [&](int row) { looked.push_back(row); };
    f.grid->setConfig(config);
    ASSERT_TRUE(f.grid->hasRowEnd());
    const QRect end = f.grid->rowEndRect(1);
    EXPECT_EQ(end.width(), 60);
    QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, end.center());
    EXPECT_EQ(looked, std::vector<int>{1});
    EXPECT_TRUE(f.calls.taps.empty());
    const QModelIndex index = f.grid->view()->indexAt(end.center());
    EXPECT_EQ(index.data(Qt::ToolTipRole).toString(), "Preview");
}

}  // namespace

namespace {

TEST(OrvikGridEngineTest, StylesGiveTheLeadAndTrailTheirWidths) {
    struct Case {
        const char* name;
        bool list, selectable, chevron, quickLook, menu;
        double rowHeight;
        int lead, trail;  // 0: no such column
    };
    const Case cases[] = {
        {"list, nothing", true, false, false, false, false, 52, 8, 12},
        {"list, ticks", true, true, false, false, false, 52, 44, 12},
        {"list, dense ticks", true, true, false, false, false, 38, 41, 12},
        {"list, chevron", true, false, true, false, false, 52, 8, 48},
        {"list, chevron and quick look", true, false, true, true, false, 52, 8, 60},
        {"list, menu", true, false, false, false, true, 52, 8, 60},
        {"grid, nothing", false, false, false, false, false, 44, 0, 0},
        {"grid, ticks", false, true, false, false, false, 44, 52, 0},
        {"grid, menu", false, false, false, false, true, 44, 0, 56},
        {"grid, menu and quick look", false, true, false, true, true, 44, 52, 100},
        {"grid, chevron only", false, false, true, false, false, 44, 0, 0},
    };
    for (const Case& c : cases) {
        GridFixture f([&](OrvikGridConfig& g) {
            g.listStyle = c.list;
            g.selectable = c.selectable;
            g.isSelected = [](int) { return false; };
            g.chevronEnds = c.chevron;
            if (c.quickLook) g.quickLook = [](int) {};
            if (c.menu) g.rowMenu = [](int) { return std::vector<orvik_ui::menu::OrvikMenuItem>{}; };
            g.rowHeight = c.rowHeight;
        });
        EXPECT_EQ(orvikGridLeadWidth(f.grid->config()), c.lead) << c.name;
        EXPECT_EQ(orvikGridTrailWidth(f.grid->config()), c.trail) << c.name;
        // The view has exactly the data columns plus the lead and trail that exist.
        const int expected = 2 + (c.lead ? 1 : 0) + (c.trail ? 1 : 0);
        ASSERT_EQ(f.grid->view()->model()->columnCount(), expected) << c.name;
        if (c.lead) {
            EXPECT_EQ(f.grid->view()->columnWidth(0), c.lead) << c.name;
        }
        if (c.trail) {
            EXPECT_EQ(f.grid->view()->columnWidth(expected - 1), c.trail) << c.name;
        }
        if (c.menu && !c.quickLook) {
            EXPECT_EQ(f.grid->view()->model()->index(0, expected - 1).data(Qt::ToolTipRole).toString(), "Row actions")
                << c.name;
        }
        EXPECT_EQ(f.grid->view()->columnWidth(f.grid->modelColumn(0)), 200) << c.name;
    }
}

// The darkest ink drawn in the first row, as a grey level (0 black, 255 white).
int gridDarkestInFirstRow(bool list, const QString& text) {
    GridFixture f([&](OrvikGridConfig& g) {
        g.listStyle = list;
        g.cellText = [text](int, int) { return text; };
    });
    const QImage shot = f.viewport()->grab().toImage();
    const QRect row = f.grid->entryRect(0).intersected(shot.rect());
    int darkest = 255;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    return darkest;
}

// A lone dash is an empty value: muted in the list style, in ink like any text in the grid style.
TEST(OrvikGridEngineTest, ListStyleMutesTheDashOfAnEmptyValue) {
    const int listText = gridDarkestInFirstRow(true, "Asha");
    const int listDash = gridDarkestInFirstRow(true, "—");
    const int gridDash = gridDarkestInFirstRow(false, "—");
    const int listDashes = gridDarkestInFirstRow(true, "——");  // not a lone dash: a text
    EXPECT_GT(listDash, listText + 40);
    EXPECT_LT(gridDash, listDash - 40);
    EXPECT_LT(listDashes, listDash - 40);
}

// The darkest ink in each column's header section, as grey levels, with the first column sorted.
std::vector<int> gridHeaderDarkness(bool list) {
    GridFixture f([&](OrvikGridConfig& g) {
        g.listStyle = list;
        g.columns[0].sortKey = "name";
        g.columns[1].sortKey = "total";
        g.sort = TableSort{.field = "name", .direction = TableSortDirection::ascending};
    });
    QHeaderView* header = f.grid->view()->horizontalHeader();
    const QImage shot = header->viewport()->grab().toImage();
    std::vector<int> out;
    for (int c = 0; c < 2; ++c) {
        const int section = f.grid->modelColumn(c);
        const QRect r =
            QRect(header->sectionViewportPosition(section), 0, header->sectionSize(section), shot.height() - 2)
                .intersected(shot.rect());
        int darkest = 255;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) darkest = std::min(darkest, qGray(shot.pixel(x, y)));
        out.push_back(darkest);
    }
    return out;
}

// Header titles are muted; in the grid style the sorted one takes the stronger secondary ink.
TEST(OrvikGridEngineTest, HeaderTitlesAreMutedAndTheGridStyleMarksTheSortedOne) {
    const std::vector<int> grid = gridHeaderDarkness(false);
    const std::vector<int> list = gridHeaderDarkness(true);
    EXPECT_LT(grid[0], grid[1] - 20);   // sorted darker than unsorted
    EXPECT_NEAR(list[0], list[1], 20);  // the list style keeps both muted
    EXPECT_NEAR(grid[1], list[1], 20);  // an unsorted title reads the same in both styles
    EXPECT_LT(grid[1], 255);            // something was drawn at all
}

TEST(OrvikGridEngineTest, ListStyleFadesWhileRowsLieBelow) {
    GridFixture f([](OrvikGridConfig& g) {
        g.entries.clear();
        for (int i = 0; i < 30; ++i) g.entries.push_back({.row = i});
    });
    auto* fade = f.grid->findChild<QWidget*>("grid.fade");
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(f.grid->moreBelow());
    EXPECT_TRUE(fade->isVisible());
    EXPECT_TRUE(fade->testAttribute(Qt::WA_TransparentForMouseEvents));
    QScrollBar* bar = f.grid->view()->verticalScrollBar();
    bar->setValue(bar->maximum() - 1);  // 1 pixel left: no fade
    EXPECT_FALSE(f.grid->moreBelow());
    EXPECT_FALSE(fade->isVisible());
    bar->setValue(bar->maximum() - 2);  // 2 pixels: the fade
    EXPECT_TRUE(fade->isVisible());
    // Grid style never fades.
    auto config = f.grid->config();
    config.listStyle = false;
    f.grid->setConfig(config);
    EXPECT_FALSE(fade->isVisible());
}

}  // namespace

namespace {

QWidget* gridPicture(bool list) {
    auto* host = new QWidget;
    host->setMinimumHeight(300);
    auto* grid = new OrvikGridEngine(host);
    OrvikGridConfig c;
    c.listStyle = list;
    c.columns = {{"Customer", 260, false, QString("name")},
                 {"Status", 140, false, std::nullopt},
                 {"Total", 120, true, QString("total")}};
    c.sort = TableSort{"total", TableSortDirection::descending};
    c.entries.push_back({.groupKey = "Paid", .groupTitle = "Paid", .groupDetail = "3  ·  1,250"});
    for (int i = 0; i < 3; ++i) c.entries.push_back({.row = i});
    c.entries.push_back({.groupKey = "Open", .groupTitle = "Open", .groupDetail = "2", .collapsed = true});
    c.cellText = [](int row, int column) {
        const QString names[] = {"Amina Said", "Baraka Juma", "Chausiku Ali"};
        return column == 0 ? names[row] : column == 1 ? QString("paid") : QString::number(250 + 250 * row);
    };
    c.selectable = true;
    c.isSelected = [](int row) { return row == 1; };
    c.selectAllState = [] { return std::optional<bool>(); };
    c.rowMenu = [](int) { return std::vector<orvik_ui::menu::OrvikMenuItem>{}; };
    c.showTotals = true;
    c.totalsCaption = "all 5 orders";
    c.totals = {"", "", "1,250"};
    grid->setConfig(c);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid);
    return host;
}

TEST(OrvikGridEngineGallery, ListAndGridStyles) {
    expectDistinctShots(shootFamily(
        "grid-engine-list", [] { return gridPicture(true); }, 720));
    expectDistinctShots(shootFamily(
        "grid-engine-grid", [] { return gridPicture(false); }, 720));
    expectDistinctShots(shootFamily(
        "grid-engine-list", [] { return gridPicture(true); }, 720, "sw"));
}

}  // namespace
