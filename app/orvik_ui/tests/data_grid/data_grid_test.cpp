#include "data_grid/data_grid.hpp"
#include "orvik_ui/menu/context_menu.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::data_grid;
using orvik_ui::table::OrvikColumn;
using orvik_ui::table::OrvikColumnRole;
using orvik_ui::table::TableSortDirection;
using orvik_ui::table::TableValue;

namespace {

struct Movement {
    int id;
    QString label;
    double amount;
    QString status;
    bool operator==(const Movement&) const = default;
};

std::shared_ptr<const std::vector<OrvikColumn<Movement>>> movementColumns(int count = 3) {
    std::vector<OrvikColumn<Movement>> cols{
        {.label = "Label", .cell = [](const Movement& m) { return m.label; }, .width = 200, .sortable = true},
        {.label = "Amount",
         .cell = [](const Movement& m) { return QString::number(m.amount); },
         .width = 100,
         .numeric = true,
         .sortable = true,
         .sortValue = [](const Movement& m) { return TableValue(m.amount); }},
        {.label = "Status", .cell = [](const Movement& m) { return m.status; }, .width = 120, .sortable = true},
        // A painted column: no text and no sort value.
        {.label = "Picture", .width = 60, .sortable = true},
        {.label = "Note", .cell = [](const Movement&) { return QString("-"); }, .width = 80},
    };
    cols.resize(count);
    return std::make_shared<const std::vector<OrvikColumn<Movement>>>(std::move(cols));
}

std::vector<Movement> movements() {
    return {{1, "Received", 40, "done"}, {2, "sold", -3, "done"}, {3, "Adjusted", 2.5, "open"}, {4, "broken", -1, ""}};
}

struct GridHost {
    QWidget window;
    OrvikDataGrid<Movement>* grid;
    std::vector<int> opened;
    explicit GridHost(int width, std::vector<Movement> rows = movements(), bool open = true, int columns = 3) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        OrvikDataGridConfig<Movement> c{
            movementColumns(columns), orvik_ui::table::tableRows(std::move(rows)), new QLabel("No movements yet"), {}};
        if (open) c.onOpen = [this](const Movement& m) { opened.push_back(m.id); };
        grid = new OrvikDataGrid<Movement>(c, &window);
        window.resize(width, 500);
        grid->setGeometry(0, 0, width, 500);
        window.show();
        QApplication::processEvents();
    }
    std::vector<int> order() const {
        std::vector<int> ids;
        for (const Movement* m : grid->sortedRows()) ids.push_back(m->id);
        return ids;
    }
};

TEST(OrvikDataGridTest, CardsBelow600TableFrom600) {
    GridHost narrow(599);
    EXPECT_TRUE(narrow.grid->showsCards());
    EXPECT_NE(narrow.window.findChild<QWidget*>("card.0"), nullptr);
    GridHost wide(600);
    EXPECT_FALSE(wide.grid->showsCards());
    EXPECT_EQ(wide.grid->engine()->view()->model()->rowCount(), 4);
    EXPECT_EQ(wide.grid->engine()->height(), 44 + 4 * 44);  // as tall as its rows
}

TEST(OrvikDataGridTest, EmptyFormsShowHeaderOrEmptyViewOnly) {
    GridHost wide(800, {});
    auto* page = wide.window.findChild<QWidget*>("grid.empty");
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->isVisible());
    EXPECT_TRUE(wide.window.findChild<QWidget*>("grid.empty.header.scroll")->isVisible());
    EXPECT_TRUE(wide.window.findChild<QLabel*>()->isVisible());
    GridHost narrow(400, {});
    EXPECT_FALSE(narrow.window.findChild<QWidget*>("grid.empty.header.scroll")->isVisible());
    auto* label = narrow.grid->findChild<QLabel*>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "No movements yet");
    EXPECT_TRUE(label->isVisible());
}

