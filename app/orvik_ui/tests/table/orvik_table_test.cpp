#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"
#include "orvik_ui/table/orvik_table.hpp"

#include "support/gallery.hpp"
#include "table/fake_store_source.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace orvik_ui::table;

namespace {

struct Customer {
    int id = 0;
    QString name;
    QString status;  // "active" / "inactive"
    qint64 balance = 0;
    QDateTime at;
    bool operator==(const Customer& o) const { return id == o.id && name == o.name; }
};

std::vector<Customer> customers(int n) {
    static const char* names[] = {"Amina", "baraka", "Chausiku", "Daudi", "Esther", "faraji", "Gift", "Halima"};
    std::vector<Customer> out;
    for (int i = 0; i < n; ++i)
        out.push_back({i + 1, QString("%1 %2").arg(names[i % 8]).arg(i + 1), i % 3 == 0 ? "inactive" : "active",
                       (i * 37) % 500, QDateTime(QDate(2026, 3, 1 + i % 28), QTime(9, 30), Qt::LocalTime)});
    return out;
}

std::shared_ptr<const std::vector<OrvikColumn<Customer>>> customerColumns(bool balanceId = true) {
    std::vector<OrvikColumn<Customer>> cols;
    cols.push_back({.label = "Name",
                    .cell = [](const Customer& c) { return c.name; },
                    .width = 200,
                    .flex = true,
                    .sortable = true,
                    .sortValue = [](const Customer& c) { return TableValue(c.name); },
                    .id = QString("name")});
    cols.push_back({.label = "Status", .cell = [](const Customer& c) { return c.status; }, .width = 120});
    OrvikColumn<Customer> balance{.label = "Balance",
                                  .cell = [](const Customer& c) { return QString::number(c.balance); },
                                  .width = 120,
                                  .numeric = true,
                                  .sortable = true,
                                  .sortValue = [](const Customer& c) { return TableValue(c.balance); },
                                  .sumValue = [](const Customer& c) { return TableNumber(c.balance); }};
    if (balanceId) balance.id = QString("balance");
    cols.push_back(balance);
    return std::make_shared<const std::vector<OrvikColumn<Customer>>>(std::move(cols));
}

std::shared_ptr<TableSchema<Customer>> customerSchema() {
    auto s = std::make_shared<TableSchema<Customer>>();
    s->searchText = [](const Customer& c) { return c.name; };
    s->filters = {std::make_shared<TableChoiceFilter<Customer>>(
                      "status", [](const Customer& c) { return QStringList{c.status}; }),
                  std::make_shared<TableDateTimeFilter<Customer>>(
                      "at", [](const Customer& c) { return std::optional<QDateTime>(c.at); },
                      [] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime); })};
    s->views = {{"active", "Active", [](const Customer& c) { return c.status == "active"; }, {}}};
    s->window = "at";
    s->groupings = {{"status", [](const Customer& c) { return c.status; }}};
    return s;
}

OrvikTableLabels customerLabels() {
    OrvikTableLabels l;
    l.searchHint = "Search name, phone or email";
    l.match = [](int m, int a) { return QString("%1 of %2 customers match").arg(m).arg(a); };
    l.showing = [](int f, int last, int m, int a) {
        QString s = QString("Showing %1–%2 of %3").arg(f).arg(last).arg(m);
        if (m != a) s += QString(" · filtered from %1").arg(a);
        return s;
    };
    l.totals = [](int n) { return QString("all %1 matching customers").arg(n); };
    l.viewTotals = [](int n) { return QString("%1 in this view").arg(n); };
    return l;
}

// A screen: its controller and table, with the window around them.
struct Screen {
    QWidget window;
    OrvikTableController<Customer>* controller;
    OrvikTable<Customer>* table;
    OrvikTableConfig<Customer> config;

    explicit Screen(int rows, TableQuery start = {}, int width = 1100, int height = 700,
                    std::function<void(OrvikTableConfig<Customer>&)> adjust = {}) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        controller = new OrvikTableController<Customer>(start, &window);
        config.rows = tableRows(customers(rows));
        config.columns = customerColumns();
        config.schema = customerSchema();
        config.labels = customerLabels();
        config.controller = controller;
        config.empty = new QLabel("No customers match your filters");
        if (adjust) adjust(config);
        table = new OrvikTable<Customer>(config, &window);
        window.resize(width, height);
        table->setGeometry(0, 0, width, height);
        window.show();
        QApplication::processEvents();
    }
    template <class W>
    W* find(const QString& key) const {
        return window.findChild<W*>(key);
    }
    int shownRows() const { return table->grid()->view()->model()->rowCount(); }
    void setWidth(int w) {
        window.resize(w, window.height());
        table->setGeometry(0, 0, w, window.height());
        QApplication::processEvents();
    }
};

