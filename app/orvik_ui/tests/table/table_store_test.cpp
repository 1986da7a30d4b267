// The table over a store-backed list: what it asks for, when, and what it does with answers
// that come late, fail or come after the store changed.

#include "orvik_ui/kit/kit_text_field.hpp"
#include "table/fake_store_source.hpp"
#include "orvik_ui/table/orvik_table.hpp"
#include "orvik_ui/table/table_controls.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

using namespace orvik_ui::table;
using orvik_ui::table::testing::FakeStoreSource;

namespace {

struct StoreOrder {
    int id = 0;
    QString customer;
    QString status;  // "paid" / "draft"
    qint64 total = 0;
    bool operator==(const StoreOrder& o) const {
        return id == o.id && customer == o.customer && status == o.status && total == o.total;
    }
};

std::vector<StoreOrder> storeOrders(int n) {
    std::vector<StoreOrder> out;
    for (int i = 0; i < n; ++i)
        out.push_back({i + 1, QString("Customer %1").arg(i + 1), i % 4 == 0 ? "draft" : "paid", 100 + i});
    return out;
}

// The store applies the search (on the customer) and the status filter.
bool storeOrderPasses(const StoreOrder& o, const TableQuery& q) {
    const QString needle = q.search.trimmed().toLower();
    if (!needle.isEmpty() && !o.customer.toLower().contains(needle)) return false;
    if (const auto* v = q.filters.find("status")) {
        const auto* choice = dynamic_cast<const TableChoiceValue*>(v->get());
        if (choice && !choice->isEmpty() && !choice->contains(o.status)) return false;
    }
    return true;
}

struct StoreScreen {
    QWidget window;
    FakeStoreSource<StoreOrder> source;
    OrvikTableController<StoreOrder>* controller;
    OrvikTable<StoreOrder>* table;

