#include "form_overlay/modal_gate.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/table/orvik_table.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QLabel>
#include <QLineEdit>
#include <QAbstractButton>
#include <QTest>
#include <QTimeEdit>

using namespace orvik_ui::table;
using orvik_ui::form_overlay::OrvikModalRoute;
using orvik_ui::form_overlay::OrvikModalTransition;

namespace {

struct Sale {
    int id;
    QString status;
    double total;
    QDateTime at;
    bool operator==(const Sale&) const = default;
};

std::vector<Sale> sheetSales() {
    std::vector<Sale> out;
    for (int i = 0; i < 20; ++i)
        out.push_back({i + 1, i % 4 == 0 ? "void" : "paid", 10.0 * i,
                       QDateTime(QDate(2026, 3, 1 + i), QTime(10, 0), Qt::LocalTime)});
    return out;
}

bool noRoutes(const QWidget& window) { return window.findChildren<OrvikModalRoute*>().isEmpty(); }

OrvikModalRoute* openRoute(const QWidget& window) {
    for (auto* r : window.findChildren<OrvikModalRoute*>())
        if (!r->closing()) return r;
    return nullptr;
}

struct SalesScreen {
    QWidget window;
    OrvikTableController<Sale>* controller;
    OrvikTable<Sale>* table;
    explicit SalesScreen(int width) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        controller = new OrvikTableController<Sale>(TableQuery{}, &window);
        OrvikTableConfig<Sale> c;
        c.rows = tableRows(sheetSales());
        std::vector<OrvikColumn<Sale>> cols{
            {.label = "Sale", .cell = [](const Sale& s) { return QString::number(s.id); }, .width = 120, .flex = true},
            {.label = "Total",
             .cell = [](const Sale& s) { return QString::number(s.total); },
             .width = 100,
             .numeric = true}};
        c.columns = std::make_shared<const std::vector<OrvikColumn<Sale>>>(cols);
        auto schema = std::make_shared<TableSchema<Sale>>();
        schema->filters = {
            std::make_shared<TableChoiceFilter<Sale>>("status", [](const Sale& s) { return QStringList{s.status}; }),
            std::make_shared<TableNumberFilter<Sale>>("total",
                                                      [](const Sale& s) { return std::optional<double>(s.total); }),
            std::make_shared<TableDateTimeFilter<Sale>>("at",
                                                        [](const Sale& s) { return std::optional<QDateTime>(s.at); })};
        schema->window = "at";
        c.schema = schema;
        c.controller = controller;
        c.labels.show = [](int n) { return QString("Show %1 sales").arg(n); };
        // A number section can only be edited in the sheet, so the filters button always shows.
        c.filterSections = {{.key = "status", .label = "Status", .options = {{"paid", "Paid"}, {"void", "Void"}}},
                            {.kind = OrvikFilterKind::number, .key = "total", .label = "Total"}};
        table = new OrvikTable<Sale>(c, &window);
        window.resize(width, 700);
        table->setGeometry(0, 0, width, 700);
        window.show();
        QApplication::processEvents();
    }
    template <class W = QWidget>
    W* find(const QString& key) const {
        return window.findChild<W*>(key);
    }
};

TEST(OrvikTableFiltersSheetTest, EditsADraftAndAppliesOrDropsIt) {
    SalesScreen s(1200);
    auto* button = s.find<OrvikTableChip>("table.filters");
    ASSERT_NE(button, nullptr);
    button->activate();
    OrvikModalRoute* route = openRoute(s.window);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->transition(), OrvikModalTransition::side);
    EXPECT_TRUE(s.find<OrvikTableChip>("table.filters")->options().pressed);  // shown pressed while open
    auto* apply = s.find<QAbstractButton>("table.filters.apply");
    ASSERT_NE(apply, nullptr);
    EXPECT_EQ(apply->text(), "Show 20 sales");
    s.find<OrvikTableChip>("table.filter.status.void")->activate();
    EXPECT_EQ(apply->text(), "Show 5 sales");
    auto* min = s.find<QLineEdit>("table.filter.total.min");
    ASSERT_NE(min, nullptr);
    QTest::keyClicks(min, "50");
    EXPECT_EQ(apply->text().toStdString(), "Show 3 sales");  // void and at least 50: 80, 120 and 160
    EXPECT_TRUE(s.controller->query().filters.empty());      // only the draft changed

    QTest::mouseClick(s.find<QAbstractButton>("table.filters.close"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return noRoutes(s.window); }, 2000));
    EXPECT_TRUE(s.controller->query().filters.empty());
    EXPECT_FALSE(s.find<OrvikTableChip>("table.filters")->options().pressed);

    s.find<OrvikTableChip>("table.filters")->activate();
    s.find<OrvikTableChip>("table.filter.status.paid")->activate();
    QTest::mouseClick(s.find<QAbstractButton>("table.filters.apply"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openRoute(s.window) == nullptr; }, 2000));
    const auto* v = s.controller->query().filters.find("status");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(static_cast<const TableChoiceValue*>(v->get())->contains("paid"));
    EXPECT_EQ(s.table->lastResult()->matchingCount(), 15);
}