orvik_ui::menu::OrvikContextMenuRoute* openMenu(const QWidget& window) {
    for (auto* r : window.findChildren<orvik_ui::menu::OrvikContextMenuRoute*>())
        if (!r->closing()) return r;
    return nullptr;
}

QStackedWidget* bodyOf(const Screen& s) { return s.table->findChild<QStackedWidget*>(); }

TEST(OrvikTableTest, LayoutFollowsTheCompactBreakpoint) {
    Screen s(40, {}, 599);
    EXPECT_FALSE(s.table->lastBuildWide());
    EXPECT_TRUE(s.find<QListView>("table.phone")->isVisible());
    EXPECT_EQ(s.find<QListView>("table.phone")->model()->rowCount(), 40);  // every row at once
    s.setWidth(600);
    EXPECT_TRUE(s.table->lastBuildWide());
    EXPECT_FALSE(s.find<QListView>("table.phone")->isVisible());
    EXPECT_EQ(s.shownRows(), 25);

    // A table in a narrow side panel of a wide window follows the window with useScreenWidth.
    Screen side(10, {}, 1200, 600, [](auto& c) { c.useScreenWidth = true; });
    side.table->setGeometry(0, 0, 400, 600);
    side.table->refresh();
    EXPECT_TRUE(side.table->lastBuildWide());
}

TEST(OrvikTableTest, LargeListsShowSkeletonRowsForOneFrame) {
    for (int rows : {4999, 5000}) {
        QWidget window;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.resize(1000, 600);
        window.show();
        auto* controller = new OrvikTableController<Customer>(TableQuery{}, &window);
        OrvikTableConfig<Customer> c;
        c.rows = tableRows(customers(rows));
        c.columns = customerColumns();
        c.schema = customerSchema();
        c.controller = controller;
        auto* table = new OrvikTable<Customer>(c, &window);
        table->setGeometry(0, 0, 1000, 600);
        table->show();
        auto* body = table->findChild<QStackedWidget*>();
        if (rows < kOrvikTableDeferFrom) {
            EXPECT_TRUE(table->lastResult().has_value()) << rows;
            EXPECT_EQ(body->currentWidget()->objectName(), "table.comfortable");
        } else {
            EXPECT_FALSE(table->lastResult().has_value());
            EXPECT_EQ(body->currentWidget()->objectName(), "table.skeleton");
            EXPECT_TRUE(QTest::qWaitFor([&] { return table->lastResult().has_value(); }, 2000));
            EXPECT_EQ(body->currentWidget()->objectName(), "table.comfortable");
        }
    }
}

TEST(OrvikTableTest, NewRowsPruneTheSelectionAfterTheFrame) {
    Screen s(10);
    const auto rows = *s.config.rows;
    s.controller->setSelection(TableSelection<Customer>({rows[1], rows[3], rows[5]}));
    QSignalSpy spy(s.controller, &OrvikTableControllerBase::changed);
    auto equal = s.config;
    equal.rows = tableRows(rows);  // a new but equal list: nothing to prune
    s.table->setConfig(equal);
    QApplication::processEvents();
    EXPECT_EQ(spy.count(), 0);
    auto fewer = s.config;
    std::vector<Customer> kept(rows);
    kept.erase(kept.begin() + 5);
    kept.erase(kept.begin() + 3);
    fewer.rows = tableRows(kept);
    s.table->setConfig(fewer);
    EXPECT_EQ(s.controller->selection().length(), 3);  // not during the build
    EXPECT_TRUE(QTest::qWaitFor([&] { return s.controller->selection().length() == 1; }, 1000));
    EXPECT_EQ(s.controller->selection().rows().front().id, 2);
}

TEST(OrvikTableTest, EffectiveSchemaPrefersTheScreensSortAndKeysByLabel) {
    Screen s(8);
    auto schema = customerSchema();
    // The screen sorts "name" by length; a column sorts it by text.
    schema->sorts = {{"name", [](const Customer& c) { return TableValue(qint64(-c.name.size())); }}};
    auto next = s.config;
    next.schema = schema;
    next.columns = customerColumns(false);  // balance keyed by its label
    s.table->setConfig(next);
    const auto& eff = s.table->effectiveSchemaRef();
    ASSERT_NE(eff.sortKey("Balance"), nullptr);
    EXPECT_EQ(eff.sortKey("balance"), nullptr);
    ASSERT_NE(eff.sortKey("name"), nullptr);
    EXPECT_EQ(std::get<qint64>((*eff.sortKey("name"))(Customer{1, "abc"})), -3);
    ASSERT_EQ(eff.sums.size(), 1u);
    EXPECT_EQ(eff.sums[0].first, "Balance");
}