    explicit StoreScreen(int rows, int width = 1100, std::function<void(OrvikTableConfig<StoreOrder>&)> adjust = {}) {
        source.rows = storeOrders(rows);
        source.idOf = [](const StoreOrder& o) { return QString::number(o.id); };
        source.passes = storeOrderPasses;
        window.setAttribute(Qt::WA_DontShowOnScreen);
        controller = new OrvikTableController<StoreOrder>(TableQuery{}, &window);
        OrvikTableConfig<StoreOrder> c;
        c.source = &source;
        std::vector<OrvikColumn<StoreOrder>> cols;
        cols.push_back({.label = "Customer",
                        .cell = [](const StoreOrder& o) { return o.customer; },
                        .width = 220,
                        .sortable = true,
                        .sortValue = [](const StoreOrder& o) { return TableValue(o.customer); },
                        .id = QString("customer")});
        cols.push_back({.label = "Status", .cell = [](const StoreOrder& o) { return o.status; }, .width = 120});
        cols.push_back({.label = "Total",
                        .cell = [](const StoreOrder& o) { return QString::number(o.total); },
                        .width = 120,
                        .numeric = true,
                        .id = QString("total"),
                        .sumValue = [](const StoreOrder& o) { return TableNumber(o.total); }});
        c.columns = std::make_shared<const std::vector<OrvikColumn<StoreOrder>>>(std::move(cols));
        auto schema = std::make_shared<TableSchema<StoreOrder>>();
        schema->filters = {std::make_shared<TableChoiceFilter<StoreOrder>>(
            "status", [](const StoreOrder& o) { return QStringList{o.status}; })};
        schema->groupings = {{"status", [](const StoreOrder& o) { return o.status; }}};
        c.schema = schema;
        c.controller = controller;
        c.bulkActions = {
            {.label = "Print", .onPressed = [](const std::vector<StoreOrder>&) {}, .key = "list.bulk.print"}};
        if (adjust) adjust(c);
        table = new OrvikTable<StoreOrder>(c, &window);
        window.resize(width, 700);
        table->setGeometry(0, 0, width, 700);
        window.show();
    }
    // Lets the end-of-turn loads start.
    static void turn() { QApplication::processEvents(); }
    void settle() {
        turn();
        source.answerAll();
        turn();
    }
    QString body() const { return table->findChild<QStackedWidget*>()->currentWidget()->objectName(); }
    std::vector<int> shownIds() const {
        std::vector<int> ids;
        if (const auto& r = table->lastResult())
            for (const StoreOrder* o : r->pageRows) ids.push_back(o->id);
        return ids;
    }
    void setQuery(TableQuery q) { controller->setQuery(std::move(q)); }
    const TablePageRequest& lastLoad() const { return source.loads.back(); }
};

TEST(TableStoreLoadTest, PlaceholdersUntilBothThePageAndTheSummaryArrive) {
    StoreScreen s(120);
    EXPECT_EQ(s.body(), "table.skeleton");
    s.turn();
    ASSERT_EQ(s.source.loads.size(), 1u);
    ASSERT_EQ(s.source.summaries.size(), 1u);
    EXPECT_EQ(s.lastLoad().offset, 0);
    EXPECT_EQ(s.lastLoad().size, 25);
    EXPECT_FALSE(s.lastLoad().after || s.lastLoad().before || s.lastLoad().append);
    s.source.answerOldest();  // the page alone is not enough
    EXPECT_EQ(s.body(), "table.skeleton");
    s.source.answerOldest();
    EXPECT_EQ(s.body(), "table.comfortable");
    EXPECT_EQ(s.shownIds().size(), 25u);
    EXPECT_EQ(s.table->lastResult()->matchingCount(), 120);
    EXPECT_EQ(s.table->lastResult()->pageCount(), 5);

    // The next page keeps the old rows on screen until its answer arrives.
    s.setQuery(s.controller->query().copyWith({.page = 1}));
    s.turn();
    EXPECT_EQ(s.shownIds().front(), 1);
    s.source.answerAll();
    EXPECT_EQ(s.shownIds().front(), 26);
    EXPECT_EQ(s.source.summaries.size(), 1u);  // paging needs no new summary
}

TEST(TableStoreLoadTest, SearchIsDebouncedFiltersAreNot) {
    StoreScreen s(120);
    s.settle();
    s.source.forgetRequests();

    // Two letters typed quickly: one page and one summary, 200 ms after the last key.
    s.table->search()->field()->editor()->setFocus();
    QTest::keyClicks(s.table->search()->field()->editor(), "1");
    QTest::qWait(80);
    QTest::keyClicks(s.table->search()->field()->editor(), "2");
    QTest::qWait(120);
    EXPECT_TRUE(s.source.loads.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.source.loads.empty(); }, 1000));
    ASSERT_EQ(s.source.loads.size(), 1u);
    ASSERT_EQ(s.source.summaries.size(), 1u);
    EXPECT_EQ(s.lastLoad().query.search, "12");
    EXPECT_EQ(s.source.summaries.back().search, "12");
    s.source.answerAll();
    EXPECT_EQ(s.table->lastResult()->matchingCount(), 3);  // Customers 12, 112 and 120

    // A letter typed and deleted within the window: one request, for the text as it was.
    s.source.forgetRequests();
    QTest::keyClicks(s.table->search()->field()->editor(), "3");
    QTest::qWait(50);
    QTest::keyClick(s.table->search()->field()->editor(), Qt::Key_Backspace);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.source.loads.empty(); }, 1000));
    QTest::qWait(250);
    ASSERT_EQ(s.source.loads.size(), 1u);
    ASSERT_EQ(s.source.summaries.size(), 1u);
    EXPECT_EQ(s.lastLoad().query.search, "12");
    s.source.answerAll();

    // A filter starts both loads at the end of the same event-loop turn.
    s.source.forgetRequests();
    s.setQuery(s.controller->query().withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"draft"})));
    EXPECT_TRUE(s.source.loads.empty());
    s.turn();
    EXPECT_EQ(s.source.loads.size(), 1u);
    EXPECT_EQ(s.source.summaries.size(), 1u);
}