TEST(OrvikTableFiltersSheetTest, CompactWindowsGetTheBottomSheet) {
    SalesScreen s(500);
    auto* button = s.find<OrvikTableChip>("table.phone.filters");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());
    button->activate();
    OrvikModalRoute* route = openRoute(s.window);
    ASSERT_NE(route, nullptr);
    EXPECT_NE(route->transition(), OrvikModalTransition::side);
    EXPECT_NE(s.find("table.filtersSheet"), nullptr);
}

TEST(OrvikTableColumnsTest, ChooserHidesReordersAndResetsAtOnce) {
    SalesScreen s(1200);
    auto* columns = s.find<OrvikTableChip>("table.columns");
    ASSERT_NE(columns, nullptr);
    columns->activate();
    auto* popover = s.find("table.columns.popover");
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->isVisible());
    EXPECT_TRUE(s.find<OrvikTableChip>("table.columns")->options().pressed);  // shown pressed while open
    EXPECT_EQ(s.find("table.columns.apply"), nullptr);                        // nothing to confirm
    // Dragging Total by its handle above Sale reorders at once.
    auto* handle = s.find("table.columns.handle.Total");
    ASSERT_NE(handle, nullptr);
    auto* saleRow = s.find("table.columns.row.Sale");
    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_NE(saleRow, nullptr);
    const QPoint target = handle->mapFromGlobal(saleRow->mapToGlobal(QPoint(5, 2)));
    QTest::mouseMove(handle, target);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, target);
    QApplication::processEvents();
    EXPECT_EQ(*s.controller->order(), (QStringList{"Total", "Sale"}));
    EXPECT_EQ(s.table->grid()->config().columns[0].label, "Total");
    // Hiding by the switch, also at once; the hidden column becomes a chip.
    QTest::mouseClick(s.find("table.columns.toggle.Sale"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(s.controller->hidden().has_value());
    EXPECT_EQ(*s.controller->hidden(), std::set<QString>{"Sale"});
    ASSERT_EQ(s.table->grid()->config().columns.size(), 1u);
    EXPECT_EQ(s.table->grid()->config().columns[0].label, "Total");
    EXPECT_EQ(s.find("table.columns.row.Sale"), nullptr);
    ASSERT_NE(s.find<OrvikTableChip>("table.columns.show.Sale"), nullptr);
    EXPECT_TRUE(popover->isVisible());  // the chooser stays open and follows
    // Showing it again puts it at the end.
    s.find<OrvikTableChip>("table.columns.show.Sale")->activate();
    QApplication::processEvents();
    EXPECT_EQ(*s.controller->order(), (QStringList{"Total", "Sale"}));
    EXPECT_EQ(s.table->grid()->config().columns.size(), 2u);
    // Keyboard: Alt+Down on a focused handle moves its column one place down.
    auto* totalHandle = s.find("table.columns.handle.Total");
    totalHandle->setFocus();
    QTest::keyClick(totalHandle, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    EXPECT_EQ(*s.controller->order(), (QStringList{"Sale", "Total"}));
    // Reset returns to the screen's columns.
    QTest::mouseClick(s.find("table.columns.reset"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(s.controller->hidden().has_value());
    EXPECT_FALSE(s.controller->order().has_value());
    EXPECT_EQ(s.table->grid()->config().columns.size(), 2u);
    popover->close();
    QApplication::processEvents();
    EXPECT_FALSE(s.find<OrvikTableChip>("table.columns")->options().pressed);
}

TEST(OrvikTableColumnsTest, ChooserListsNamedColumnsAndLocksTheUnhideable) {
    OrvikTableColumnsChooserState state;
    state.shownCaption = "Shown · drag to reorder";
    state.shown = {{"name", "Name", true}, {"email", "Email", false}};
    state.hidden = {};
    int hides = 0;
    state.onHide = [&](const QString&) { ++hides; };
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* chooser = new OrvikTableColumnsChooser(state, &window);
    window.show();
    QApplication::processEvents();
    // A locked column: a lock instead of a handle, and a switch that does not react.
    EXPECT_NE(chooser->findChild<QWidget*>("table.columns.lock.name"), nullptr);
    EXPECT_EQ(chooser->findChild<QWidget*>("table.columns.handle.name"), nullptr);
    auto* locked = chooser->findChild<QWidget*>("table.columns.toggle.name");
    EXPECT_FALSE(locked->isEnabled());
    QTest::mouseClick(locked, Qt::LeftButton);
    EXPECT_EQ(hides, 0);
    QTest::mouseClick(chooser->findChild<QWidget*>("table.columns.toggle.email"), Qt::LeftButton);
    EXPECT_EQ(hides, 1);
    // No hidden columns: no hidden caption, no chips.
    EXPECT_FALSE(chooser->findChild<QWidget*>("table.columns.hiddenCaption")->isVisible());
    EXPECT_EQ(chooser->findChild<QLabel*>("table.columns.shownCaption")->text(), "SHOWN · DRAG TO REORDER  2");
}

TEST(OrvikTableColumnsTest, ReorderKeepsUnnamedColumnsInPlace) {
    // A picture column without a label keeps its place while the named ones move around it.
    QWidget window;
    window.setAttribute(Qt::WA_DontShowOnScreen);
    auto* controller = new OrvikTableController<Sale>(TableQuery{}, &window);
    OrvikTableConfig<Sale> c;
    c.rows = tableRows(sheetSales());
    c.columns = std::make_shared<const std::vector<OrvikColumn<Sale>>>(std::vector<OrvikColumn<Sale>>{
        {.label = "Sale", .cell = [](const Sale& s) { return QString::number(s.id); }, .width = 120},
        {.label = "", .width = 40, .id = QString("pic")},
        {.label = "Total", .cell = [](const Sale& s) { return QString::number(s.total); }, .width = 100},
        {.label = "When", .width = 100}});
    c.schema = std::make_shared<TableSchema<Sale>>();
    c.controller = controller;
    auto* table = new OrvikTable<Sale>(c, &window);
    window.resize(1200, 700);
    table->setGeometry(0, 0, 1200, 700);
    window.show();
    QApplication::processEvents();
    auto state = table->columnsChooser();
    ASSERT_EQ(state.shown.size(), 3u);  // the unnamed column is not listed
    state.onReorder(2, 0);              // When to the front of the named ones
    EXPECT_EQ(*controller->order(), (QStringList{"When", "pic", "Sale", "Total"}));
    table->columnsChooser().onHide("Sale");
    EXPECT_EQ(*controller->order(), (QStringList{"When", "pic", "Total", "Sale"}));
    EXPECT_EQ(*controller->hidden(), std::set<QString>{"Sale"});
}

TEST(OrvikTableRangePickerTest, PicksGuardsAndAppliesTheCustomWindow) {
    SalesScreen s(1300);
    s.table->pickCustomRangeNow();
    OrvikModalRoute* route = openRoute(s.window);
    ASSERT_NE(route, nullptr);
    auto* picker = s.find<OrvikTableRangePicker>("table.range");
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->changed());
    EXPECT_EQ(s.find<QTimeEdit>("table.range.to.time")->time(), QTime(23, 59));
    s.find<QCalendarWidget>("table.range.from.calendar")->setSelectedDate(QDate(2026, 3, 5));
    s.find<QCalendarWidget>("table.range.to.calendar")->setSelectedDate(QDate(2026, 3, 8));
    EXPECT_TRUE(picker->changed());
    // Typed work is guarded: a close request asks first.
    route->gate()->requestClose();
    EXPECT_TRUE(route->gate()->asking());
    QApplication::processEvents();
    const auto routes = s.window.findChildren<OrvikModalRoute*>();
    ASSERT_EQ(routes.size(), 2);  // the picker and the discard question over it
    OrvikModalRoute* question = routes.back() == route ? routes.front() : routes.back();
    auto* keep = question->findChild<QAbstractButton*>("orvik.dialog.cancel");
    ASSERT_NE(keep, nullptr);
    QTest::mouseClick(keep, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !route->gate()->asking(); }, 2000));
    EXPECT_TRUE(picker->changed());  // the picked days stay
    QTest::mouseClick(s.find("table.range.apply"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return openRoute(s.window) == nullptr; }, 2000));
    const auto* v = s.controller->query().filters.find("at");
    ASSERT_NE(v, nullptr);
    const auto* r = dynamic_cast<const TableDateTimeRange*>(v->get());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->preset, TableDatePreset::custom);
    EXPECT_EQ(r->from, QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(r->to, QDateTime(QDate(2026, 3, 8), QTime(23, 59), Qt::LocalTime));
    EXPECT_EQ(s.table->lastResult()->matchingCount(), 4);  // 5, 6, 7 and 8 March
    auto* chip = s.find<OrvikTableChip>("table.inline.date");
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->options().text.toStdString(), "5 Mar 2026 → 8 Mar 2026");
}

