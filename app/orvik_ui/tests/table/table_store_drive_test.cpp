// A walk through a store-backed list of 100,000 orders with keys and clicks, as a person would:
// find, search, filter by a counted chip, sort, page forward and back, hide a column, tick a
// row and narrow the window to the phone layout. Then its pictures, wide and phone, light and
// dark, English and Swahili.

#include "orvik_ui/form_overlay/modal_route.hpp"
#include "orvik_ui/foundation/localization.hpp"
#include "orvik_ui/kit/kit_text_field.hpp"
#include "support/gallery.hpp"
#include "table/fake_store_source.hpp"
#include "orvik_ui/table/orvik_table.hpp"
#include "orvik_ui/table/table_controls.hpp"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace orvik_ui::table;
using orvik_ui::table::testing::FakeStoreSource;

namespace {

struct DriveOrder {
    int id = 0;
    QString customer;
    QString status;
    qint64 total = 0;
    bool operator==(const DriveOrder&) const = default;
};

std::vector<DriveOrder> driveOrders(int n) {
    static const char* names[] = {"Amina", "Baraka", "Chausiku", "Daudi", "Esther", "Faraji", "Gift", "Halima"};
    std::vector<DriveOrder> out;
    out.reserve(n);
    for (int i = 0; i < n; ++i)
        out.push_back({i + 1, QString("%1 %2").arg(names[i % 8]).arg(i + 1),
                       i % 4 == 0   ? "draft"
                       : i % 4 == 1 ? "paid"
                                    : "partially_paid",
                       1000 + (i * 37) % 9000});
    return out;
}

bool driveOrderPasses(const DriveOrder& o, const TableQuery& q) {
    const QString needle = q.search.trimmed().toLower();
    if (!needle.isEmpty() && !o.customer.toLower().contains(needle)) return false;
    if (const auto* v = q.filters.find("status")) {
        const auto* choice = dynamic_cast<const TableChoiceValue*>(v->get());
        if (choice && !choice->isEmpty() && !choice->contains(o.status)) return false;
    }
    return true;
}

OrvikTableConfig<DriveOrder> driveConfig(FakeStoreSource<DriveOrder>* source,
                                         OrvikTableController<DriveOrder>* controller, QWidget* context) {
    const bool sw = orvik_ui::foundation::l10n(context).isSwahili();
    OrvikTableConfig<DriveOrder> c;
    c.source = source;
    c.controller = controller;
    std::vector<OrvikColumn<DriveOrder>> cols;
    cols.push_back({.label = sw ? "Mteja" : "Customer",
                    .cell = [](const DriveOrder& o) { return o.customer; },
                    .width = 240,
                    .flex = true,
                    .sortable = true,
                    .sortValue = [](const DriveOrder& o) { return TableValue(o.customer); },
                    .role = OrvikColumnRole::title,
                    .id = QString("customer")});
    cols.push_back({.label = sw ? "Hali" : "Status",
                    .cell = [](const DriveOrder& o) { return o.status; },
                    .width = 150,
                    .role = OrvikColumnRole::subtitle,
                    .id = QString("status")});
    cols.push_back({.label = sw ? "Jumla" : "Total",
                    .cell = [](const DriveOrder& o) { return QString::number(o.total); },
                    .width = 130,
                    .numeric = true,
                    .sortable = true,
                    .sortValue = [](const DriveOrder& o) { return TableValue(o.total); },
                    .role = OrvikColumnRole::trailing,
                    .id = QString("total")});
    c.columns = std::make_shared<const std::vector<OrvikColumn<DriveOrder>>>(std::move(cols));
    auto schema = std::make_shared<TableSchema<DriveOrder>>();
    schema->filters = {std::make_shared<TableChoiceFilter<DriveOrder>>(
        "status", [](const DriveOrder& o) { return QStringList{o.status}; })};
    c.schema = schema;
    c.filterSections = {{.key = "status",
                         .label = sw ? "Hali" : "Status",
                         .options = {{"draft", sw ? "Rasimu" : "Draft"},
                                     {"paid", sw ? "Imelipwa" : "Paid"},
                                     {"partially_paid", sw ? "Imelipwa kiasi" : "Partly paid"}},
                         .counted = true},
                        {.kind = OrvikFilterKind::number, .key = "total", .label = sw ? "Jumla" : "Total"}};
    c.labels.searchHint = sw ? "Tafuta mteja" : "Search customer";
    c.labels.rowsPerPage = sw ? "Mistari kwa ukurasa" : "Rows per page";
    c.labels.show = [sw](int n) { return QString(sw ? "Onyesha oda %1" : "Show %1 orders").arg(n); };
    c.labels.showing = [sw](int f, int l, int m, int a) {
        QString s = QString(sw ? "Inaonyesha %1–%2 kati ya %3" : "Showing %1–%2 of %3").arg(f).arg(l).arg(m);
        if (m != a) s += QString(sw ? " · zimechujwa kutoka %1" : " · filtered from %1").arg(a);
        return s;
    };
    c.bulkActions = {{.label = sw ? "Chapisha" : "Print",
                      .onPressed = [](const std::vector<DriveOrder>&) {},
                      .key = "list.bulk.print"}};
    return c;
}

struct DriveScreen {
    QWidget window;
    FakeStoreSource<DriveOrder> source;
    OrvikTableController<DriveOrder>* controller = new OrvikTableController<DriveOrder>({}, &window);
    OrvikTable<DriveOrder>* table;

