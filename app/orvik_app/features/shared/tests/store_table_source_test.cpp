#include "features/shared/store_table_source.hpp"

#include "sales_order_fixture.hpp"

#include "orvik_bridge/api/lists/lists.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_store/store/store.hpp"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

namespace {

using namespace orvik_app::shared;
using namespace shared_test;
using orvik_native::bridge::waitForTask;
using orvik_native::entities::SalesOrderEntity;
using orvik_native::workspace::NativeWorkspace;
using orvik_ui::table::TableChoiceValue;
using orvik_ui::table::TablePageRequest;
using orvik_ui::table::TableQuery;
using orvik_ui::table::TableSort;
using orvik_ui::table::TableSortDirection;
namespace lists = orvik_bridge::api::lists;

using OrderSource = orvik_app::shared::StoreTableSource<SalesOrderEntity>;

QString orderId(const SalesOrderEntity& o) { return QString::fromStdString(o.id()); }

TableQuery newestFirst(int pageSize = 25) {
    TableQuery q;
    q.sort = TableSort{"at", TableSortDirection::descending};
    q.pageSize = pageSize;
    return q;
}

std::vector<std::string> idsOf(const std::vector<SalesOrderEntity>& rows) {
    std::vector<std::string> ids;
    for (const auto& r : rows) ids.push_back(r.id());
    return ids;
}

class StoreTableSourceTest : public ::testing::Test {
  protected:
    void make(int orders) {
        workspace = salesOrderWorkspace(orders);
        source = std::make_unique<OrderSource>(
            workspace, "sales_orders", orvik_native::entities::salesOrderEntityCodec(), orderId,
            QJsonObject{{"me", ""}, {"backorders", ""}}, std::vector<std::string>{"sales_orders", "customer_payments"});
    }
    void TearDown() override {
        source.reset();
        if (workspace && !workspace->closed()) waitForTask(workspace->close());
    }
    std::optional<OrderSource::TablePage> page(TablePageRequest r) { return waitForTask(source->load(r)); }
    std::shared_ptr<NativeWorkspace> workspace;
    std::unique_ptr<OrderSource> source;
};

TEST_F(StoreTableSourceTest, PagesAndSummariesDrawTokensFromOneCounterUnderTwoInstances) {
    make(60);
    EXPECT_TRUE(source->instance().startsWith("list-"));
    EXPECT_EQ(source->summaryInstance(), source->instance() + "/summary");
    auto first = page({newestFirst(), 0, 25});
    ASSERT_TRUE(first);
    EXPECT_EQ(source->tokenCounter(), 1);
    const std::string pageInstance = source->instance().toStdString();
    const std::string summaryInstance = source->summaryInstance().toStdString();
    // The store holds token 1 as the newest of the page instance.
    EXPECT_TRUE(lists::superseded(workspace->handle(), pageInstance, 0));
    EXPECT_FALSE(lists::superseded(workspace->handle(), pageInstance, 1));
    auto summary = waitForTask(source->summary(newestFirst()));
    ASSERT_TRUE(summary);
    EXPECT_EQ(source->tokenCounter(), 2);
    EXPECT_TRUE(lists::superseded(workspace->handle(), summaryInstance, 1));
    EXPECT_FALSE(lists::superseded(workspace->handle(), summaryInstance, 2));
    EXPECT_FALSE(lists::superseded(workspace->handle(), pageInstance, 1));  // the summary never overtakes a page

    EXPECT_EQ(first->rows.size(), 25u);
    EXPECT_EQ(first->rows.front().id(), fixtureOrder(59).id);  // newest first
    EXPECT_EQ(first->stubs, std::vector<bool>(25, false));
    EXPECT_TRUE(first->keys.empty());
    EXPECT_TRUE(first->lastCursor.has_value());
    EXPECT_EQ(summary->total, 60);
    EXPECT_EQ(summary->all, 60);
    EXPECT_EQ(summary->slotCount, 60);
    double total = 0;
    for (int n = 0; n < 60; ++n) total += fixtureOrder(n).total;
    double summed = -1;
    for (const auto& [key, value] : summary->totals)
        if (key == "total") summed = orvik_ui::table::tableNumberValue(value);
    EXPECT_DOUBLE_EQ(summed, total);
    EXPECT_EQ(source->allCount(), std::optional<int>(60));
}

TEST_F(StoreTableSourceTest, AnOvertakenPageAnswersNothing) {
    make(40);
    ASSERT_TRUE(waitForTask(source->summary(newestFirst())));  // the change hub has started
    // Hold the workspace thread so both loads are handed over before either runs.
    std::mutex m;
    std::condition_variable cv;
    bool release = false, holding = false;
    std::thread blocker([&] {
        orvik_bridge::registry::with_store(workspace->handle(), [&](orvik_store::store::Store&) {
            std::unique_lock lock(m);
            holding = true;
            cv.notify_all();
            cv.wait(lock, [&] { return release; });
            return 0;
        });
    });
    {
        std::unique_lock lock(m);
        cv.wait(lock, [&] { return holding; });
    }
    bool firstDone = false, secondDone = false;
    std::optional<OrderSource::TablePage> firstPage, secondPage;
    const TablePageRequest firstRequest{newestFirst(), 0, 10};
    const TablePageRequest secondRequest{newestFirst(), 10, 10};
    auto runFirst = [&]() -> QCoro::Task<void> {
        auto loading = source->load(firstRequest);
        firstPage = co_await loading;
        firstDone = true;
    };
    auto runSecond = [&]() -> QCoro::Task<void> {
        auto loading = source->load(secondRequest);
        secondPage = co_await loading;
        secondDone = true;
    };
    auto a = runFirst();
    auto b = runSecond();
    const std::string instance = source->instance().toStdString();
    ASSERT_TRUE(turnUntil([&] { return lists::superseded(workspace->handle(), instance, 1); }));
    turnFor(std::chrono::milliseconds(50));  // the first request reaches its worker too
    {
        std::lock_guard lock(m);
        release = true;
    }
    cv.notify_all();
    blocker.join();
    ASSERT_TRUE(turnUntil([&] { return firstDone && secondDone; }));
    EXPECT_FALSE(firstPage.has_value());
    ASSERT_TRUE(secondPage.has_value());
    EXPECT_EQ(secondPage->rows.front().id(), fixtureOrder(29).id);
}

TEST_F(StoreTableSourceTest, CountsFacetsDistinctValuesAndRowsById) {
    make(84);
    TableQuery q = newestFirst();
    q = q.withFilter("status", std::make_shared<TableChoiceValue>(QStringList{"open", "draft"}));
    auto counts = waitForTask(source->counts(q, {"status", "rep"}));
    ASSERT_TRUE(counts);
    int open = 0, draft = 0;
    std::map<QString, int> reps;
    for (int n = 0; n < 84; ++n) {
        const FixtureOrder o = fixtureOrder(n);
        open += o.status == "open";
        draft += o.status == "draft";
    }
    EXPECT_EQ(counts->total, open + draft);
    EXPECT_EQ(counts->all, 84);
    ASSERT_TRUE(counts->facets.count("status"));
    int faceted = 0;
    for (const auto& [value, n] : counts->facets.at("status")) faceted += n;
    EXPECT_GT(faceted, 0);
    ASSERT_TRUE(counts->facets.count("rep"));
    EXPECT_EQ(counts->facets.at("rep").size(), static_cast<size_t>(kFixtureReps));
    // Counts carry no token: they never move the counter.
    EXPECT_EQ(source->tokenCounter(), 0);

    QStringList reps_ = waitForTask(source->distinct());
    std::sort(reps_.begin(), reps_.end());
    QStringList expected;
    for (int r = 0; r < kFixtureReps; ++r) expected << QStringLiteral("Rep %1").arg(r);
    EXPECT_EQ(reps_, expected);

    auto byId = waitForTask(source->rowsById(QStringList{"so-000003", "so-000070", "so-999999"}));
    std::vector<std::string> ids = idsOf(byId);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"so-000003", "so-000070"}));
    EXPECT_TRUE(waitForTask(source->rowsById(QStringList{})).empty());
}