TEST(TableStoreLoadTest, LateAnswersAreDroppedAndTheirFailuresUnreported) {
    StoreScreen s(120);
    s.settle();
    s.setQuery(s.controller->query().copyWith({.page = 1}));
    s.turn();
    s.setQuery(s.controller->query().copyWith({.page = 2}));
    s.turn();
    ASSERT_EQ(s.source.waiting(), 2);
    s.source.answerNewest();
    EXPECT_EQ(s.shownIds().front(), 51);
    s.source.answerOldest();  // page 1 arrives after page 2: dropped
    EXPECT_EQ(s.shownIds().front(), 51);

    // An older page that fails after a newer one started is not reported.
    s.setQuery(s.controller->query().copyWith({.page = 3}));
    s.turn();
    s.setQuery(s.controller->query().copyWith({.page = 4}));
    s.turn();
    s.source.answerNewest();
    s.source.pageFailure = QString("The store is busy.");
    s.source.answerOldest();
    EXPECT_EQ(s.body(), "table.comfortable");
    EXPECT_EQ(s.shownIds().front(), 101);

    // A stale answer (none) changes nothing and is not a failure.
    s.source.pageFailure.reset();
    s.source.pagesStale = true;
    s.setQuery(s.controller->query().copyWith({.page = 0}));
    s.settle();
    EXPECT_EQ(s.body(), "table.comfortable");
    EXPECT_EQ(s.shownIds().front(), 101);
}

TEST(TableStoreLoadTest, CursorsOnlyForOneStepWithTheSamePageSize) {
    StoreScreen s(200);
    s.settle();
    s.setQuery(s.controller->query().copyWith({.page = 3}));  // a jump: no cursor
    s.settle();
    EXPECT_FALSE(s.lastLoad().after || s.lastLoad().before);
    EXPECT_EQ(s.lastLoad().offset, 75);

    struct Step {
        int page, pageSize;
        std::optional<QString> after, before;
    };
    const std::vector<Step> steps{
        {4, 25, QString("c99"), std::nullopt},   // forward one: page 3's last cursor
        {3, 25, std::nullopt, QString("c100")},  // back one: page 4's first cursor
        {4, 25, QString("c99"), std::nullopt},  {1, 25, std::nullopt, std::nullopt},  // a jump back
        {0, 50, std::nullopt, std::nullopt},                                          // another page size
        {1, 50, QString("c49"), std::nullopt},
    };
    for (const Step& step : steps) {
        s.setQuery(s.controller->query().copyWith({.page = step.page, .pageSize = step.pageSize}));
        s.settle();
        EXPECT_EQ(s.lastLoad().after, step.after) << step.page << "/" << step.pageSize;
        EXPECT_EQ(s.lastLoad().before, step.before) << step.page << "/" << step.pageSize;
        EXPECT_EQ(s.lastLoad().offset, step.page * step.pageSize);
    }

    // A refresh after a store change asks for the same page by offset alone.
    emit s.source.changed();
    s.settle();
    EXPECT_FALSE(s.lastLoad().after || s.lastLoad().before);
    EXPECT_EQ(s.lastLoad().offset, 50);
}

TEST(TableStoreLoadTest, AChangeRefreshesThePageAndSummaryOnceAndClampsAnEmptiedPage) {
    StoreScreen s(120);
    s.settle();
    s.setQuery(s.controller->query().copyWith({.page = 4}));  // rows 101 to 120
    s.settle();
    s.source.forgetRequests();

    // Rebuilds between the notice and the answers schedule nothing more.
    s.source.rows.resize(90);
    emit s.source.changed();
    s.table->refresh();
    s.table->refresh();
    s.turn();
    EXPECT_EQ(s.source.loads.size(), 1u);
    EXPECT_EQ(s.source.summaries.size(), 1u);
    EXPECT_EQ(s.lastLoad().offset, 100);
    s.source.answerAll();  // page 4 is empty now; the summary says 90 rows
    s.turn();
    EXPECT_EQ(s.controller->query().page, 3);
    s.source.answerAll();
    EXPECT_EQ(s.shownIds().front(), 76);
    EXPECT_EQ(s.shownIds().size(), 15u);

    // On page 0 nothing moves, whatever the store says.
    s.setQuery(s.controller->query().copyWith({.page = 0}));
    s.settle();
    s.source.rows.clear();
    emit s.source.changed();
    s.settle();
    EXPECT_EQ(s.controller->query().page, 0);
    EXPECT_EQ(s.body(), "table.empty");
}