TEST(OrvikTableTest, HeaderSortPagingAndFootNote) {
    Screen s(60);
    QHeaderView* header = s.table->grid()->view()->horizontalHeader();
    const int nameSection = s.table->grid()->modelColumn(0);
    const QPoint at(header->sectionViewportPosition(nameSection) + 20, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(s.controller->query().sort, (TableSort{"name", TableSortDirection::ascending}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(s.controller->query().sort, (TableSort{"name", TableSortDirection::descending}));
    EXPECT_TRUE(header->model()->headerData(nameSection, Qt::Horizontal).toString().endsWith("↓"));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    EXPECT_FALSE(s.controller->query().sort.has_value());

    auto* caption = s.find<QLabel>("table.pager.caption");
    EXPECT_EQ(caption->accessibleName(), "Showing 1–25 of 60");
    QTest::mouseClick(s.find<QWidget>("table.page.next"), Qt::LeftButton);
    EXPECT_EQ(s.controller->query().page, 1);
    EXPECT_EQ(caption->accessibleName(), "Showing 26–50 of 60");
    s.controller->setQuery(
        s.controller->query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"inactive"})));
    EXPECT_EQ(caption->accessibleName(), "Showing 1–20 of 20 · filtered from 60");

    // A foot note replaces the pager while there is one page only.
    Screen noted(30, {}, 1100, 700, [](auto& c) { c.footNote = QString("Balances include open invoices."); });
    EXPECT_TRUE(noted.find<QWidget>("table.pager")->isVisible());
    noted.controller->setQuery(noted.controller->query().copyWith({.pageSize = 50}));
    EXPECT_FALSE(noted.find<QWidget>("table.pager")->isVisible());
    EXPECT_TRUE(noted.find<QWidget>("table.foot")->isVisible());
    EXPECT_EQ(noted.find<QLabel>("table.foot.count")->text(), "30 of 30");
}

TEST(OrvikTableTest, SelectionSwapsThePagerForTheBulkBar) {
    std::vector<std::vector<int>> exported;
    Screen s(10, {}, 1100, 700, [&](auto& c) {
        c.bulkActions = {{.label = "Export",
                          .onPressed =
                              [&](const std::vector<Customer>& rows) {
                                  std::vector<int> ids;
                                  for (const auto& r : rows) ids.push_back(r.id);
                                  exported.push_back(ids);
                              },
                          .key = "list.bulk.export"}};
    });
    auto* grid = s.table->grid();
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->checkRect(3).center());
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, {}, grid->checkRect(1).center());
    EXPECT_EQ(s.controller->selection().length(), 2);
    EXPECT_TRUE(s.find<QWidget>("table.bulkBar")->isVisible());
    EXPECT_FALSE(s.find<QWidget>("table.pager")->isVisible());
    EXPECT_EQ(s.find<QLabel>("table.bulk.count")->text(), "2 selected");
    QTest::mouseClick(s.find<QWidget>("list.bulk.export"), Qt::LeftButton);
    ASSERT_EQ(exported.size(), 1u);
    EXPECT_EQ(exported[0], (std::vector<int>{2, 4}));  // table order, not the order of ticking
    QTest::mouseClick(s.find<QWidget>("table.bulk.cancel"), Qt::LeftButton);
    EXPECT_TRUE(s.controller->selection().isEmpty());
    EXPECT_TRUE(s.find<QWidget>("table.pager")->isVisible());
    // The header box ticks the page; a second tap clears it.
    QHeaderView* header = grid->view()->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
    EXPECT_EQ(s.controller->selection().length(), 10);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
    EXPECT_TRUE(s.controller->selection().isEmpty());
}

TEST(OrvikTableTest, ClearFiltersOffersWhatBringsRowsBack) {
    const auto thisMonth = std::make_shared<TableDateTimeRange>(TableDatePreset::thisMonth);
    TableQuery start = TableQuery().withFilter("at", thisMonth);
    Screen s(12, start);
    auto* clear = s.find<QWidget>("table.empty.clear");
    auto* body = bodyOf(s);
    // User filter on top of the defaults, matching nothing: reset to the defaults.
    s.controller->setQuery(
        s.controller->query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"gone"})));
    EXPECT_EQ(body->currentWidget()->objectName(), "table.empty");
    ASSERT_TRUE(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_EQ(s.controller->query().filters, start.filters);
    EXPECT_EQ(body->currentWidget()->objectName(), "table.comfortable");

    // The defaults match nothing either (rows of another month): every filter goes.
    auto lastYear = s.config;
    std::vector<Customer> old = customers(5);
    for (auto& c : old) c.at = c.at.addYears(-1);
    lastYear.rows = tableRows(old);
    s.table->setConfig(lastYear);
    s.controller->setQuery(
        s.controller->query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"active"})));
    ASSERT_TRUE(clear->isVisible());
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(s.controller->query().filters.empty());

    // The search alone excludes everything: nothing to offer, search is kept by both.
    s.controller->setQuery(s.controller->query().withFilter("at", thisMonth).withSearch("zzz"));
    EXPECT_EQ(body->currentWidget()->objectName(), "table.empty");
    EXPECT_FALSE(clear->isVisible());
    // Defaults and a search: nothing to clear.
    s.controller->setQuery(TableQuery(start).withSearch("zzz"));
    EXPECT_FALSE(clear->isVisible());
    // An empty list never offers it.
    auto none = s.config;
    none.rows = tableRows<Customer>({});
    s.table->setConfig(none);
    s.controller->setQuery(
        s.controller->query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"x"})));
    EXPECT_FALSE(clear->isVisible());
}

