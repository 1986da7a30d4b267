// The filters panel driven by keys and clicks: sections and their keys, the date window, number
// and time-of-day bounds, the facet and quick chips, and the reset that applies at once.
#include "form/orvik_text_field.hpp"
#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/table/orvik_table.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <cmath>
#include <map>
#include <string>

using namespace orvik_ui::table;
using orvik_ui::form_overlay::OrvikModalRoute;

namespace {

struct PanelStage {
    QWidget window;
    OrvikTableFiltersPanel* panel = nullptr;
    std::vector<TableQuery> applied;  // what the reset made the table's query
    std::optional<std::optional<TableQuery>> closed;

    PanelStage(OrvikTableFiltersSetup setup, TableQuery start = {}) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        setup.applyQuery = [this](const TableQuery& q) { applied.push_back(q); };
        panel = new OrvikTableFiltersPanel(
            std::move(setup), std::move(start), [this](std::optional<TableQuery> q) { closed = std::move(q); },
            &window);
        window.resize(448, 900);
        panel->setGeometry(0, 0, 448, 900);
        window.show();
        QApplication::processEvents();
    }
    template <class W = QWidget>
    W* find(const QString& key) const {
        return window.findChild<W*>(key);
    }
    OrvikTableChip* chip(const QString& key) const { return find<OrvikTableChip>(key); }
    void tap(const QString& key) const {
        auto* w = find(key);
        ASSERT_NE(w, nullptr) << key.toStdString();
        QTest::mouseClick(w, Qt::LeftButton);
        QApplication::processEvents();
    }
    template <class V>
    const V* value(const QString& key) const {
        const auto* v = panel->draft().filters.find(key);
        return v ? dynamic_cast<const V*>(v->get()) : nullptr;
    }
};

OrvikModalRoute* topRoute(const QWidget& window) {
    OrvikModalRoute* top = nullptr;
    for (auto* r : window.findChildren<OrvikModalRoute*>())
        if (!r->closing()) top = r;
    return top;
}

OrvikTableFiltersSetup fullSetup() {
    OrvikTableFiltersSetup s;
    s.title = "Filters";
    s.allText = "All";
    s.viewText = "View";
    s.dateTitle = "Date";
    s.groupTitle = "Group";
    s.noneText = "None";
    s.resetText = "Reset";
    s.views = {{"open", "Open"}};
    s.windowKey = "at";
    s.datePresets = {TableDatePreset::allTime, TableDatePreset::today, TableDatePreset::last7Days};
    s.presetLabel = [](TableDatePreset p) { return nameOf(p); };
    s.quick = OrvikFilterSection{.key = "state", .label = "State", .options = {{"new", "New"}, {"old", "Old"}}};
    s.sections = {{.key = "state", .label = "State", .options = {{"new", "New"}, {"old", "Old"}}},
                  {.key = "at", .label = "Placed", .options = {{"x", "X"}}},  // the date section stands for it
                  {.key = "status", .label = "Status", .options = {{"paid", "Paid"}}},
                  {.kind = OrvikFilterKind::text, .key = "who", .label = "Customer"},
                  {.kind = OrvikFilterKind::number, .key = "total", .label = "Total"},
                  {.kind = OrvikFilterKind::timeOfDay, .key = "hour", .label = "Hour"}};
    s.groupOptions = {{"status", "Status"}};
    s.applyText = [](int n) { return QString("Show %1").arg(n); };
    s.count = [](const TableQuery&) { return 7; };
    return s;
}