TEST_F(StoreTableSourceTest, AGroupedPageCarriesItsKeysAndGroups) {
    make(300);
    TableQuery q = newestFirst(50);
    q.groupBy = QStringLiteral("rep");
    auto p = page({q, 0, 50});
    ASSERT_TRUE(p);
    ASSERT_EQ(p->keys.size(), p->rows.size());
    ASSERT_EQ(p->stubs.size(), p->rows.size());
    for (size_t i = 0; i < p->rows.size(); ++i) {
        ASSERT_TRUE(p->keys[i]);
        EXPECT_EQ(p->keys[i]->toStdString(), p->rows[i].salesRep());
    }
    ASSERT_FALSE(p->groups.empty());
    for (const auto& [key, info] : p->groups) {
        EXPECT_TRUE(p->group(key));
        int inGroup = 0;
        for (int n = 0; n < 300; ++n) inGroup += fixtureOrder(n).rep == key.toStdString();
        EXPECT_EQ(info.count, inGroup) << key.toStdString();
    }
}

TEST_F(StoreTableSourceTest, FactsFollowTheNewestPageAndTheKeptIds) {
    make(60);
    auto first = page({newestFirst(10), 0, 10});
    ASSERT_TRUE(first);
    const QString a = orderId(first->rows[0]), b = orderId(first->rows[1]);
    ASSERT_TRUE(source->factsOf(a));
    EXPECT_TRUE(source->factsOf(a)->contains("refunded"));
    source->keepFactsOf({a, "so-none"});
    auto second = page({newestFirst(10), 10, 10});
    ASSERT_TRUE(second);
    EXPECT_TRUE(source->factsOf(a));                         // kept
    EXPECT_FALSE(source->factsOf(b));                        // replaced with the newer page
    EXPECT_TRUE(source->factsOf(orderId(second->rows[0])));  // the newest page's
    // An appended page adds to the held facts.
    auto third = page({newestFirst(10), 20, 10, {}, {}, true});
    ASSERT_TRUE(third);
    EXPECT_TRUE(source->factsOf(orderId(second->rows[0])));
    EXPECT_TRUE(source->factsOf(orderId(third->rows[0])));
}