TEST(OrvikTableTest, TotalsCaptionFollowsViewFiltersAndSearch) {
    TableQuery start;
    Screen s(12, start);
    auto totalsCaption = [&] { return s.table->grid()->config().totalsCaption; };
    EXPECT_TRUE(s.table->grid()->config().showTotals);
    EXPECT_EQ(totalsCaption(), "all 12 matching customers");
    s.controller->setQuery(s.controller->query().withViewKey("active").withFilter(
        "at", std::make_shared<TableDateTimeRange>(TableDatePreset::thisMonth)));
    EXPECT_EQ(totalsCaption(), "8 in this view");  // the date window is not a counted filter
    s.controller->setQuery(s.controller->query().withSearch("a"));
    EXPECT_TRUE(totalsCaption().startsWith("all "));
    // The totals row sums every matched row, not only the page.
    qint64 sum = 0;
    for (const auto& c : customers(12)) sum += c.balance;
    s.controller->setQuery(TableQuery{}.copyWith({.pageSize = 10}));
    const auto& totals = s.table->grid()->config().totals;
    EXPECT_EQ(totals.back(), QString::number(sum));
}

TEST(OrvikTableTest, ToolbarBudgetAcrossItsThresholds) {
    struct Case {
        const char* name;
        double width;
        bool filters;
        bool sort;
        bool density;
        double search;
    };
    const Case cases[] = {
        {"999 starts at 180, no density", 999, true, true, false, 180},
        {"1000 starts at 220 with density", 1000, true, true, true, 220},
        {"no filters: the search takes the chip budget up to 320", 1400, false, false, true, 320},
    };
    for (const Case& c : cases) {
        TableToolbarInput in;
        in.width = c.width;
        in.hasSort = c.sort;
        in.columnsLabelWidth = 60;
        in.hasFilters = c.filters;
        in.filtersButtonWidth = 110;
        if (c.filters) in.candidates = {{2000}};  // a chip that never fits leaves nothing to grow with
        const auto b = tableToolbarBudget(in);
        EXPECT_EQ(b.density, c.density) << c.name;
        EXPECT_EQ(b.sortReserve, c.sort ? 40 : 0) << c.name;
        if (c.filters)
            EXPECT_DOUBLE_EQ(b.search, std::min(320.0, c.search + std::max(0.0, b.chipBudget - b.fit.used))) << c.name;
        else
            EXPECT_DOUBLE_EQ(b.search, c.search) << c.name;
    }
    TableToolbarInput plain;
    plain.width = 1200;
    plain.full = false;
    plain.hasSort = true;
    plain.sortLabelWidth = 90;
    EXPECT_DOUBLE_EQ(tableToolbarBudget(plain).trailing, 90 + 54 + 8);
}

TEST(FitInlineFiltersTest, LeftToRightWithTheButtonWhenNeeded) {
    const auto a = fitInlineFilters({{300, 120}, {110}, {90}}, false, 250, 100);
    EXPECT_TRUE(a.showFiltersButton);
    // Again with 250 - 100 - 8 = 142: the first fits as 120, the second does not.
    EXPECT_EQ(a.picks, std::vector<int>{1});
    EXPECT_DOUBLE_EQ(a.used, 120 + 8 + 100);
    const auto none = fitInlineFilters({{300}, {10}}, false, 250, 50);
    EXPECT_TRUE(none.picks.empty());  // a first chip that fits nowhere stops the walk
    EXPECT_DOUBLE_EQ(none.used, 50);
    const auto exact = fitInlineFilters({{100}, {142}}, false, 250, 50);
    EXPECT_FALSE(exact.showFiltersButton);  // 100 + 8 + 142 = 250 fits exactly
    EXPECT_EQ(exact.picks, (std::vector<int>{0, 0}));
    EXPECT_TRUE(fitInlineFilters({{10}}, true, 250, 50).showFiltersButton);  // a sheet-only section
    EXPECT_DOUBLE_EQ(tableSelectWidth({200, 90, 300}, false), 245);          // the first text is never cut
    EXPECT_DOUBLE_EQ(tableSelectWidth({60, 300}, true), 130 + 45 + 22);
    EXPECT_EQ(tableChoiceChipText("Status", [](const QString& l) { return "Status: " + l; }, {"Paid", "Open", "Void"}),
              "Status: Paid +2");
}