TEST(OrvikTableFiltersPanelTest, SectionsCarryTheirKeysAndShowOnlyWhenTheyApply) {
    PanelStage full(fullSetup());
    for (const char* key :
         {"table.filtersPanel",       "table.filters.close",  "table.filters.reset",    "table.filters.apply",
          "table.view.all",           "table.view.open",      "table.date.allTime",     "table.date.today",
          "table.date.last7Days",     "table.date.custom",    "table.quick.state.all",  "table.quick.state.new",
          "table.filter.status.paid", "table.filter.who",     "table.filter.total.min", "table.filter.total.max",
          "table.filter.hour.from",   "table.filter.hour.to", "table.group.none",       "table.group.status"})
        EXPECT_NE(full.find(key), nullptr) << key;
    // The quick section's key and the date key are not repeated as plain sections; no cancel.
    for (const char* key : {"table.filter.state.new", "table.filter.at.x", "table.filters.cancel"})
        EXPECT_EQ(full.find(key), nullptr) << key;
    EXPECT_EQ(full.find<QAbstractButton>("table.filters.apply")->text(), "Show 7");

    // Without saved views, a date key or groupings only the other sections show.
    OrvikTableFiltersSetup bare = fullSetup();
    bare.views.clear();
    bare.windowKey.reset();
    bare.groupOptions.clear();
    PanelStage plain(bare);
    for (const char* key : {"table.view.all", "table.date.allTime", "table.date.custom", "table.group.none"})
        EXPECT_EQ(plain.find(key), nullptr) << key;
    EXPECT_NE(plain.find("table.quick.state.new"), nullptr);
    EXPECT_NE(plain.find("table.filter.at.x"), nullptr);  // no date section: it is a plain section again
}

// Chips that show counts keep one width as the counts change: their label, the padding, a check
// mark's room for choices, and room for as many digits as the all-rows count has.
TEST(OrvikTableFiltersPanelTest, ChipsKeepAMinimumWidthWhileCountsChange) {
    OrvikTableFiltersSetup setup = fullSetup();
    setup.allCount = 1234;
    setup.viewCount = [](const QString&) { return 5; };
    setup.optionCounts = [](const TableQuery& draft, const QString&) {
        // Choosing "old" changes the counts from one digit to three.
        return draft.filters.find("state") ? std::map<QString, int>{{"new", 120}, {"old", 7}}
                                           : std::map<QString, int>{{"new", 3}, {"old", 9}};
    };
    PanelStage stage(setup);
    const QFontMetricsF fm(orvik_ui::foundation::orvikType(stage.panel).px(13).withWeight(600).font());
    const auto label = [&](const char* text) { return fm.horizontalAdvance(QString::fromUtf8(text)); };
    const double fourZeros = fm.horizontalAdvance(QStringLiteral("0000")) + 5;
    struct Case {
        const char* key;
        double width;
    };
    const Case cases[] = {
        {"table.view.all", label("All") + 26 + fourZeros},
        {"table.view.open", label("Open") + 26 + fourZeros},
        {"table.date.today", label("today") + 26},
        {"table.quick.state.all", label("All") + 26},
        {"table.quick.state.new", label("New") + 26 + fourZeros},
        {"table.filter.status.paid", label("Paid") + 26 + 22},
        {"table.group.none", label("None") + 26},
        {"table.group.status", label("Status") + 26},
    };
    std::map<std::string, int> before;
    for (const Case& c : cases) {
        OrvikTableChip* chip = stage.chip(c.key);
        ASSERT_NE(chip, nullptr) << c.key;
        EXPECT_EQ(chip->minimumWidth(), static_cast<int>(std::ceil(c.width))) << c.key;
        EXPECT_GE(chip->sizeHint().width(), chip->minimumWidth()) << c.key;
        before[c.key] = chip->minimumWidth();
    }
    stage.tap("table.quick.state.old");
    EXPECT_EQ(stage.chip("table.quick.state.new")->options().count, std::optional<int>(120));
    for (const Case& c : cases) EXPECT_EQ(stage.chip(c.key)->minimumWidth(), before[c.key]) << c.key;
    // The time-of-day fields are not chips of a counted row; they keep no minimum.
    EXPECT_EQ(stage.chip("table.filter.hour.from")->minimumWidth(), 0);
}