TEST(OrvikDataGridTest, HeaderTapsCycleAndEqualKeysKeepTheCallersOrder) {
    GridHost g(800, movements(), true, 4);
    QHeaderView* header = g.grid->engine()->view()->horizontalHeader();
    const QPoint label(header->sectionViewportPosition(0) + 10, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, label);
    EXPECT_EQ(g.order(), (std::vector<int>{3, 4, 1, 2}));  // text without case
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, label);
    EXPECT_EQ(g.order(), (std::vector<int>{2, 1, 4, 3}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, label);
    EXPECT_EQ(g.order(), (std::vector<int>{1, 2, 3, 4}));  // the caller's order again
    g.grid->tapHeader(1);
    EXPECT_EQ(g.order(), (std::vector<int>{2, 4, 3, 1}));  // by the sort value, not the text
    g.grid->tapHeader(3);                                  // the painted column: all equal
    EXPECT_EQ(g.order(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(g.grid->sort()->field, "col_3");
}

TEST(OrvikDataGridTest, ColumnCountChangeClearsTheSortRowsKeepIt) {
    GridHost g(800, movements(), true, 5);
    g.grid->tapHeader(0);
    auto rowsOnly = OrvikDataGridConfig<Movement>{movementColumns(5), orvik_ui::table::tableRows(movements()), nullptr,
                                                  [](const Movement&) {}};
    g.grid->setConfig(rowsOnly);
    ASSERT_TRUE(g.grid->sort().has_value());
    EXPECT_EQ(g.order(), (std::vector<int>{3, 4, 1, 2}));
    auto fewer = rowsOnly;
    fewer.columns = movementColumns(4);
    g.grid->setConfig(fewer);
    EXPECT_FALSE(g.grid->sort().has_value());
}

TEST(OrvikDataGridTest, RowsOpenOnlyWithAnOpenAction) {
    GridHost g(800);
    auto* engine = g.grid->engine();
    QTest::mouseClick(engine->view()->viewport(), Qt::LeftButton, {}, engine->entryRect(2).center());
    EXPECT_EQ(g.opened, std::vector<int>{3});
    EXPECT_TRUE(engine->hasRowEnd());
    engine->openRowMenu(1);
    orvik_ui::menu::OrvikContextMenuRoute* route = nullptr;
    for (auto* r : g.window.findChildren<orvik_ui::menu::OrvikContextMenuRoute*>())
        if (!r->closing()) route = r;
    ASSERT_NE(route, nullptr);
    auto* open = route->findChild<orvik_ui::menu::OrvikMenuRow*>("row.open");
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->item().label, "Open");
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(g.opened, (std::vector<int>{3, 2}));

    GridHost plain(800, movements(), false);
    EXPECT_FALSE(plain.grid->engine()->hasRowEnd());
    QTest::mouseClick(plain.grid->engine()->view()->viewport(), Qt::LeftButton, {},
                      plain.grid->engine()->entryRect(0).center());
    EXPECT_TRUE(plain.opened.empty());
    GridHost cards(400, movements(), false);
    EXPECT_EQ(cards.window.findChild<QWidget*>("card.actions"), nullptr);
    QTest::mouseClick(cards.window.findChild<QWidget*>("card.0"), Qt::LeftButton);
    EXPECT_TRUE(cards.opened.empty());
    GridHost tappable(400);
    EXPECT_NE(tappable.window.findChild<QWidget*>("card.actions"), nullptr);
    QTest::mouseClick(tappable.window.findChild<QWidget*>("card.1"), Qt::LeftButton);
    EXPECT_EQ(tappable.opened, std::vector<int>{2});
}

TEST(OrvikCardRolesTest, PositionalAndExplicitRoles) {
    using orvik_ui::table::OrvikCardRoles;
    const auto positional = OrvikCardRoles::resolve(*movementColumns(3));
    EXPECT_EQ(positional.title, std::optional<int>(0));
    EXPECT_EQ(positional.trailing, std::optional<int>(1));
    EXPECT_EQ(positional.details, std::vector<int>{2});

    std::vector<OrvikColumn<Movement>> ab{{.label = "A"}, {.label = "B", .role = OrvikColumnRole::title}};
    const auto explicitRoles = OrvikCardRoles::resolve(ab);
    EXPECT_EQ(explicitRoles.title, std::optional<int>(1));
    EXPECT_EQ(explicitRoles.details, std::vector<int>{0});

    std::vector<OrvikColumn<Movement>> feet{{.label = "F1", .role = OrvikColumnRole::footer},
                                            {.label = "F2", .role = OrvikColumnRole::footer},
                                            {.label = "H", .role = OrvikColumnRole::hidden}};
    const auto twoFooters = OrvikCardRoles::resolve(feet);
    EXPECT_EQ(twoFooters.footer, std::optional<int>(0));
    EXPECT_EQ(twoFooters.details, std::vector<int>{1});  // the hidden column is left out

    // A detail with a blank value is left out of the card.
    const auto face = positional.face(*movementColumns(3), Movement{9, "Lost", 1, "  "});
    EXPECT_EQ(face.title, "Lost");
    EXPECT_EQ(face.trailing, "1");
    EXPECT_TRUE(face.details.empty());
}

TEST(OrvikDataGridGallery, TableAndCards) {
    const auto build = [](int width) {
        return [width] {
            auto* host = new QWidget;
            host->setMinimumHeight(width < 600 ? 520 : 260);
            OrvikDataGridConfig<Movement> c{movementColumns(3), orvik_ui::table::tableRows(movements()),
                                            new QLabel("No movements yet"), [](const Movement&) {}};
            auto* grid = new OrvikDataGrid<Movement>(c, host);
            auto* layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->addWidget(grid);
            grid->tapHeader(1);
            return host;
        };
    };
    expectDistinctShots(shootFamily("data-grid-table", build(720), 752));
    expectDistinctShots(shootFamily("data-grid-cards", build(380), 412));
    expectDistinctShots(shootFamily("data-grid-cards", build(380), 412, "sw"));
}

}  // namespace