    DriveScreen() {
        source.rows = driveOrders(100000);
        source.idOf = [](const DriveOrder& o) { return QString::number(o.id); };
        source.passes = driveOrderPasses;
        source.facetOf = [](const DriveOrder& o, const QString&) { return o.status; };
        window.setAttribute(Qt::WA_DontShowOnScreen);
        table = new OrvikTable<DriveOrder>(driveConfig(&source, controller, &window), &window);
        window.resize(1200, 760);
        table->setGeometry(0, 0, 1200, 760);
        window.show();
        QApplication::setActiveWindow(&window);
        settle();
    }
    void settle() {
        QApplication::processEvents();
        source.answerAll();
        QApplication::processEvents();
    }
    template <class W = QWidget>
    W* find(const QString& key) const {
        return window.findChild<W*>(key);
    }
    int matching() const { return table->lastResult() ? table->lastResult()->matchingCount() : -1; }
    int expectedMatching(const TableQuery& q) const {
        int n = 0;
        for (const auto& o : source.rows) n += driveOrderPasses(o, q) ? 1 : 0;
        return n;
    }
};

bool driveNoRoutes(const QWidget& w) {
    for (auto* r : w.findChildren<orvik_ui::form_overlay::OrvikModalRoute*>())
        if (!r->closing()) return false;
    return true;
}

TEST(OrvikTableStoreDriveTest, KeysAndClicksThroughAHundredThousandOrders) {
    DriveScreen s;
    ASSERT_EQ(s.matching(), 100000);
    EXPECT_EQ(s.find<QLabel>("table.pager.caption")->accessibleName(), "Showing 1–25 of 100000");

    // Find, then type: one store request after the 200 ms pause.
    QTest::keyClick(s.table->grid()->view(), Qt::Key_F, Qt::ControlModifier);
    QLineEdit* input = s.table->search()->field()->editor();
    ASSERT_TRUE(input->hasFocus());
    s.source.forgetRequests();
    QTest::keyClicks(input, "9999");
    QApplication::processEvents();
    EXPECT_TRUE(s.source.loads.empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !s.source.loads.empty(); }, 1000));
    EXPECT_EQ(s.source.loads.size(), 1u);
    s.settle();
    EXPECT_EQ(s.matching(), s.expectedMatching(TableQuery{}.withSearch("9999")));
    input->selectAll();
    QTest::keyClick(input, Qt::Key_Backspace);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            s.source.answerAll();
            return s.matching() == 100000;
        },
        1000));

    // The filters sheet: the draft chip counts its orders from the store; applying filters.
    auto* filters = s.find<OrvikTableChip>("table.filters");
    ASSERT_NE(filters, nullptr);
    filters->activate();
    s.settle();  // the counts
    auto* draft = s.find<OrvikTableChip>("table.filter.status.draft");
    ASSERT_NE(draft, nullptr);
    EXPECT_EQ(draft->options().count, 25000);
    EXPECT_EQ(s.find<OrvikTableChip>("table.filter.status.paid")->options().count, 25000);
    QTest::mouseClick(draft, Qt::LeftButton);
    s.settle();
    auto* apply = s.find<QAbstractButton>("table.filters.apply");
    EXPECT_EQ(apply->text(), "Show 25000 orders");
    QTest::mouseClick(apply, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return driveNoRoutes(s.window); }, 2000));
    s.settle();
    EXPECT_EQ(s.matching(), 25000);
    EXPECT_EQ(s.find<QLabel>("table.pager.caption")->accessibleName(), "Showing 1–25 of 25000 · filtered from 100000");

    // Sort by a header click: the store is asked with the sort, back on page 0.
    QHeaderView* header = s.table->grid()->view()->horizontalHeader();
    const int customer = s.table->grid()->modelColumn(0);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(customer) + 20, header->height() / 2));
    s.settle();
    ASSERT_TRUE(s.source.loads.back().query.sort.has_value());
    EXPECT_EQ(s.source.loads.back().query.sort->field, "customer");

    // Forward and back with the pager: keyset cursors of the neighbouring page.
    QTest::mouseClick(s.find("table.page.next"), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(s.controller->query().page, 1);
    EXPECT_EQ(s.source.loads.back().offset, 25);
    EXPECT_TRUE(s.source.loads.back().after.has_value());
    QTest::mouseClick(s.find("table.page.previous"), Qt::LeftButton);
    s.settle();
    EXPECT_EQ(s.controller->query().page, 0);
    EXPECT_TRUE(s.source.loads.back().before.has_value());

    // The columns chooser hides Status.
    ASSERT_NE(s.find<OrvikTableChip>("table.columns"), nullptr);
    s.find<OrvikTableChip>("table.columns")->activate();
    ASSERT_NE(s.find("table.columns.toggle.status"), nullptr);
    QTest::mouseClick(s.find("table.columns.toggle.status"), Qt::LeftButton);
    QApplication::processEvents();
    s.find("table.columns.popover")->close();  // the switch applied at once
    std::vector<QString> labels;
    for (const auto& c : s.table->grid()->config().columns) labels.push_back(c.label);
    EXPECT_EQ(labels, (std::vector<QString>{"Customer", "Total"}));

    // Tick the first row: the bulk bar takes the pager's place.
    QTest::mouseClick(s.table->grid()->view()->viewport(), Qt::LeftButton, {}, s.table->grid()->checkRect(0).center());
    EXPECT_EQ(s.controller->selection().length(), 1);
    EXPECT_TRUE(s.find("table.bulkBar")->isVisible());
    EXPECT_EQ(s.find<QLabel>("table.bulk.count")->text(), "1 selected");
    QTest::mouseClick(s.find("table.bulk.cancel"), Qt::LeftButton);
    EXPECT_TRUE(s.controller->selection().isEmpty());

    // Narrow the window: the phone list starts with 50 cards and grows near its end.
    s.window.resize(390, 760);
    s.table->setGeometry(0, 0, 390, 760);
    s.settle();
    auto* list = s.table->phoneList();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->model()->rowCount(), 50);
    list->doItemsLayout();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    s.settle();
    EXPECT_EQ(list->model()->rowCount(), 100);
}