TEST(OrvikTableFiltersPanelTest, DatePresetsAndTheCustomRange) {
    PanelStage s(fullSetup());
    EXPECT_TRUE(s.chip("table.date.allTime")->options().selected);
    s.tap("table.date.today");
    ASSERT_NE(s.value<TableDateTimeRange>("at"), nullptr);
    EXPECT_EQ(s.value<TableDateTimeRange>("at")->preset, TableDatePreset::today);
    EXPECT_FALSE(s.chip("table.date.allTime")->options().selected);
    EXPECT_EQ(s.panel->pendingNote(), "1 filter · Date not applied yet");
    // All time removes the filter.
    s.tap("table.date.allTime");
    EXPECT_EQ(s.value<TableDateTimeRange>("at"), nullptr);
    EXPECT_TRUE(s.chip("table.date.allTime")->options().selected);
    EXPECT_EQ(s.chip("table.date.custom")->options().text, "custom…");

    // A picked range with both sides empty is no window: today's window goes.
    s.tap("table.date.today");
    s.tap("table.date.custom");
    ASSERT_NE(topRoute(s.window), nullptr);
    s.tap("table.range.apply");
    EXPECT_TRUE(QTest::qWaitFor([&] { return topRoute(s.window) == nullptr; }, 2000));
    EXPECT_EQ(s.value<TableDateTimeRange>("at"), nullptr);
    EXPECT_TRUE(s.chip("table.date.allTime")->options().selected);
}

TEST(OrvikTableFiltersPanelTest, ACustomRangeWithOnlyAStartShowsAnOpenEnd) {
    const QDateTime from(QDate(2026, 3, 5), QTime(9, 30), Qt::LocalTime);
    PanelStage s(fullSetup(), TableQuery{}.withFilter("at", std::make_shared<TableDateTimeRange>(
                                                                TableDatePreset::custom, from, std::nullopt)));
    auto* custom = s.chip("table.date.custom");
    EXPECT_TRUE(custom->options().selected);
    EXPECT_FALSE(s.chip("table.date.allTime")->options().selected);
    EXPECT_TRUE(custom->options().text.startsWith("FROM ")) << custom->options().text.toStdString();
    EXPECT_TRUE(custom->options().text.contains("09:30")) << custom->options().text.toStdString();
    EXPECT_TRUE(custom->options().text.endsWith(QString::fromUtf8("→ TO …"))) << custom->options().text.toStdString();
}

TEST(OrvikTableFiltersPanelTest, NumberFieldsReadDigitsStopsAndMinusOnly) {
    struct Case {
        const char* typed;
        std::optional<double> min;  // none: no bound, so no filter with an empty maximum
    };
    const Case cases[] = {
        {"12", 12},          {"1,250.5", 1250.5},   {"1,5", 15}, {"0.25", 0.25}, {"1..2", std::nullopt},
        {".", std::nullopt}, {"abc", std::nullopt},  // refused at the door: nothing gets into the field
    };
    for (const Case& c : cases) {
        PanelStage s(fullSetup());
        auto* min = s.find<QLineEdit>("table.filter.total.min");
        ASSERT_NE(min, nullptr);
        QTest::keyClicks(min, c.typed);
        const auto* range = s.value<TableNumberRange>("total");
        if (!c.min) {
            EXPECT_EQ(range, nullptr) << c.typed;
            EXPECT_EQ(s.panel->pendingNote(), "") << c.typed;
            continue;
        }
        ASSERT_NE(range, nullptr) << c.typed;
        EXPECT_EQ(range->min, c.min) << c.typed;
        EXPECT_EQ(range->max, std::nullopt) << c.typed;
    }
}

