// The table view over a store list of 100,000 sales orders, driven with keys and clicks.

#include "features/shared/sell_list_parts/sell_list_words.hpp"
#include "features/shared/store_table_source.hpp"

#include "sales_order_fixture.hpp"

#include "orvik_ui/menu/context_menu.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_ui/foundation/theme_host.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"  // the table header uses it without including it
#include "orvik_ui/table/orvik_table.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

namespace {

using namespace orvik_app::shared;
using namespace orvik_ui::table;
using namespace shared_test;
using orvik_native::bridge::waitForTask;
using orvik_native::entities::SalesOrderEntity;
using orvik_native::workspace::NativeWorkspace;
using OrderSource = orvik_app::shared::StoreTableSource<SalesOrderEntity>;

constexpr int kOrders = 100000;

// The store sorts; the table only needs to know that a column can be sorted.
TableValue orderSortValue(const SalesOrderEntity& o) { return TableValue(QString::fromStdString(o.id())); }

std::shared_ptr<const std::vector<OrvikColumn<SalesOrderEntity>>> orderColumns() {
    const auto text = [](const std::string& s) { return QString::fromStdString(s); };
    std::vector<OrvikColumn<SalesOrderEntity>> cols;
    cols.push_back({.label = "Order",
                    .cell = [text](const SalesOrderEntity& o) { return text(o.number()); },
                    .width = 120,
                    .sortable = true,
                    .sortValue = orderSortValue,
                    .role = OrvikColumnRole::title,
                    .id = QString("number")});
    cols.push_back({.label = "Date",
                    .cell = [text](const SalesOrderEntity& o) { return text(o.date()); },
                    .width = 110,
                    .sortable = true,
                    .sortValue = orderSortValue,
                    .role = OrvikColumnRole::subtitle,
                    .id = QString("at")});
    cols.push_back({.label = "Customer",
                    .cell = [text](const SalesOrderEntity& o) { return text(o.customer()); },
                    .width = 200,
                    .flex = true,
                    .sortable = true,
                    .sortValue = orderSortValue,
                    .id = QString("customer")});
    cols.push_back({.label = "Status",
                    .cell = [text](const SalesOrderEntity& o) { return text(o.status()); },
                    .width = 110,
                    .sortable = true,
                    .sortValue = orderSortValue,
                    .role = OrvikColumnRole::badge,
                    .id = QString("status")});
    cols.push_back({.label = "Sales person",
                    .cell = [text](const SalesOrderEntity& o) { return text(o.salesRep()); },
                    .width = 120,
                    .sortable = true,
                    .sortValue = orderSortValue,
                    .id = QString("rep")});
    cols.push_back({.label = "Total",
                    .cell = [](const SalesOrderEntity& o) { return QString::number(o.total(), 'f', 2); },
                    .width = 110,
                    .numeric = true,
                    .sortable = true,
                    .sortValue = orderSortValue,
                    .role = OrvikColumnRole::trailing,
                    .id = QString("total")});
    return std::make_shared<const std::vector<OrvikColumn<SalesOrderEntity>>>(std::move(cols));
}

// One workspace of 100,000 orders for the whole suite.
class StoreListTableTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { workspace_ = salesOrderWorkspace(kOrders); }
    static void TearDownTestSuite() {
        waitForTask(workspace_->close());
        workspace_.reset();
    }
    static std::shared_ptr<NativeWorkspace> workspace_;

    struct Screen {
        QWidget window;
        OrderSource* source;
        OrvikTableController<SalesOrderEntity>* controller;
        OrvikTable<SalesOrderEntity>* table;
        std::vector<QString> opened;