TEST(TableStoreLoadTest, AFailureHoldsUntilRetryWhichReloadsBoth) {
    StoreScreen s(60);
    s.settle();
    s.source.summaryFailure = QString("The workspace is closed.");
    emit s.source.changed();
    s.settle();
    EXPECT_EQ(s.body(), "table.loadFailed");
    auto* retry = s.table->findChild<QWidget*>("table.loadFailed.retry");
    ASSERT_NE(retry, nullptr);

    // No load is scheduled while the failure is held, not even after a change.
    s.source.forgetRequests();
    s.source.summaryFailure.reset();
    emit s.source.changed();
    s.settle();
    EXPECT_TRUE(s.source.loads.empty());
    EXPECT_TRUE(s.source.summaries.empty());

    QTest::mouseClick(retry, Qt::LeftButton);
    s.turn();
    EXPECT_EQ(s.source.loads.size(), 1u);
    EXPECT_EQ(s.source.summaries.size(), 1u);
    s.source.answerAll();
    EXPECT_EQ(s.body(), "table.comfortable");
}

TEST(TableStoreLoadTest, CrossingTheBreakpointLoadsTheOtherLayoutsPageButNoSummary) {
    StoreScreen s(120);
    s.settle();
    s.source.forgetRequests();
    s.window.resize(400, 700);
    s.table->setGeometry(0, 0, 400, 700);
    s.turn();
    ASSERT_EQ(s.source.loads.size(), 1u);
    EXPECT_TRUE(s.source.summaries.empty());
    EXPECT_EQ(s.lastLoad().offset, 0);
    EXPECT_EQ(s.lastLoad().size, 50);
    EXPECT_EQ(s.table->lastResult()->pageRows.size(), 25u);  // the old rows until the answer
    s.source.answerAll();
    EXPECT_EQ(s.table->lastResult()->pageRows.size(), 50u);
}

TEST(TableStoreLoadTest, TickedRowsTakeTheirFreshCopies) {
    StoreScreen s(60);
    s.settle();
    const auto rows = s.source.rows;
    s.controller->setSelection(TableSelection<StoreOrder>({rows[4], rows[1]}));
    QSignalSpy spy(s.controller, &OrvikTableControllerBase::changed);

    // An unchanged page replaces nothing and says nothing.
    emit s.source.changed();
    s.turn();
    s.source.answerNewest();  // the summary
    s.source.answerNewest();  // the page
    EXPECT_EQ(spy.count(), 0);
    s.source.answerAll();  // the ticked rows by id: equal, nothing to swap

    // Order 5 edited elsewhere: the next page load swaps it in, keeping the ticking order.
    s.source.rows[4].total = 999;
    emit s.source.changed();
    s.turn();
    s.source.answerNewest();
    s.source.answerNewest();
    ASSERT_EQ(s.controller->selection().length(), 2);
    EXPECT_EQ(s.controller->selection().rows()[0].total, 999);
    EXPECT_EQ(s.controller->selection().rows()[1].id, 2);
    EXPECT_EQ(s.table->ticked().front().id, 5);  // store lists: the order of ticking
}