TEST(OrvikTableFiltersPanelTest, TimeOfDayBoundsComeFromTheTimePickerAndClearOneByOne) {
    PanelStage s(fullSetup());
    auto* from = s.chip("table.filter.hour.from");
    auto* to = s.chip("table.filter.hour.to");
    EXPECT_EQ(from->options().text, "Any time");
    EXPECT_FALSE(s.find("table.filter.hour.from.clear")->isVisible());
    const auto pick = [&](OrvikTableChip* field, const QString& expectedStart, const QString& typed) {
        QTest::mouseClick(field, Qt::LeftButton);
        QApplication::processEvents();
        OrvikModalRoute* route = topRoute(s.window);
        ASSERT_NE(route, nullptr);
        auto* time = route->findChild<orvik_ui::form::OrvikTextField*>("time.field");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->text(), expectedStart);
        time->lineEditor()->selectAll();
        QTest::keyClicks(time->lineEditor(), typed);
        QTest::keyClick(time->lineEditor(), Qt::Key_Return);
        EXPECT_TRUE(QTest::qWaitFor([&] { return s.window.findChildren<OrvikModalRoute*>().isEmpty(); }, 2000));
    };
    pick(from, "00:00", "21:30");
    ASSERT_NE(s.value<TableTimeOfDayRange>("hour"), nullptr);
    EXPECT_EQ(s.value<TableTimeOfDayRange>("hour")->start, 21 * 60 + 30);
    EXPECT_EQ(s.value<TableTimeOfDayRange>("hour")->end, std::nullopt);
    EXPECT_EQ(from->options().text, "21:30");
    EXPECT_TRUE(s.find("table.filter.hour.from.clear")->isVisible());
    // To opens at 23:59 while unset; a To before From is kept as it is (across midnight).
    pick(to, "23:59", "06:00");
    EXPECT_EQ(s.value<TableTimeOfDayRange>("hour")->start, 21 * 60 + 30);
    EXPECT_EQ(s.value<TableTimeOfDayRange>("hour")->end, 6 * 60);
    EXPECT_EQ(s.panel->pendingNote(), "1 filter · Hour not applied yet");
    // Clearing From keeps To.
    s.tap("table.filter.hour.from.clear");
    EXPECT_EQ(s.value<TableTimeOfDayRange>("hour")->start, std::nullopt);
    EXPECT_EQ(s.value<TableTimeOfDayRange>("hour")->end, 6 * 60);
    EXPECT_EQ(from->options().text, "Any time");
    s.tap("table.filter.hour.to.clear");
    EXPECT_EQ(s.value<TableTimeOfDayRange>("hour"), nullptr);
    EXPECT_EQ(s.panel->pendingNote(), "");
}

TEST(OrvikTableFiltersPanelTest, TwoTextSectionsInARowShareALine) {
    OrvikFilterSection text{.kind = OrvikFilterKind::text};
    OrvikTableFiltersSetup setup;
    for (const char* key : {"a", "b", "c"}) {
        text.key = key;
        text.label = QString(key).toUpper();
        setup.sections.push_back(text);
    }
    PanelStage s(setup);
    const auto top = [&](const char* key) {
        auto* w = s.find(QString("table.filter.") + key);
        return w->mapTo(&s.window, QPoint(0, 0));
    };
    EXPECT_EQ(top("a").y(), top("b").y());
    EXPECT_LT(top("a").x(), top("b").x());
    EXPECT_GT(top("c").y(), top("a").y());
    EXPECT_EQ(top("c").x(), top("a").x());
    QTest::keyClicks(s.find("table.filter.b"), "bak");
    ASSERT_NE(s.value<TableTextValue>("b"), nullptr);
    EXPECT_EQ(s.value<TableTextValue>("b")->text, "bak");
}

TEST(OrvikTableFiltersPanelTest, ResetAppliesTheDefaultsAtOnceAndStaysOpen) {
    OrvikTableFiltersSetup setup = fullSetup();
    const TableQuery defaults = TableQuery{}
                                    .withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"paid"}))
                                    .withFilter("who", std::make_shared<TableTextValue>("asha"));
    setup.reset = [defaults](const TableQuery& q) {
        TableQuery out = q;
        out.filters = defaults.filters;
        out.view.reset();
        out.page = 0;
        return out;
    };
    PanelStage s(setup);
    QTest::keyClicks(s.find("table.filter.total.min"), "40");
    s.tap("table.view.open");
    EXPECT_FALSE(s.panel->pendingNote().isEmpty());
    s.tap("table.filters.reset");
    ASSERT_EQ(s.applied.size(), 1u);  // applied at once
    EXPECT_EQ(s.applied[0], s.panel->draft());
    EXPECT_FALSE(s.closed.has_value());  // the panel stays open
    EXPECT_EQ(s.panel->pendingNote(), "");
    EXPECT_FALSE(s.find("table.filters.pending")->isVisible());
    EXPECT_EQ(s.find<QLineEdit>("table.filter.total.min")->text(), "");
    EXPECT_EQ(s.find<QLineEdit>("table.filter.who")->text(), "asha");  // the default text shows
    EXPECT_TRUE(s.chip("table.filter.status.paid")->options().selected);
    EXPECT_TRUE(s.chip("table.view.all")->options().selected);
    // The close button hands back nothing, whatever the draft holds.
    s.tap("table.filters.close");
    ASSERT_TRUE(s.closed.has_value());
    EXPECT_FALSE(s.closed->has_value());
}

