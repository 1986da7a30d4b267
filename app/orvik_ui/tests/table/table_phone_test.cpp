// The table's phone layout: cards, group headers, what a tap does, ticking, and loading.

#include "table/fake_store_source.hpp"
#include "orvik_ui/table/orvik_table.hpp"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QScrollArea>
#include <QTest>

using namespace orvik_ui::table;

namespace {

struct PhoneRow {
    int id = 0;
    QString name;
    QString kind;
    qint64 amount = 0;
    bool operator==(const PhoneRow&) const = default;
};

struct PhoneScreen {
    QWidget window;
    OrvikTableController<PhoneRow>* controller = new OrvikTableController<PhoneRow>({}, &window);
    OrvikTable<PhoneRow>* table = nullptr;
    std::vector<QString> calls;

    explicit PhoneScreen(std::function<void(OrvikTableConfig<PhoneRow>&)> adjust = {}) {
        window.setAttribute(Qt::WA_DontShowOnScreen);
        OrvikTableConfig<PhoneRow> c;
        std::vector<PhoneRow> rows;
        for (int i = 0; i < 6; ++i)
            rows.push_back({i + 1, QString("Row %1").arg(i + 1), i < 4 ? "cash" : "card", 10 * (i + 1)});
        c.rows = tableRows(rows);
        std::vector<OrvikColumn<PhoneRow>> cols;
        cols.push_back({.label = "Name", .cell = [](const PhoneRow& r) { return r.name; }});
        cols.push_back({.label = "Amount",
                        .cell = [](const PhoneRow& r) { return QString::number(r.amount); },
                        .numeric = true,
                        .id = QString("amount"),
                        .sumValue = [](const PhoneRow& r) { return TableNumber(r.amount); }});
        c.columns = std::make_shared<const std::vector<OrvikColumn<PhoneRow>>>(cols);
        auto schema = std::make_shared<TableSchema<PhoneRow>>();
        schema->groupings = {{"kind", [](const PhoneRow& r) { return r.kind; }}};
        c.schema = schema;
        c.controller = controller;
        c.onTap = [this](const PhoneRow& r) { calls.push_back("tap " + r.name); };
        c.onOpen = [this](const PhoneRow& r) { calls.push_back("open " + r.name); };
        c.onQuickLook = [this](const PhoneRow& r) { calls.push_back("look " + r.name); };
        if (adjust) adjust(c);
        table = new OrvikTable<PhoneRow>(c, &window);
        window.resize(380, 700);
        table->setGeometry(0, 0, 380, 700);
        window.show();
        QApplication::processEvents();
    }
    QListView* list() const { return table->phoneList(); }
    QStringList keys() const {
        QStringList out;
        for (int i = 0; i < list()->model()->rowCount(); ++i) {
            const QModelIndex index = list()->model()->index(i, 0);
            const QString key = index.data(Qt::UserRole).toString();
            out << (key.isEmpty() ? index.data().toString() : key);
        }
        return out;
    }
    void tapEntry(int i) {
        list()->doItemsLayout();
        const QRect r = list()->visualRect(list()->model()->index(i, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, r.topLeft() + QPoint(30, 12));
    }
};

TEST(OrvikTablePhoneTest, ATapOpensTheQuickLookFirst) {
    PhoneScreen s;
    ASSERT_FALSE(s.table->lastBuildWide());
    s.tapEntry(1);
    EXPECT_EQ(s.calls, std::vector<QString>{"look Row 2"});
    PhoneScreen noLook([](auto& c) { c.onQuickLook = nullptr; });
    noLook.tapEntry(0);
    EXPECT_EQ(noLook.calls, std::vector<QString>{"open Row 1"});
}

TEST(OrvikTablePhoneTest, GroupHeadersCollapseTheirCards) {
    PhoneScreen s;
    s.controller->setQuery(TableQuery{}.copyWith({.groupBy = QString("kind")}));
    EXPECT_EQ(s.keys(), (QStringList{"table.phoneGroup.cash", "Row 1", "Row 2", "Row 3", "Row 4",
                                     "table.phoneGroup.card", "Row 5", "Row 6"}));
    EXPECT_EQ(s.list()->model()->index(0, 0).data().toString(), "cash · 4");
    s.tapEntry(0);
    EXPECT_EQ(s.controller->query().collapsed, std::set<QString>{"cash"});
    EXPECT_EQ(s.keys(), (QStringList{"table.phoneGroup.cash", "table.phoneGroup.card", "Row 5", "Row 6"}));
    EXPECT_TRUE(s.calls.empty());  // a header tap is no row tap
}

TEST(OrvikTablePhoneTest, WithOneRowTickedATapTicksAndTheBulkBarShows) {
    std::vector<int> printed;
    PhoneScreen s([&](auto& c) {
        c.bulkActions = {{.label = "Print",
                          .onPressed =
                              [&](const std::vector<PhoneRow>& rows) {
                                  for (const auto& r : rows) printed.push_back(r.id);
                              },
                          .key = "list.bulk.print"}};
    });
    s.tapEntry(0);  // nothing ticked yet: an ordinary tap
    EXPECT_EQ(s.calls.size(), 1u);
    s.controller->setSelection(s.controller->selection().toggle(PhoneRow{5, "Row 5", "card", 50}));
    s.tapEntry(1);
    s.tapEntry(0);
    s.tapEntry(0);  // ticked again and unticked
    EXPECT_EQ(s.calls.size(), 1u);
    EXPECT_EQ(s.controller->selection().length(), 2);
    // Rows in memory: the bulk action gets them in list order, not ticking order.
    const auto phoneBars = s.table->findChildren<OrvikTableBulkBar*>();
    OrvikTableBulkBar* phoneBar = nullptr;
    for (auto* b : phoneBars)
        if (b->isVisible()) phoneBar = b;
    ASSERT_NE(phoneBar, nullptr);
    auto* print = phoneBar->findChild<QWidget*>("list.bulk.print");
    ASSERT_NE(print, nullptr);
    EXPECT_TRUE(print->isVisible());  // added while the bar was already on screen
    auto* count = phoneBar->findChild<QLabel*>("table.bulk.count");
    EXPECT_EQ(count->text(), "2 selected");
    EXPECT_GE(count->width(), count->minimumSizeHint().width());
    QTest::mouseClick(print, Qt::LeftButton);
    EXPECT_EQ(printed, (std::vector<int>{2, 5}));
}

TEST(OrvikTablePhoneTest, AStoreListShowsPlaceholderRowsUntilItsFirstAnswers) {
    orvik_ui::table::testing::FakeStoreSource<PhoneRow> source;
    source.rows = {{1, "Row 1", "cash", 10}};
    source.idOf = [](const PhoneRow& r) { return QString::number(r.id); };
    PhoneScreen s([&](auto& c) { c.source = &source; });
    EXPECT_TRUE(s.table->findChild<QWidget*>("table.phoneSkeleton")->isVisible());
    EXPECT_FALSE(s.list()->isVisible());
    source.answerAll();
    EXPECT_FALSE(s.table->findChild<QWidget*>("table.phoneSkeleton")->isVisible());
    EXPECT_EQ(s.list()->model()->rowCount(), 1);
    EXPECT_FALSE(s.table->findChild<QWidget*>("table.phoneMore")->isVisible());  // every row is held
}

}  // namespace

TEST(OrvikTablePhoneTest, ThePhoneSummaryFollowsTheResult) {
    PhoneScreen s([](auto& c) {
        c.phoneSummary = [](const TableResult<PhoneRow>& r) {
            return new QLabel(QString("%1 entries of %2 rows").arg(r.entries.size()).arg(r.allCount()));
        };
    });
    auto* slot = s.table->findChild<QWidget*>("table.phoneSummary");
    ASSERT_NE(slot, nullptr);
    auto text = [&] {
        const auto labels = slot->findChildren<QLabel*>();
        return labels.size() == 1 ? labels.front()->text() : QString("%1 labels").arg(labels.size());
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return text() == "6 entries of 6 rows"; }, 2000)) << text().toStdString();
    EXPECT_TRUE(slot->isVisible());
    s.controller->setQuery(TableQuery{}.copyWith({.groupBy = QString("kind")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return text() == "8 entries of 6 rows"; }, 2000)) << text().toStdString();

    PhoneScreen none;
    EXPECT_FALSE(none.table->findChild<QWidget*>("table.phoneSummary")->isVisible());
}