TEST_F(StoreTableSourceTest, ParamsAnnounceOnlyADifferentMapAtTheEndOfTheTurn) {
    make(5);
    QSignalSpy spy(source.get(), &orvik_ui::table::StoreTableSourceBase::changed);
    source->setParams(QJsonObject{{"backorders", ""}, {"me", ""}});  // equal, whatever the order
    turnFor(std::chrono::milliseconds(30));
    EXPECT_EQ(spy.count(), 0);
    source->setParams(QJsonObject{{"me", "u-7"}, {"backorders", ""}});
    EXPECT_EQ(spy.count(), 0);  // not inside the turn
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(source->requestFor({})["params"]["me"], "u-7");
}

TEST_F(StoreTableSourceTest, ChangesAreFoldedIntoOneAnnouncementPerWindow) {
    make(5);
    QSignalSpy spy(source.get(), &orvik_ui::table::StoreTableSourceBase::changed);
    // Ten changes within 100 ms: one at the end of the first turn, one when its window ends.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 10; ++i) {
        source->setParams(QJsonObject{{"me", QString::number(i)}});
        turnFor(std::chrono::milliseconds(10));
    }
    EXPECT_LT(clock.elapsed(), 240);
    EXPECT_EQ(spy.count(), 1);
    turnFor(std::chrono::milliseconds(600));
    EXPECT_EQ(spy.count(), 2);

    // Changes that never stop: one announcement per 250 ms window.
    spy.clear();
    clock.restart();
    int i = 100;
    while (clock.elapsed() < 1000) {
        source->setParams(QJsonObject{{"me", QString::number(++i)}});
        turnFor(std::chrono::milliseconds(20));
    }
    EXPECT_GE(spy.count(), 4);
    EXPECT_LE(spy.count(), 5);
}

TEST_F(StoreTableSourceTest, AWriteToAWatchedTableIsAnnouncedOnce) {
    make(5);
    QSignalSpy spy(source.get(), &orvik_ui::table::StoreTableSourceBase::changed);
    ASSERT_TRUE(waitForTask(source->summary(newestFirst())));  // the hub has started
    auto orders = workspace->repository(orvik_native::entities::salesOrderEntityCodec(),
                                        orvik_native::workspace::WriteWiring::BusinessWrites);
    auto row = waitForTask(orders.byId("so-000002"));
    ASSERT_TRUE(row);
    waitForTask(orders.save(row->copyWith({.customer = std::string("Renamed")})));
    ASSERT_TRUE(turnUntil([&] { return spy.count() >= 1; }));
    turnFor(std::chrono::milliseconds(400));
    EXPECT_EQ(spy.count(), 1);
}