// --- through the table: the facet and quick sections over rows in memory ------------------------

struct Order {
    int id;
    QString status;
    double total;
    bool operator==(const Order&) const = default;
};

struct OrdersScreen {
    QWidget window;
    OrvikTableController<Order>* controller;
    OrvikTable<Order>* table;
    explicit OrdersScreen(bool quick) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        controller = new OrvikTableController<Order>(TableQuery{}, &window);
        std::vector<Order> rows;
        for (int i = 0; i < 12; ++i) rows.push_back({i, i % 3 == 0 ? "void" : "paid", 10.0 * i});
        OrvikTableConfig<Order> c;
        c.rows = tableRows(rows);
        c.columns = std::make_shared<const std::vector<OrvikColumn<Order>>>(std::vector<OrvikColumn<Order>>{
            {.label = "Order", .cell = [](const Order& o) { return QString::number(o.id); }, .flex = true}});
        auto schema = std::make_shared<TableSchema<Order>>();
        schema->filters = {
            std::make_shared<TableChoiceFilter<Order>>("status", [](const Order& o) { return QStringList{o.status}; }),
            std::make_shared<TableNumberFilter<Order>>("total",
                                                       [](const Order& o) { return std::optional<double>(o.total); })};
        c.schema = schema;
        c.controller = controller;
        c.labels.show = [](int n) { return QString("Show %1 orders").arg(n); };
        const OrvikFilterSection status{
            .key = "status", .label = "Status", .options = {{"paid", "Paid"}, {"void", "Void"}}};
        c.filterSections = {status, {.kind = OrvikFilterKind::number, .key = "total", .label = "Total"}};
        if (quick) {
            c.quickFilter = status;
        } else {
            c.facetRow = OrvikTableFacetRow<Order>{.section = status,
                                                   .label = "Kind",
                                                   .figure =
                                                       [](const std::vector<const Order*>& rows) {
                                                           double sum = 0;
                                                           for (const Order* o : rows) sum += o->total;
                                                           return QString("%1 · %2").arg(rows.size()).arg(sum);
                                                       },
                                                   .colors = {{"paid", QColor("#2E7D32")}, {"void", QColor("#C62828")}},
                                                   .icons = {{"paid", orvik_ui::icons::check}}};
        }
        table = new OrvikTable<Order>(c, &window);
        window.resize(1200, 800);
        table->setGeometry(0, 0, 1200, 800);
        window.show();
        QApplication::processEvents();
        table->openFiltersNow();
        QApplication::processEvents();
    }
    OrvikTableChip* chip(const QString& key) const { return window.findChild<OrvikTableChip*>(key); }
};

// An option shows its icon and its colour square; the first chip shows neither.
TEST(OrvikTableFiltersPanelTest, FacetChipsShowTheOptionIconAndColour) {
    OrdersScreen s(false);
    struct Case {
        const char* key;
        std::optional<char32_t> icon;
        std::optional<QColor> swatch;
    };
    const Case cases[] = {
        {"table.facet.status.all", std::nullopt, std::nullopt},
        {"table.facet.status.paid", orvik_ui::icons::check, QColor("#2E7D32")},
        {"table.facet.status.void", std::nullopt, QColor("#C62828")},
    };
    for (const Case& c : cases) {
        OrvikTableChip* chip = s.chip(c.key);
        ASSERT_NE(chip, nullptr) << c.key;
        EXPECT_EQ(chip->options().icon, c.icon) << c.key;
        EXPECT_EQ(chip->options().swatch, c.swatch) << c.key;
    }
    // Both marks take room ahead of the label, and survive a selection and its recount.
    const int paidWidth = s.chip("table.facet.status.paid")->sizeHint().width();
    QTest::mouseClick(s.chip("table.facet.status.paid"), Qt::LeftButton);
    EXPECT_TRUE(s.chip("table.facet.status.paid")->options().selected);
    EXPECT_EQ(s.chip("table.facet.status.paid")->options().icon, std::optional<char32_t>(orvik_ui::icons::check));
    EXPECT_EQ(s.chip("table.facet.status.paid")->options().swatch, std::optional<QColor>(QColor("#2E7D32")));
    OrvikTableChip bare("bare", s.chip("table.facet.status.paid")->options());
    auto o = bare.options();
    o.icon.reset();
    o.swatch.reset();
    bare.setOptions(o);
    EXPECT_EQ(paidWidth - bare.sizeHint().width(), 22 + 16);
}