TEST(TableStoreLoadTest, GroupedPagesShowHeadersWithTheStoresCountsAndSums) {
    StoreScreen s(8);
    // The store's grouped page: the collapsed group keeps one stub row for its header.
    s.source.pageFor = [&s](const TablePageRequest&) {
        TablePage<StoreOrder> page;
        page.rows = {s.source.rows[1], s.source.rows[2], s.source.rows[0]};
        page.keys = {QString("paid"), QString("paid"), QString("draft")};
        page.stubs = {false, false, true};
        page.groups = {{"paid", {.count = 6, .subtotals = {{"total", TableNumber(qint64(612))}}}},
                       {"draft", {.count = 2, .subtotals = {}}}};
        return page;
    };
    s.source.summaryFor = [](const TableQuery&) { return TableSummary{.total = 8, .slotCount = 7, .all = 8}; };
    s.setQuery(TableQuery{}.copyWith({.groupBy = QString("status"), .collapsed = std::set<QString>{"draft"}}));
    s.settle();
    const auto& r = *s.table->lastResult();
    ASSERT_EQ(r.entries.size(), 4u);  // paid, two rows, draft (collapsed, no row)
    EXPECT_TRUE(r.entries[0].isGroup());
    EXPECT_EQ(r.entries[0].group->key, "paid");
    EXPECT_EQ(r.entries[0].group->count(), 6);  // the store's count, not the page's 2 rows
    ASSERT_EQ(r.entries[0].group->sums.size(), 1u);
    EXPECT_EQ(tableNumberValue(r.entries[0].group->sums[0].second), 612);
    EXPECT_FALSE(r.entries[0].collapsed);
    EXPECT_EQ(r.entries[1].row->id, 2);
    EXPECT_EQ(r.entries[2].row->id, 3);
    EXPECT_TRUE(r.entries[3].isGroup());
    EXPECT_TRUE(r.entries[3].collapsed);
    EXPECT_EQ(r.entries[3].group->count(), 2);
    EXPECT_EQ(r.pageRows.size(), 2u);  // the stub is no row
    EXPECT_EQ(r.slotCount(), 7);

    // A page whose keys do not match its rows is shown ungrouped.
    s.source.pageFor = [&s](const TablePageRequest&) {
        TablePage<StoreOrder> page;
        page.rows = {s.source.rows[1], s.source.rows[2]};
        page.keys = {QString("paid")};
        return page;
    };
    emit s.source.changed();
    s.settle();
    EXPECT_EQ(s.table->lastResult()->entries.size(), 2u);
    EXPECT_FALSE(s.table->lastResult()->entries[0].isGroup());
}

void scrollToEnd(QListView* list) {
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
}

TEST(TableStoreLoadTest, PhoneRefreshSizeFollowsTheRowsSeen) {
    struct Case {
        int held;
        std::optional<TablePhoneScroll> scroll;
        int size;
    };
    // 400 rows over 20,000 pixels: 50 pixels a row.
    const std::vector<Case> cases{
        {0, std::nullopt, 50},                              // a first load
        {400, std::nullopt, 400},                           // no scroll position: every held row
        {400, TablePhoneScroll{19400, 600, 19400}, 400},    // at the end: 400, not 450
        {400, TablePhoneScroll{10900, 600, 19400}, 250},    // 230 rows seen
        {30, TablePhoneScroll{0, 600, 900}, 50},            // never under 50
        {1400, TablePhoneScroll{69400, 600, 69400}, 1000},  // never over 1,000
        {400, TablePhoneScroll{0, 0, 0}, 400},              // no content length yet
    };
    for (const Case& c : cases) EXPECT_EQ(tablePhoneRefreshSize(c.held, c.scroll), c.size) << c.held;
}

TEST(TableStoreLoadTest, SameShapeIgnoresPagingBlanksAndEmptyFilters) {
    const TableQuery base =
        TableQuery{}.withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"a", "b"}));
    struct Case {
        const char* name;
        TableQuery other;
        bool same;
    };
    const std::vector<Case> cases{
        {"page and size", base.copyWith({.page = 3, .pageSize = 50}), true},
        {"blank ends of the search", base.copyWith({.search = QString("  ")}), true},
        {"choice order", TableQuery{}.withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"b", "a"})),
         true},
        {"an empty filter",
         base.copyWith({.filters =
                            [&] {
                                TableFilterMap m = base.filters;
                                m.set("kind", std::make_shared<TableChoiceValue>());
                                return m;
                            }()}),
         true},
        {"search", base.copyWith({.search = QString("x")}), false},
        {"filter value", TableQuery{}.withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"a"})),
         false},
        {"sort", base.cycleSort("total"), false},
        {"group", base.copyWith({.groupBy = QString("status")}), false},
        {"collapsed", base.toggleGroup("paid"), false},
        {"view", base.copyWith({.view = QString("mine")}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tableSameShape(base, c.other), c.same) << c.name;
        EXPECT_EQ(tableSameShape(c.other, base), c.same) << c.name;
    }
}

