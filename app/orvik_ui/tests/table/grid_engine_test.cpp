#include "orvik_ui/table/grid_engine.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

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