TEST(OrvikTableFiltersPanelTest, FacetChipsSummariseTheRowsTheyWouldAdd) {
    OrdersScreen s(false);
    ASSERT_NE(s.chip("table.facet.status.all"), nullptr);
    EXPECT_EQ(s.chip("table.filter.status.paid"), nullptr);  // the facet stands for the section
    // 12 orders 0..110: void are 0, 30, 60, 90.
    EXPECT_EQ(s.chip("table.facet.status.all")->options().text, "All  12 · 660");
    EXPECT_EQ(s.chip("table.facet.status.void")->options().text, "Void  4 · 180");
    EXPECT_EQ(s.chip("table.facet.status.paid")->options().text, "Paid  8 · 480");
    EXPECT_TRUE(s.chip("table.facet.status.all")->options().selected);
    // Another filter narrows the base; the facet's own choice does not.
    QTest::keyClicks(s.window.findChild<QLineEdit*>("table.filter.total.min"), "60");
    QTest::mouseClick(s.chip("table.facet.status.void"), Qt::LeftButton);
    EXPECT_EQ(s.chip("table.facet.status.void")->options().text, "Void  2 · 150");
    EXPECT_EQ(s.chip("table.facet.status.paid")->options().text, "Paid  4 · 360");
    EXPECT_TRUE(s.chip("table.facet.status.void")->options().selected);
    EXPECT_FALSE(s.chip("table.facet.status.all")->options().selected);
    EXPECT_EQ(s.window.findChild<QAbstractButton*>("table.filters.apply")->text(), "Show 2 orders");
    QTest::mouseClick(s.window.findChild<QAbstractButton*>("table.filters.apply"), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return topRoute(s.window) == nullptr; }, 2000));
    EXPECT_EQ(s.table->lastResult()->matchingCount(), 2);
}

TEST(OrvikTableFiltersPanelTest, QuickChipsAlwaysCountAndChooseSeveral) {
    OrdersScreen s(true);
    ASSERT_NE(s.chip("table.quick.status.all"), nullptr);
    EXPECT_EQ(s.chip("table.filter.status.paid"), nullptr);
    EXPECT_EQ(s.chip("table.quick.status.paid")->options().count, 8);
    EXPECT_EQ(s.chip("table.quick.status.void")->options().count, 4);
    QTest::mouseClick(s.chip("table.quick.status.paid"), Qt::LeftButton);
    QTest::mouseClick(s.chip("table.quick.status.void"), Qt::LeftButton);
    EXPECT_TRUE(s.chip("table.quick.status.paid")->options().selected);
    EXPECT_TRUE(s.chip("table.quick.status.void")->options().selected);
    EXPECT_FALSE(s.chip("table.quick.status.all")->options().selected);
    QTest::mouseClick(s.chip("table.quick.status.all"), Qt::LeftButton);
    EXPECT_TRUE(s.chip("table.quick.status.all")->options().selected);
    EXPECT_FALSE(s.chip("table.quick.status.paid")->options().selected);
}

TEST(OrvikTableFiltersPanelTest, ResetThroughTheTableChangesItsQueryWhileOpen) {
    OrdersScreen s(true);
    s.controller->setQuery(
        s.controller->query().withFilter("total", std::make_shared<TableNumberRange>(50, std::nullopt)));
    QApplication::processEvents();
    // The panel opened before the change still drafts from its own start; reset applies the defaults.
    QTest::mouseClick(s.window.findChild<QAbstractButton*>("table.filters.reset"), Qt::LeftButton);
    EXPECT_TRUE(s.controller->query().filters.empty());
    EXPECT_NE(topRoute(s.window), nullptr);  // still open
    EXPECT_EQ(s.table->lastResult()->matchingCount(), 12);
}

}  // namespace