        Screen(int width, int height) {
            window.setAttribute(Qt::WA_DontShowOnScreen);
            source = new OrderSource(
                workspace_, "sales_orders", orvik_native::entities::salesOrderEntityCodec(),
                [](const SalesOrderEntity& o) { return QString::fromStdString(o.id()); },
                QJsonObject{{"me", ""}, {"backorders", ""}}, {"sales_orders", "customer_payments"}, &window);
            TableQuery start;
            start.sort = TableSort{"at", TableSortDirection::descending};
            controller = new OrvikTableController<SalesOrderEntity>(start, &window);
            OrvikTableConfig<SalesOrderEntity> config;
            config.source = source;
            config.columns = orderColumns();
            config.schema = std::make_shared<TableSchema<SalesOrderEntity>>();
            config.controller = controller;
            config.labels = sellTableLabels(
                &window, [](int m, int n) { return QString("%1 of %2 orders match").arg(m).arg(n); },
                orvik_ui::foundation::orvikText(&window, "Search orders", "Tafuta oda"),
                [](int n) { return QString("Show %1 orders").arg(n); },
                [](int n) { return QString("all %1 matching orders").arg(n); }, {});
            config.filterSections = {
                {.key = "status",
                 .label = "Status",
                 .options = {
                     {"open", "Open"}, {"fulfilled", "Fulfilled"}, {"draft", "Draft"}, {"cancelled", "Cancelled"}}}};
            config.onOpen = [this](const SalesOrderEntity& o) { opened.push_back(QString::fromStdString(o.id())); };
            table = new OrvikTable<SalesOrderEntity>(config, &window);
            window.resize(width, height);
            table->setGeometry(0, 0, width, height);
            window.show();
            QApplication::processEvents();
        }
        template <class W>
        W* find(const QString& key) const {
            return window.findChild<W*>(key);
        }
        QString body() const { return table->findChild<QStackedWidget*>()->currentWidget()->objectName(); }
        std::vector<std::string> shownIds() const {
            std::vector<std::string> ids;
            if (const auto& r = table->lastResult())
                for (const SalesOrderEntity* o : r->pageRows) ids.push_back(o->id());
            return ids;
        }
        int matching() const { return table->lastResult() ? table->lastResult()->matchingCount() : -1; }
        // Waits until the shown page is the one for the current query.
        bool settle(const std::function<bool()>& also = [] { return true; }) {
            return turnUntil([&] {
                return table->lastResult().has_value() && (!table->lastBuildWide() || body() == "table.comfortable") &&
                       also();
            });
        }
    };
};

std::shared_ptr<NativeWorkspace> StoreListTableTest::workspace_;

bool fixtureSearchMatches(const FixtureOrder& o, const std::string& needle) {
    std::string hay = o.number + " " + o.customer + " " + o.status + " REF" + o.id.substr(3) + " " + o.rep;
    for (auto& c : hay) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return hay.find(needle) != std::string::npos;
}