TEST(OrvikTableTest, FilterCountMatchLineAndSortLabel) {
    Screen s(30, {}, 1300, 700, [](auto& c) {
        c.groupOptions = {{"status", "Status"}};
        c.sortOptions = {{"Name A–Z", {"name", TableSortDirection::ascending}}};
        c.filterSections = {
            {.key = "status", .label = "Status", .options = {{"active", "Active"}, {"inactive", "Inactive"}}}};
        c.now = [] { return QDateTime(QDate(2026, 3, 10), QTime(12, 0), Qt::LocalTime); };
    });
    auto* match = s.find<QLabel>("table.matchLine");
    EXPECT_TRUE(match->text().isEmpty());  // nothing narrows the list
    TableQuery q = s.controller->query()
                       .withFilter("at", std::make_shared<TableDateTimeRange>(TableDatePreset::thisMonth))
                       .withViewKey("active");
    EXPECT_EQ(s.table->filterCount(q), 2);
    EXPECT_EQ(s.table->filterCount(q.copyWith({.groupBy = QString("status")})), 3);
    s.controller->setQuery(q);
    EXPECT_FALSE(match->text().isEmpty());
    // "This month" on the 10th shows the 1st to the 10th, not to the month's end.
    EXPECT_TRUE(match->text().endsWith(" · 1–10 Mar 2026")) << match->text().toStdString();
    EXPECT_TRUE(match->text().startsWith("20 of 30 customers match")) << match->text().toStdString();
    auto* filters = s.find<OrvikTableChip>("table.filters");
    auto* clear = s.find<OrvikTableRoundButton>("table.filters.clear");
    ASSERT_NE(clear, nullptr);  // a count above 0 always brings its own clear button
    EXPECT_EQ(clear->accessibleName(), "Clear filters");
    if (filters) {
        EXPECT_EQ(filters->options().count, std::optional<int>(2));
        EXPECT_EQ(filters->accessibleName(), "Filters 2");
    }
    // A custom range shows its stored bounds with times.
    const QDateTime from(QDate(2026, 3, 2), QTime(8, 15), Qt::LocalTime),
        to(QDate(2026, 3, 5), QTime(17, 0), Qt::LocalTime);
    s.controller->setQuery(s.controller->query().withFilter(
        "at", std::make_shared<TableDateTimeRange>(TableDatePreset::custom, from, to)));
    EXPECT_TRUE(match->text().endsWith(" · 2 Mar 2026 08:15 – 5 Mar 2026 17:00")) << match->text().toStdString();

    s.controller->setQuery(
        s.controller->query().copyWith({.sort = TableSort{"balance", TableSortDirection::descending}}));
    EXPECT_EQ(s.table->sortLabel(), std::optional<QString>("Balance ↓"));
    s.controller->setQuery(s.controller->query().copyWith({.sort = TableSort{"name", TableSortDirection::ascending}}));
    EXPECT_EQ(s.table->sortLabel(), std::optional<QString>("Name A–Z"));
}

TEST(OrvikTableTest, FiltersButtonClearsWithItsOwnButtonAndBadgesItsCount) {
    Screen s(30, {}, 1300, 700, [](auto& c) {
        c.filterSections = {
            {.key = "status", .label = "Status", .options = {{"active", "Active"}, {"inactive", "Inactive"}}},
            {.kind = OrvikFilterKind::number, .key = "balance", .label = "Balance"}};
    });
    // Nothing set: the opener and no clear button.
    ASSERT_NE(s.find<OrvikTableChip>("table.filters"), nullptr);
    EXPECT_EQ(s.find<QWidget>("table.filters.clear"), nullptr);
    s.controller->setQuery(
        s.controller->query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"inactive"})));
    auto* clear = s.find<OrvikTableRoundButton>("table.filters.clear");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->toolTip(), "Clear filters");
    QTest::mouseClick(clear, Qt::LeftButton);
    EXPECT_TRUE(s.controller->query().activeFilters().empty());
    EXPECT_EQ(s.find<QWidget>("table.filters.clear"), nullptr);

    // The round form carries the count on a corner badge that lets taps through.
    QWidget host;
    int taps = 0;
    auto* round = new OrvikTableChip(
        "table.filters", {.icon = 0xE29A, .count = 12, .cornerBadge = true, .maxWidth = 40, .onTap = [&] { ++taps; }},
        &host);
    round->setFixedWidth(40);
    auto* badge = host.findChild<QLabel*>("table.filters.badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), "12");
    EXPECT_GE(badge->width(), 18);
    EXPECT_TRUE(badge->testAttribute(Qt::WA_TransparentForMouseEvents));
    round->setOptions({.icon = 0xE29A, .count = 0, .cornerBadge = true, .maxWidth = 40});
    EXPECT_TRUE(badge->isHidden());
}