QWidget* driveTablePicture(int width, bool phone) {
    auto* host = new QWidget;
    host->setMinimumHeight(phone ? 700 : 600);
    auto* source = new FakeStoreSource<DriveOrder>;
    source->setParent(host);
    source->rows = driveOrders(100000);
    source->idOf = [](const DriveOrder& o) { return QString::number(o.id); };
    source->passes = driveOrderPasses;
    source->answerAtOnce = true;
    auto* controller = new OrvikTableController<DriveOrder>(TableQuery{}.copyWith({.pageSize = 10}), host);
    auto* table = new OrvikTable<DriveOrder>(driveConfig(source, controller, host), host);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(table);
    host->resize(width, host->minimumHeight());
    controller->setSelection(TableSelection<DriveOrder>({source->rows[1]}));
    // Laid out once at its width, so the first page and the toolbar are in place for the shot.
    host->setAttribute(Qt::WA_DontShowOnScreen);
    host->show();
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    return host;
}

TEST(OrvikTableStoreDriveTest, PicturesWideAndPhoneInBothLanguages) {
    for (const char* locale : {"en", "sw"}) {
        expectDistinctShots(shootFamily(
            "table-store-wide", [] { return driveTablePicture(1120, false); }, 1152, locale));
        expectDistinctShots(shootFamily(
            "table-store-phone", [] { return driveTablePicture(390, true); }, 422, locale));
    }
}

}  // namespace