TEST(TableStoreLoadTest, PhoneListsGrowFiftyRowsAtATimeNearTheEnd) {
    StoreScreen s(120, 380);
    s.settle();
    auto* list = s.table->phoneList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(s.source.loads.front().size, 50);
    EXPECT_EQ(list->model()->rowCount(), 50);
    auto* more = s.table->findChild<QWidget*>("table.phoneMore");
    EXPECT_TRUE(more->isVisible());

    // Scrolling to within 600 pixels of the end asks for the next 50 after the last cursor.
    s.source.forgetRequests();
    scrollToEnd(list);
    ASSERT_EQ(s.source.loads.size(), 1u);
    EXPECT_TRUE(s.source.loads[0].append);
    EXPECT_EQ(s.source.loads[0].offset, 50);
    EXPECT_EQ(s.source.loads[0].size, 50);
    EXPECT_EQ(s.source.loads[0].after, QString("c49"));
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() - 1);
    EXPECT_EQ(s.source.loads.size(), 1u);  // one step at a time
    s.source.answerAll();
    EXPECT_EQ(list->model()->rowCount(), 100);

    // A failed step shows Retry, which asks for the same rows again.
    s.source.pageFailure = QString("The store is busy.");
    scrollToEnd(list);
    s.source.answerAll();
    EXPECT_EQ(list->model()->rowCount(), 100);
    EXPECT_FALSE(more->isVisible());
    EXPECT_TRUE(s.table->findChild<QWidget*>("table.phoneMore.failed")->isVisible());
    s.source.pageFailure.reset();
    s.source.forgetRequests();
    QTest::mouseClick(s.table->findChild<QWidget*>("table.phoneMore.retry"), Qt::LeftButton);
    ASSERT_EQ(s.source.loads.size(), 1u);
    EXPECT_EQ(s.source.loads[0].offset, 100);
    s.source.answerAll();
    s.turn();
    EXPECT_EQ(list->model()->rowCount(), 120);  // every row held: no spinner, no more asks
    EXPECT_FALSE(more->isVisible());
    s.source.forgetRequests();
    scrollToEnd(list);
    s.turn();
    EXPECT_TRUE(s.source.loads.empty());

    // A change refreshes what was seen (all 120, scrolled to the end) from offset 0.
    emit s.source.changed();
    s.turn();
    ASSERT_EQ(s.source.loads.size(), 1u);
    EXPECT_EQ(s.source.loads[0].offset, 0);
    EXPECT_EQ(s.source.loads[0].size, 120);
}

TEST(TableStoreLoadTest, AGrowStepOvertakenByARefreshIsNotMerged) {
    StoreScreen s(120, 380);
    s.settle();
    auto* list = s.table->phoneList();
    scrollToEnd(list);  // step: rows 51-100
    emit s.source.changed();
    s.turn();  // the refresh (50 rows from 0) and the summary start while the step waits
    ASSERT_EQ(s.source.waiting(), 3);
    s.source.rows[0].customer = "Renamed";
    s.source.answerNewest();  // summary
    s.source.answerNewest();  // refresh: replaces the held page
    s.source.forgetRequests();
    s.source.answerAll();  // the step answers late: not merged, asked again after the frame
    EXPECT_EQ(list->model()->rowCount(), 50);
    EXPECT_EQ(s.table->lastResult()->pageRows.front()->customer, "Renamed");
    s.turn();
    ASSERT_EQ(s.source.loads.size(), 1u);
    EXPECT_EQ(s.source.loads[0].offset, 50);
    EXPECT_TRUE(s.source.loads[0].append);
}

}  // namespace