TEST(OrvikTableTest, InlineChipsChangeTheQueryThroughTheirMenus) {
    Screen s(30, {}, 1500, 700, [](auto& c) {
        c.filterSections = {
            {.key = "status", .label = "Status", .options = {{"active", "Active"}, {"inactive", "Inactive"}}}};
        c.groupOptions = {{"status", "Status"}};
    });
    auto* chip = s.find<OrvikTableChip>("table.inline.filter.status");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->options().text, "Status");
    chip->activate();
    auto* route = openMenu(s.window);
    ASSERT_NE(route, nullptr);
    auto* inactive = route->findChild<orvik_ui::menu::OrvikMenuRow*>("table.inline.filter.status.inactive");
    ASSERT_NE(inactive, nullptr);
    QTest::mouseClick(inactive, Qt::LeftButton);
    EXPECT_FALSE(route->closing());  // option entries keep the menu open
    const auto* v = s.controller->query().filters.find("status");
    ASSERT_TRUE(v);
    EXPECT_TRUE(static_cast<const TableChoiceValue*>(v->get())->contains("inactive"));
    EXPECT_EQ(s.find<OrvikTableChip>("table.inline.filter.status")->options().text.toStdString(), "Status: Inactive");
    route->close();
    QApplication::processEvents();
    // Segments for the saved views, with their counts.
    auto* active = s.find<OrvikTableChip>("table.inline.view.active");
    ASSERT_NE(active, nullptr);
    EXPECT_EQ(active->options().count, std::optional<int>(20));
    active->activate();
    EXPECT_EQ(s.controller->query().view, std::optional<QString>("active"));
    EXPECT_EQ(bodyOf(s)->currentWidget()->objectName(), "table.empty");  // active and inactive: nothing
    QApplication::processEvents();
    s.find<OrvikTableChip>("table.inline.filter.status")->activate();
    route = openMenu(s.window);
    ASSERT_NE(route, nullptr);
    auto* all = route->findChild<orvik_ui::menu::OrvikMenuRow*>("table.inline.filter.status.all");
    ASSERT_NE(all, nullptr);
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(s.controller->query().filters.find("status"), nullptr);
    QApplication::processEvents();
    auto* group = s.find<OrvikTableChip>("table.inline.group");
    ASSERT_NE(group, nullptr);
    group->activate();
    route = openMenu(s.window);
    ASSERT_NE(route, nullptr);
    auto* byStatus = route->findChild<orvik_ui::menu::OrvikMenuRow*>("table.inline.group.status");
    ASSERT_NE(byStatus, nullptr);
    QTest::mouseClick(byStatus, Qt::LeftButton);
    EXPECT_EQ(s.controller->query().groupBy, std::optional<QString>("status"));
    ASSERT_FALSE(s.table->grid()->config().entries.empty());
    EXPECT_TRUE(s.table->grid()->config().entries.front().isGroup())
        << s.table->grid()->config().entries.size() << " " << s.table->lastResult()->entries.size();
}

TEST(OrvikTableTest, KeyboardFindsSearchesAndOpensRows) {
    std::vector<int> opened;
    Screen s(20, {}, 1100, 700, [&](auto& c) { c.onOpen = [&](const Customer& r) { opened.push_back(r.id); }; });
    QApplication::setActiveWindow(&s.window);
    auto* grid = s.table->grid()->view();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], 3);  // focus lands on the first row; two steps down is the third
    // Ctrl+F from the grid focuses the search and selects its text.
    s.controller->setQuery(s.controller->query().withSearch("amina"));
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    auto* input = s.find<QLineEdit>("table.search.input");
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->hasFocus());
    EXPECT_EQ(input->selectedText(), "amina");
    // Typing searches; the query follows, page 0.
    QTest::keyClicks(input, "Esther");
    EXPECT_EQ(s.controller->query().search, "Esther");
    EXPECT_EQ(s.shownRows(), 2);  // Esther 5 and Esther 13
    // A query from outside puts its text in the field.
    s.controller->setQuery(s.controller->query().withSearch("Gift"));
    EXPECT_EQ(input->text(), "Gift");
}