TEST(OrvikTableSheetsGallery, FiltersAndColumns) {
    const auto filters = [] {
        auto* host = new QWidget;
        const bool sw = orvik_ui::foundation::l10n(host).isSwahili();
        OrvikTableFiltersSetup setup;
        setup.title = sw ? "Vichujio" : "Filters";
        setup.sections = {
            {.key = "status",
             .label = sw ? "Hali" : "Status",
             .hint = sw ? QString("chagua yoyote") : QString("pick any"),
             .options = {{"paid", sw ? "Imelipwa" : "Paid"}, {"void", sw ? "Imebatilishwa" : "Void"}}},
            {.kind = OrvikFilterKind::number,
             .key = "total",
             .label = sw ? "Jumla" : "Total",
             .fromHint = sw ? QString("Bila kiwango cha chini") : QString("No minimum"),
             .toHint = sw ? QString("Bila kiwango cha juu") : QString("No maximum")},
            {.kind = OrvikFilterKind::timeOfDay, .key = "hour", .label = sw ? "Saa ya mauzo" : "Sale time"}};
        setup.views = {{"open", sw ? "Wazi" : "Open"}};
        setup.allText = sw ? "Zote" : "All";
        setup.viewText = orvik_ui::foundation::orvikText(host, "View", "Mwonekano");
        setup.resetText = orvik_ui::foundation::orvikText(host, "Reset", "Weka upya");
        setup.applyText = [sw](int n) {
            return sw ? QString("Onyesha mauzo %1").arg(n) : QString("Show %1 sales").arg(n);
        };
        setup.count = [](const TableQuery& q) { return q.filters.empty() ? 20 : 5; };
        TableQuery start = TableQuery()
                               .withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"void"}))
                               .withFilter("hour", std::make_shared<TableTimeOfDayRange>(18 * 60, std::nullopt));
        auto* panel = new OrvikTableFiltersPanel(setup, start, {}, host);
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(panel);
        host->setMinimumHeight(500);
        return host;
    };
    expectDistinctShots(shootFamily("table-filters-sheet", filters, 448));
    expectDistinctShots(shootFamily("table-filters-sheet", filters, 448, "sw"));
    const auto columns = [] {
        auto* host = new QWidget;
        const bool sw = orvik_ui::foundation::l10n(host).isSwahili();
        OrvikTableColumnsChooserState state;
        state.title = sw ? "Safu" : "Columns";
        state.shownCaption = sw ? "Zinazoonekana · buruta kupanga" : "Shown · drag to reorder";
        state.hiddenCaption = sw ? "Zilizofichwa" : "Hidden";
        state.resetText = orvik_ui::foundation::l10n(host).kitReset();
        state.shown = {{"name", sw ? "Jina" : "Name", true}, {"balance", sw ? "Salio" : "Balance", false}};
        state.hidden = {{"email", sw ? "Barua pepe" : "Email", false}};
        auto* layout = new QVBoxLayout(host);
        layout->setContentsMargins(12, 12, 12, 12);
        auto* chooser = new OrvikTableColumnsChooser(state, host);
        chooser->setFixedWidth(276);
        layout->addWidget(chooser);
        layout->addStretch(1);
        return host;
    };
    expectDistinctShots(shootFamily("table-columns-chooser", columns, 300));
    expectDistinctShots(shootFamily("table-columns-chooser", columns, 300, "sw"));
}

}  // namespace