TEST_F(StoreTableSourceTest, CursorsStepOnAndBackAsOffsetsDo) {
    make(120);
    std::vector<std::string> byOffset;
    for (int p = 0; p < 3; ++p) {
        auto rows = page({newestFirst(25), p * 25, 25});
        ASSERT_TRUE(rows);
        for (const auto& id : idsOf(rows->rows)) byOffset.push_back(id);
    }
    const auto slice = [&](int p) {
        return std::vector<std::string>(byOffset.begin() + p * 25, byOffset.begin() + (p + 1) * 25);
    };
    auto first = page({newestFirst(25), 0, 25});
    ASSERT_TRUE(first && first->lastCursor);
    auto second = page({newestFirst(25), 0, 25, first->lastCursor});
    ASSERT_TRUE(second);
    EXPECT_EQ(idsOf(second->rows), slice(1));
    auto third = page({newestFirst(25), 0, 25, second->lastCursor});
    ASSERT_TRUE(third);
    EXPECT_EQ(idsOf(third->rows), slice(2));
    auto back = page({newestFirst(25), 0, 25, std::nullopt, third->firstCursor});
    ASSERT_TRUE(back);
    EXPECT_EQ(idsOf(back->rows), slice(1));
}

TEST_F(StoreTableSourceTest, TheTablesInterfaceAnswersOnceWithAValueNoneOrTheSentence) {
    make(30);
    std::vector<orvik_ui::table::TableAnswer<OrderSource::TablePage>> pages;
    source->load(TablePageRequest{newestFirst(10), 0, 10}, [&](auto answer) { pages.push_back(std::move(answer)); });
    TableQuery broken = newestFirst();
    broken.sort = TableSort{"no_such_field", TableSortDirection::ascending};
    source->load(TablePageRequest{broken, 0, 10}, [&](auto answer) { pages.push_back(std::move(answer)); });
    std::vector<orvik_ui::table::TableAnswer<orvik_ui::table::TableSummary>> summaries;
    source->summary(newestFirst(), [&](auto answer) { summaries.push_back(std::move(answer)); });
    ASSERT_TRUE(turnUntil([&] { return pages.size() == 2 && summaries.size() == 1; }));
    turnFor(std::chrono::milliseconds(50));
    ASSERT_EQ(pages.size(), 2u);
    // The second page overtook the first under the same instance, or the first ran before it.
    const auto& ok = pages[0].failure ? pages[1] : pages[0];
    const auto& failed = pages[0].failure ? pages[0] : pages[1];
    ASSERT_TRUE(failed.failure);
    EXPECT_NE(failed.failure->indexOf("no_such_field"), -1) << failed.failure->toStdString();
    EXPECT_FALSE(ok.failure);
    if (ok.value) {
        EXPECT_EQ(ok.value->rows.size(), 10u);
    }
    ASSERT_TRUE(summaries[0].value);
    EXPECT_EQ(summaries[0].value->total, 30);

    std::vector<orvik_ui::table::TableAnswer<std::vector<SalesOrderEntity>>> fresh;
    source->rowsById(QStringList{"so-000004"}, [&](auto answer) { fresh.push_back(std::move(answer)); });
    ASSERT_TRUE(turnUntil([&] { return !fresh.empty(); }));
    ASSERT_TRUE(fresh[0].value);
    ASSERT_EQ(fresh[0].value->size(), 1u);
    EXPECT_EQ(fresh[0].value->front().id(), "so-000004");

    // After disposal the answer is none, never a failure.
    source->dispose();
    std::vector<orvik_ui::table::TableAnswer<orvik_ui::table::TableCounts>> counts;
    source->counts(newestFirst(), {}, [&](auto answer) { counts.push_back(std::move(answer)); });
    ASSERT_TRUE(turnUntil([&] { return !counts.empty(); }));
    EXPECT_FALSE(counts[0].value);
    EXPECT_FALSE(counts[0].failure);
}