TEST(OrvikTableTest, ChipMenusWorkFromTheKeyboard) {
    Screen s(30, {}, 1500, 700, [](auto& c) { c.groupOptions = {{"status", "Status"}}; });
    QApplication::setActiveWindow(&s.window);
    auto* group = s.find<OrvikTableChip>("table.inline.group");
    ASSERT_NE(group, nullptr);
    group->setFocus();
    QTest::keyClick(group, Qt::Key_Return);
    auto* route = openMenu(s.window);
    ASSERT_NE(route, nullptr);
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), "table.inline.group.none");
    QTest::keyClick(focused, Qt::Key_Down);
    focused = QApplication::focusWidget();
    EXPECT_EQ(focused->objectName(), "table.inline.group.status");
    QTest::keyClick(focused, Qt::Key_Return);
    EXPECT_EQ(s.controller->query().groupBy, std::optional<QString>("status"));
    // Escape closes a menu without choosing.
    s.find<OrvikTableChip>("table.inline.group")->activate();
    route = openMenu(s.window);
    ASSERT_NE(route, nullptr);
    QTest::keyClick(route, Qt::Key_Escape);
    EXPECT_TRUE(route->closing());
    EXPECT_EQ(s.controller->query().groupBy, std::optional<QString>("status"));
}

// A store-backed list whose answers the test releases by hand.
class FakeSource : public orvik_ui::table::testing::FakeStoreSource<Customer> {
  public:
    FakeSource() {
        rows = customers(12);
        idOf = [](const Customer& c) { return QString::number(c.id); };
        passes = [](const Customer&, const TableQuery& q) { return q.filters.empty(); };
    }
    void setFail(bool fail) {
        if (fail)
            pageFailure = QString("The store is busy.");
        else
            pageFailure.reset();
    }
    // Loads start at the end of the event-loop turn; then every request so far is answered.
    void settle() {
        QApplication::processEvents();
        answerAll();
    }
};

TEST(OrvikTableTest, StoreBackedListLoadsFailsRetriesAndRefreshesTheSelection) {
    FakeSource source;
    source.setFail(true);
    Screen s(0, {}, 1100, 700, [&](auto& c) { c.source = &source; });
    auto* body = bodyOf(s);
    EXPECT_EQ(body->currentWidget()->objectName(), "table.skeleton");
    source.settle();
    EXPECT_EQ(body->currentWidget()->objectName(), "table.loadFailed");
    source.setFail(false);
    QTest::mouseClick(s.find<QWidget>("table.loadFailed.retry"), Qt::LeftButton);
    source.settle();
    EXPECT_EQ(body->currentWidget()->objectName(), "table.comfortable");
    EXPECT_EQ(s.shownRows(), 12);

    // No matches: the empty view first, the button once the counts arrive.
    s.controller->setQuery(
        s.controller->query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"x"})));
    source.settle();  // the page
    EXPECT_EQ(body->currentWidget()->objectName(), "table.empty");
    EXPECT_FALSE(s.find<QWidget>("table.empty.clear")->isVisible());
    source.settle();  // the counts for the cleared query
    EXPECT_TRUE(s.find<QWidget>("table.empty.clear")->isVisible());

    // A store change refreshes selected rows; one selected meanwhile stays.
    s.controller->setQuery(TableQuery{});
    source.settle();
    s.controller->setSelection(TableSelection<Customer>({source.rows[0], source.rows[1]}));
    source.rows[0].name = "Amina Renamed";
    source.rows.erase(source.rows.begin() + 1);
    emit source.changed();
    s.controller->setSelection(s.controller->selection().toggle(source.rows[4]));
    source.settle();
    std::vector<int> ids;
    for (const auto& r : s.controller->selection().rows()) ids.push_back(r.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 6}));
    EXPECT_EQ(s.controller->selection().rows().front().name, "Amina Renamed");
}

TEST(OrvikTableTest, ColumnsWithAPriorityGiveWayOnNarrowTables) {
    auto columns = [](std::vector<std::optional<int>> priorities) {
        std::vector<OrvikColumn<Customer>> cols;
        cols.push_back({.label = "Name", .cell = [](const Customer& c) { return c.name; }, .width = 200, .flex = true});
        for (size_t i = 0; i < priorities.size(); ++i)
            cols.push_back({.label = QString("C%1").arg(i),
                            .cell = [](const Customer&) { return QString("x"); },
                            .width = 150,
                            .priority = priorities[i]});
        return std::make_shared<const std::vector<OrvikColumn<Customer>>>(cols);
    };
    Screen s(5, {}, 700, 600, [&](auto& c) { c.columns = columns({1, 3, std::nullopt, 2}); });
    // 700 - 32 padding - 16 scroll bar - 8 gutter - 48 chevron = 596 for 4 x 150 fixed plus the
    // 200 the flexible Name keeps: the lowest priorities go first, C0 (1) then C3 (2).
    std::vector<QString> labels;
    for (const auto& c : s.table->grid()->config().columns) labels.push_back(c.label);
    EXPECT_EQ(labels, (std::vector<QString>{"Name", "C1", "C2"}));
    s.setWidth(600);  // 496 left: C1 (priority 3) goes too; C2 has no priority and stays
    labels.clear();
    for (const auto& c : s.table->grid()->config().columns) labels.push_back(c.label);
    EXPECT_EQ(labels, (std::vector<QString>{"Name", "C2"}));
    s.setWidth(1200);
    EXPECT_EQ(s.table->grid()->config().columns.size(), 5u);
}