TEST_F(StoreListTableTest, SearchFilterSortPagingAndAStoreChangeOverOneHundredThousandOrders) {
    Screen s(1200, 760);
    QApplication::setActiveWindow(&s.window);
    ASSERT_TRUE(s.settle([&] { return s.matching() == kOrders; }));
    EXPECT_EQ(s.shownIds().size(), 25u);
    EXPECT_EQ(s.shownIds().front(), fixtureOrder(kOrders - 1).id);  // newest first
    EXPECT_EQ(s.find<QLabel>("table.pager.caption")->accessibleName(), "Showing 1–25 of 100000");

    // Ctrl+F, then typing: one page and one summary after the 200 ms pause, not one per key.
    auto* grid = s.table->grid()->view();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    auto* input = s.find<QLineEdit>("table.search.input");
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->hasFocus());
    const int tokensBefore = s.source->tokenCounter();
    QTest::keyClicks(input, "customer 42");
    turnFor(std::chrono::milliseconds(120));
    EXPECT_EQ(s.source->tokenCounter(), tokensBefore);  // still within the pause
    int expected = 0;
    for (int n = 0; n < kOrders; ++n) expected += fixtureSearchMatches(fixtureOrder(n), "customer 42");
    ASSERT_GT(expected, 0);
    const auto everyShownMatches = [&] {
        const auto ids = s.shownIds();
        return !ids.empty() && std::all_of(ids.begin(), ids.end(), [](const std::string& id) {
            return fixtureSearchMatches(fixtureOrder(std::stoi(id.substr(3))), "customer 42");
        });
    };
    ASSERT_TRUE(s.settle([&] { return s.matching() == expected && everyShownMatches(); }));
    EXPECT_EQ(s.source->tokenCounter(), tokensBefore + 2);
    EXPECT_EQ(s.shownIds().size(), 25u);

    // A status chip: its menu's option narrows the list to open orders.
    auto* chip = s.find<OrvikTableChip>("table.inline.filter.status");
    ASSERT_NE(chip, nullptr);
    chip->activate();
    orvik_ui::menu::OrvikContextMenuRoute* route = nullptr;
    for (auto* r : s.window.findChildren<orvik_ui::menu::OrvikContextMenuRoute*>())
        if (!r->closing()) route = r;
    ASSERT_NE(route, nullptr);
    auto* open = route->findChild<orvik_ui::menu::OrvikMenuRow*>("table.inline.filter.status.open");
    ASSERT_NE(open, nullptr);
    QTest::mouseClick(open, Qt::LeftButton);
    route->close();
    int openMatches = 0;
    for (int n = 0; n < kOrders; ++n) {
        const FixtureOrder o = fixtureOrder(n);
        openMatches += o.status == "open" && fixtureSearchMatches(o, "customer 42");
    }
    const auto everyShownIsOpen = [&] {
        return std::all_of(s.table->lastResult()->pageRows.begin(), s.table->lastResult()->pageRows.end(),
                           [](const SalesOrderEntity* o) { return o->status() == "open"; });
    };
    ASSERT_TRUE(s.settle([&] { return s.matching() == openMatches && everyShownIsOpen(); }));
    EXPECT_EQ(s.find<QLabel>("table.pager.caption")->accessibleName(),
              QString("Showing 1–25 of %1 · filtered from 100000").arg(openMatches));
    // The option counts of the same query, as the filters panel asks for them.
    auto counts = waitForTask(s.source->counts(s.controller->query(), {"status"}));
    ASSERT_TRUE(counts);
    int openOption = 0;
    for (int n = 0; n < kOrders; ++n) {
        const FixtureOrder o = fixtureOrder(n);
        openOption += o.status == "open" && fixtureSearchMatches(o, "customer 42");
    }
    EXPECT_EQ(counts->facets["status"]["open"], openOption);
    EXPECT_EQ(counts->total, openMatches);

    // Sort by total from the header: the smallest totals first.
    QHeaderView* header = grid->horizontalHeader();
    const int totalSection = s.table->grid()->modelColumn(5);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(totalSection) + 20, header->height() / 2));
    ASSERT_EQ(s.controller->query().sort, (TableSort{"total", TableSortDirection::ascending}));
    double lowest = 1e9;
    for (int n = 0; n < kOrders; ++n) {
        const FixtureOrder o = fixtureOrder(n);
        if (o.status == "open" && fixtureSearchMatches(o, "customer 42")) lowest = std::min(lowest, o.total);
    }
    ASSERT_TRUE(
        s.settle([&] { return !s.shownIds().empty() && s.table->lastResult()->pageRows.front()->total() == lowest; }));
    std::vector<double> totals;
    for (const SalesOrderEntity* o : s.table->lastResult()->pageRows) totals.push_back(o->total());
    EXPECT_TRUE(std::is_sorted(totals.begin(), totals.end()));

    // Paging forward twice and back once: the pages the store gives by offset.
    const TableQuery sorted = s.controller->query();
    // Asked through a source of its own, so its tokens never overtake the table's requests.
    OrderSource reference(workspace_, "sales_orders", orvik_native::entities::salesOrderEntityCodec(),
                          [](const SalesOrderEntity& o) { return QString::fromStdString(o.id()); }, {}, {});
    const auto byOffset = [&](int page) {
        const TablePageRequest request{sorted, page * 25, 25};
        auto rows = waitForTask(reference.load(request));
        EXPECT_TRUE(rows.has_value());
        if (!rows) return std::vector<std::string>();
        std::vector<std::string> ids;
        for (const auto& o : rows->rows) ids.push_back(o.id());
        return ids;
    };
    // The held page may stay on screen while the next one loads; the wait ends on the new rows.
    for (int page : {1, 2}) {
        const auto expectedIds = byOffset(page);
        QTest::mouseClick(s.find<QWidget>("table.page.next"), Qt::LeftButton);
        ASSERT_EQ(s.controller->query().page, page);
        EXPECT_TRUE(s.settle([&] { return s.table->lastResult()->page == page && s.shownIds() == expectedIds; }))
            << page;
    }
    const auto secondPage = byOffset(1);
    QTest::mouseClick(s.find<QWidget>("table.page.previous"), Qt::LeftButton);
    EXPECT_TRUE(s.settle([&] { return s.table->lastResult()->page == 1 && s.shownIds() == secondPage; }));
    EXPECT_EQ(s.find<QLabel>("table.pager.caption")->accessibleName(),
              QString("Showing 26–50 of %1 · filtered from 100000").arg(openMatches));

    // A change in the store reloads the visible page once.
    const std::string changedId = s.shownIds().front();
    const int tokensBeforeChange = s.source->tokenCounter();
    auto orders = workspace_->repository(orvik_native::entities::salesOrderEntityCodec(),
                                         orvik_native::workspace::WriteWiring::BusinessWrites);
    auto row = waitForTask(orders.byId(changedId));
    ASSERT_TRUE(row);
    waitForTask(orders.save(row->copyWith({.customerReference = std::string("customer 42 changed")})));
    ASSERT_TRUE(s.settle(
        [&] { return s.table->lastResult()->pageRows.front()->customerReference() == "customer 42 changed"; }));
    EXPECT_EQ(s.shownIds().front(), changedId);
    turnFor(std::chrono::milliseconds(600));                      // past the change window
    EXPECT_EQ(s.source->tokenCounter(), tokensBeforeChange + 2);  // one page, one summary

    // Keys open a row: down twice from the first row, then Return.
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Down);
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_EQ(s.opened.size(), 1u);
    EXPECT_EQ(s.opened[0].toStdString(), s.shownIds()[2]);
}