TEST(OrvikTablePhoneTest, HeadingNoticeStatsToolsAndBannerStackInOrder) {
    PhoneScreen s([](auto& c) {
        c.header = new QLabel("Sales orders");
        c.notice = QString("2 orders printed");
        c.stats = [](const TableResult<PhoneRow>& r) {
            auto* strip = new QLabel(QString("%1 orders · 210 in all").arg(r.allCount()));
            strip->setObjectName("stats.strip");
            strip->setMinimumWidth(900);  // wider than the phone: it scrolls sideways
            return strip;
        };
        c.phoneSummary = [](const TableResult<PhoneRow>&) { return new QLabel("banner"); };
    });
    auto* heading = s.table->findChild<QWidget*>("table.phoneHeading");
    auto* notice = s.table->findChild<QLabel*>("table.phoneNotice");
    auto* stats = s.table->findChild<QScrollArea*>("table.phoneStats");
    auto* search = s.table->findChild<QWidget*>("table.phoneSearch");
    auto* banner = s.table->findChild<QWidget*>("table.phoneSummary");
    ASSERT_TRUE(heading && notice && stats && search && banner);
    ASSERT_TRUE(QTest::qWaitFor([&] { return stats->isVisible(); }, 2000));
    EXPECT_TRUE(heading->isVisible());
    EXPECT_NE(heading->findChild<QLabel*>(), nullptr);
    EXPECT_EQ(notice->text(), "2 orders printed");
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(stats->widget()->objectName(), "stats.strip");
    EXPECT_EQ(static_cast<QLabel*>(stats->widget())->text(), "6 orders · 210 in all");
    EXPECT_LT(stats->viewport()->width(), 900);                              // the strip is wider than the phone
    EXPECT_FALSE(s.table->findChild<QWidget*>("table.stats")->isVisible());  // not above the panel too
    const auto top = [&](QWidget* w) { return w->mapTo(s.table, QPoint(0, 0)).y(); };
    EXPECT_LT(top(heading), top(notice));
    EXPECT_LT(top(notice), top(stats));
    EXPECT_LT(top(stats), top(search));
    EXPECT_LT(top(search), top(banner));

    // With page statistics switched off the strip goes; the rest stays.
    auto* scope = new OrvikPageStatsScope(false, s.table, &s.window);
    scope->setGeometry(0, 0, 380, 700);
    scope->show();
    s.table->refresh();
    QApplication::processEvents();
    EXPECT_FALSE(stats->isVisible());
    EXPECT_TRUE(heading->isVisible());
    EXPECT_TRUE(notice->isVisible());
}