struct ExportCase {
    int orders;
    std::vector<int> batches;
};

TEST_F(StoreTableSourceTest, ExportsRead1000RowsPerBatchAfterTheLastCursor) {
    for (const ExportCase& c : {ExportCase{2500, {1000, 1000, 500}}, ExportCase{2000, {1000, 1000, 0}}}) {
        source.reset();
        if (workspace) waitForTask(workspace->close());
        make(c.orders);
        std::vector<int> sizes;
        std::set<std::string> ids;
        std::vector<std::string> order;
        TableQuery q = newestFirst();
        q.groupBy = QStringLiteral("rep");  // exports ignore the grouping
        waitForTask(source->everyMatchPages(q, [&](ListFactsMap facts, std::vector<SalesOrderEntity> rows) {
            sizes.push_back(static_cast<int>(rows.size()));
            EXPECT_EQ(facts.size(), rows.size());
            for (const auto& id : idsOf(rows)) {
                ids.insert(id);
                order.push_back(id);
            }
            return true;
        }));
        EXPECT_EQ(sizes, c.batches) << c.orders;
        EXPECT_EQ(static_cast<int>(ids.size()), c.orders);  // every row once
        // Newest first across the batch borders.
        EXPECT_EQ(order.front(), fixtureOrder(c.orders - 1).id);
        EXPECT_EQ(order[1000], fixtureOrder(c.orders - 1001).id);
    }
}

TEST_F(StoreTableSourceTest, DisposingEndsAnExportAndEveryLaterAnswerIsNone) {
    make(2500);
    int batches = 0;
    std::string failure;
    try {
        waitForTask(source->everyMatchPages(newestFirst(), [&](ListFactsMap, std::vector<SalesOrderEntity>) {
            ++batches;
            source->dispose();
            return true;
        }));
    } catch (const ListClosedError& e) {
        failure = e.what();
    }
    EXPECT_EQ(batches, 1);
    EXPECT_EQ(failure, "The list closed before every row was read.");
    EXPECT_TRUE(source->closed());
    EXPECT_FALSE(page({newestFirst(), 0, 25}));
    EXPECT_FALSE(waitForTask(source->summary(newestFirst())));
    EXPECT_FALSE(waitForTask(source->counts(newestFirst())));
    EXPECT_TRUE(waitForTask(source->distinct()).isEmpty());
    EXPECT_TRUE(waitForTask(source->rowsById(QStringList{"so-000001"})).empty());
    // The store forgot both instances.
    turnUntil([&] { return !lists::superseded(workspace->handle(), source->instance().toStdString(), 0); });
    EXPECT_FALSE(lists::superseded(workspace->handle(), source->instance().toStdString(), 0));
}

TEST_F(StoreTableSourceTest, AClosedWorkspaceAnswersNothingAndAnExportEndsClosed) {
    make(10);
    waitForTask(workspace->close());
    EXPECT_FALSE(page({newestFirst(), 0, 25}));
    EXPECT_TRUE(waitForTask(source->distinct()).isEmpty());
    EXPECT_THROW(waitForTask(source->everyMatchPages(newestFirst(), [](auto, auto) { return true; })), ListClosedError);
}

TEST_F(StoreTableSourceTest, ASourceMadeOverAClosedWorkspaceAnswersNothing) {
    workspace = salesOrderWorkspace(3);
    waitForTask(workspace->close());
    source = std::make_unique<OrderSource>(workspace, "sales_orders", orvik_native::entities::salesOrderEntityCodec(),
                                           orderId, QJsonObject{}, std::vector<std::string>{"sales_orders"});
    EXPECT_FALSE(page({newestFirst(), 0, 25}));
    EXPECT_FALSE(waitForTask(source->summary(newestFirst())));
    EXPECT_TRUE(waitForTask(source->rowsById(QStringList{"so-000001"})).empty());
}

TEST_F(StoreTableSourceTest, StoreFailuresReachTheCallerUnchanged) {
    make(10);
    TableQuery q = newestFirst();
    q.sort = TableSort{"no_such_field", TableSortDirection::ascending};
    try {
        page({q, 0, 25});
        FAIL() << "answered";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("no_such_field"), std::string::npos) << e.what();
    }
}

}  // namespace