TEST_F(StoreListTableTest, PicturesOfTheWideAndPhoneLayoutsInBothThemesAndLanguages) {
    QDir().mkpath(QStringLiteral(ORVIK_APP_ARTIFACTS_DIR));
    auto& host = orvik_ui::foundation::OrvikThemeHost::global();
    const QString localeBefore = host.localeCode();
    struct Shot {
        QString layout;
        int width, height;
    };
    for (const Shot& shot : {Shot{"wide", 1200, 760}, Shot{"phone", 390, 780}}) {
        for (const QString locale : {"en", "sw"}) {
            QImage light;
            for (bool dark : {false, true}) {
                host.setLocaleCode(locale);
                host.setDark(dark);
                Screen s(shot.width, shot.height);
                ASSERT_TRUE(s.settle([&] { return s.matching() == kOrders; }));
                EXPECT_EQ(s.table->lastBuildWide(), shot.layout == "wide");
                turnFor(std::chrono::milliseconds(50));
                const QImage image = s.window.grab().toImage();
                const QString path = QStringLiteral(ORVIK_APP_ARTIFACTS_DIR "/shared-store-list-%1-%2%3.png")
                                         .arg(shot.layout, dark ? "dark" : "light", locale == "sw" ? "-sw" : "");
                ASSERT_TRUE(image.save(path)) << path.toStdString();
                EXPECT_FALSE(image.isNull());
                if (!dark)
                    light = image;
                else
                    EXPECT_NE(image, light) << path.toStdString();
                if (locale == "sw" && shot.layout == "wide") {
                    EXPECT_EQ(s.find<QLabel>("table.pager.caption")->accessibleName(),
                              "Inaonyesha 1–25 kati ya 100000");
                }
            }
        }
    }
    host.setDark(false);
    host.setLocaleCode(localeBefore);
}

}  // namespace