TEST(OrvikTableTest, ShortWindowsScrollThePanel) {
    Screen s(5, {}, 1000, 250);
    auto* panel = s.find<QScrollArea>("table.panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(s.table->shortestHeight(), 300);
    EXPECT_GE(panel->widget()->height(), 300);
    EXPECT_GT(panel->verticalScrollBar()->maximum(), 0);
}

QWidget* tablePicture(int rows, int width, bool phone, std::function<void(OrvikTableConfig<Customer>&)> adjust = {}) {
    auto* host = new QWidget;
    host->setMinimumHeight(phone ? 640 : 560);
    auto* controller = new OrvikTableController<Customer>(TableQuery{}.copyWith({.pageSize = 8}), host);
    OrvikTableConfig<Customer> c;
    c.rows = tableRows(customers(rows));
    c.columns = customerColumns();
    c.schema = customerSchema();
    c.labels = customerLabels();
    if (orvik_ui::foundation::l10n(host).isSwahili()) {
        c.labels.all = "Zote";
        c.labels.filters = "Vichujio";
        c.labels.columns = "Safu";
        c.labels.searchHint = "Tafuta jina, simu au barua pepe";
        c.labels.totals = [](int n) { return QString("wateja wote %1 wanaolingana").arg(n); };
    }
    c.controller = controller;
    c.sortOptions = {{"Name A–Z", {"name", TableSortDirection::ascending}}};
    c.filterSections = {
        {.key = "status", .label = "Status", .options = {{"active", "Active"}, {"inactive", "Inactive"}}}};
    c.bulkActions = {{.label = "Export", .key = "list.bulk.export"}};
    c.rowMenu = [](const Customer&) { return std::vector<orvik_ui::menu::OrvikMenuItem>{}; };
    c.empty = new QLabel(orvik_ui::foundation::orvikText(host, "No customers match your filters",
                                                         "Hakuna wateja wanaolingana na vichujio vyako"));
    if (adjust) adjust(c);
    auto* table = new OrvikTable<Customer>(c, host);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    host->resize(width, host->minimumHeight());
    if (rows > 2) controller->setSelection(TableSelection<Customer>({c.rows->at(1)}));
    return host;
}

TEST(OrvikTableGallery, WidePhoneAndEmpty) {
    expectDistinctShots(shootFamily(
        "table-wide", [] { return tablePicture(40, 1120, false); }, 1152));
    expectDistinctShots(shootFamily(
        "table-wide", [] { return tablePicture(40, 1120, false); }, 1152, "sw"));
    expectDistinctShots(shootFamily(
        "table-phone", [] { return tablePicture(12, 380, true); }, 412));
    expectDistinctShots(shootFamily(
        "table-empty",
        [] {
            auto* w = tablePicture(12, 900, false);
            auto* t = w->findChild<OrvikTable<Customer>*>();
            t->controller().setQuery(
                t->controller().query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"gone"})));
            return w;
        },
        932));
}

}  // namespace

TEST(OrvikTableGallery, PhoneHeadAndFilteredToolbar) {
    const auto phoneHead = [] {
        return tablePicture(12, 380, true, [](OrvikTableConfig<Customer>& c) {
            const bool sw = c.labels.all == "Zote";
            auto* heading = new QLabel(sw ? "Wateja" : "Customers");
            heading->setFont(orvik_ui::foundation::orvikType(heading).px(20).withWeight(700).font());
            c.header = heading;
            c.notice = sw ? QString("Wateja 2 wamehamishwa") : QString("2 customers exported");
            c.stats = [sw](const TableResult<Customer>& r) {
                auto* strip =
                    new QLabel(sw ? QString("Wateja %1   ·   Wanaodaiwa 3   ·   Salio 4,200").arg(r.allCount())
                                  : QString("%1 customers   ·   3 owing   ·   4,200 due").arg(r.allCount()));
                strip->setMinimumWidth(460);
                return strip;
            };
        });
    };
    expectDistinctShots(shootFamily("table-phone-head", phoneHead, 412));
    expectDistinctShots(shootFamily("table-phone-head", phoneHead, 412, "sw"));
    const auto filtered = [] {
        auto* w = tablePicture(40, 1120, false);
        auto* t = w->findChild<OrvikTable<Customer>*>();
        t->controller().setQuery(
            t->controller().query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"active"})));
        return w;
    };
    expectDistinctShots(shootFamily("table-wide-filtered", filtered, 1152));
    expectDistinctShots(shootFamily("table-wide-filtered", filtered, 1152, "sw"));
}
