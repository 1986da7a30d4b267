#include "orvik_ui/foundation/till_time.hpp"
#include "orvik_ui/table/page_stats.hpp"
#include "orvik_ui/table/table_dates.hpp"
#include "orvik_ui/table/table_value_tests.hpp"

#include "support/gallery.hpp"

#include <gtest/gtest.h>

#include <QLabel>

using namespace orvik_ui::table;
using orvik_ui::foundation::tillTime;

namespace {

// Tests run with TZ=UTC, so local and UTC days agree.
QDateTime localAt(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

TEST(TableDateTimeRangeTest, ResolvesPresetsOnLocalDays) {
    using P = TableDatePreset;
    struct Case {
        const char* name;
        TableDateTimeRange range;
        QDateTime now;
        std::optional<QDateTime> start, end;
    };
    const Case cases[] = {
        {"all time", TableDateTimeRange(P::allTime), localAt(2026, 3, 15, 10), std::nullopt, std::nullopt},
        {"last 7 days is today and 6 before", TableDateTimeRange(P::last7Days), localAt(2026, 3, 15, 10),
         localAt(2026, 3, 9), localAt(2026, 3, 16)},
        {"last 30 days across February", TableDateTimeRange(P::last30Days), localAt(2026, 3, 15, 10),
         localAt(2026, 2, 14), localAt(2026, 3, 16)},
        {"this month on 31 January", TableDateTimeRange(P::thisMonth), localAt(2026, 1, 31, 22), localAt(2026, 1, 1),
         localAt(2026, 2, 1)},
        {"today on 31 December", TableDateTimeRange(P::today), localAt(2026, 12, 31, 23, 59), localAt(2026, 12, 31),
         localAt(2027, 1, 1)},
        {"custom only from", TableDateTimeRange(P::custom, localAt(2026, 5, 1)), localAt(2026, 3, 15),
         localAt(2026, 5, 1), std::nullopt},
        {"custom only to, whole minute", TableDateTimeRange(P::custom, std::nullopt, localAt(2026, 5, 20, 23, 59)),
         localAt(2026, 3, 15), std::nullopt, localAt(2026, 5, 21)},
    };
    for (const Case& c : cases) {
        const auto [start, end] = c.range.resolve(c.now);
        EXPECT_EQ(start, c.start) << c.name;
        EXPECT_EQ(end, c.end) << c.name;
    }
    const TableDateTimeRange week(P::last7Days);
    EXPECT_FALSE(week.contains(localAt(2026, 3, 8, 23, 59), localAt(2026, 3, 15, 10)));
    EXPECT_TRUE(week.contains(localAt(2026, 3, 15, 23, 59), localAt(2026, 3, 15, 10)));
    const TableDateTimeRange may(P::custom, std::nullopt, localAt(2026, 5, 20, 23, 59));
    EXPECT_TRUE(may.contains(localAt(2026, 5, 20, 23, 59, 30), localAt(2026, 3, 1)));
    EXPECT_FALSE(may.contains(localAt(2026, 5, 21), localAt(2026, 3, 1)));

    EXPECT_TRUE(TableDateTimeRange(P::allTime).isEmpty());
    EXPECT_TRUE(TableDateTimeRange(P::custom).isEmpty());
    EXPECT_FALSE(TableDateTimeRange(P::custom, localAt(2026, 1, 1)).isEmpty());
    EXPECT_TRUE(TableDateTimeRange(P::today).equals(TableDateTimeRange(P::today)));
    EXPECT_FALSE(
        TableDateTimeRange(P::custom, localAt(2026, 1, 1)).equals(TableDateTimeRange(P::custom, localAt(2026, 1, 2))));
}

TEST(TableDateTimeFilterTest, RowsWithoutDatesFailActiveWindows) {
    struct Row {
        std::optional<QDateTime> at;
    };
    const TableDateTimeFilter<Row> f(
        "at", [](const Row& r) { return r.at; }, [] { return localAt(2026, 3, 15, 10); });
    const TableDateTimeRange month(TableDatePreset::thisMonth), all(TableDatePreset::allTime),
        open(TableDatePreset::custom);
    const TableChoiceValue other(QStringList{"x"});
    EXPECT_TRUE(f.test(Row{localAt(2026, 3, 1)}, &month));
    EXPECT_FALSE(f.test(Row{localAt(2026, 2, 28, 23, 59)}, &month));
    EXPECT_FALSE(f.test(Row{}, &month));
    EXPECT_TRUE(f.test(Row{}, &all));
    EXPECT_TRUE(f.test(Row{}, &open));
    EXPECT_TRUE(f.test(Row{}, &other));
}

TEST(TableChoiceTest, ToggleEqualityAndFilter) {
    const TableChoiceValue a(QStringList{"paid", "open"});
    EXPECT_TRUE(a.equals(TableChoiceValue(QStringList{"open", "paid"})));
    EXPECT_EQ(a.hash(), TableChoiceValue(QStringList{"open", "paid"}).hash());
    EXPECT_EQ(a.toggle("paid").chosen, QStringList{"open"});
    EXPECT_EQ(a.toggle("void").chosen, (QStringList{"paid", "open", "void"}));
    EXPECT_TRUE(a.toggle("paid").toggle("open").isEmpty());
    struct Row {
        QStringList tags;
    };
    const TableChoiceFilter<Row> f("tag", [](const Row& r) { return r.tags; });
    EXPECT_TRUE(f.test(Row{{"x", "open"}}, &a));
    EXPECT_FALSE(f.test(Row{{"x"}}, &a));
    const TableChoiceValue none;
    EXPECT_TRUE(f.test(Row{{}}, &none));
}

TEST(TableDateTextsTest, WhenDateAndWindow) {
    const QDateTime now = localAt(2026, 3, 15, 10);
    struct Case {
        const char* name;
        QString got, want;
    };
    const Case cases[] = {
        {"today", orvikTableWhen("en", localAt(2026, 3, 15, 9, 5), now), "Today · 09:05"},
        {"yesterday in Swahili", orvikTableWhen("sw", localAt(2026, 3, 14, 23, 59), now), "Jana · 23:59"},
        {"two days back", orvikTableWhen("en", localAt(2026, 3, 13, 8), now), "13 Mar · 08:00"},
        {"tomorrow is dated, not today", orvikTableWhen("en", localAt(2026, 3, 16, 8), now), "16 Mar · 08:00"},
        {"another year keeps it", orvikTableWhen("sw", localAt(2025, 8, 1, 7, 30), now), "1 Ago 2025 · 07:30"},
        {"grouped shows the time alone", orvikTableWhen("en", localAt(2025, 8, 1, 7, 30), now, true), "07:30"},
        {"date keeps the year by default", orvikTableDate("en", localAt(2026, 3, 5), false, true, now), "5 Mar 2026"},
        {"date drops this year", orvikTableDate("en", localAt(2026, 3, 5), false, false, now), "5 Mar"},
        {"date keeps another year", orvikTableDate("en", localAt(2024, 3, 5), false, false, now), "5 Mar 2024"},
        {"weekday in Swahili", orvikTableDate("sw", localAt(2026, 3, 16), true, true, now), "Jtt 16 Mac 2026"},
        {"window one day", orvikTableWindowText("en", localAt(2026, 3, 5), localAt(2026, 3, 5)), "5 Mar 2026"},
        {"window within a month", orvikTableWindowText("en", localAt(2026, 3, 3), localAt(2026, 3, 7, 23, 59)),
         "3–7 Mar 2026"},
        {"window across months", orvikTableWindowText("en", localAt(2026, 2, 28), localAt(2026, 3, 3)),
         "28 Feb – 3 Mar 2026"},
        {"window across years", orvikTableWindowText("en", localAt(2025, 12, 30), localAt(2026, 1, 2)),
         "30 Dec 2025 – 2 Jan 2026"},
        {"open start", orvikTableWindowText("en", std::nullopt, localAt(2026, 3, 7)), "… – 7 Mar 2026"},
        {"open end with arrow", orvikTableWindowText("en", localAt(2026, 3, 7), std::nullopt, true), "7 Mar 2026 → …"},
        {"times except midnight and 23:59",
         orvikTableWindowText("en", localAt(2026, 12, 28, 9, 30), localAt(2026, 12, 31, 23, 59), true, true),
         "28 Dec 2026 09:30 → 31 Dec 2026"},
        {"nothing", orvikTableWindowText("en", std::nullopt, std::nullopt), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.name;
    EXPECT_EQ(tillTime(QDateTime(QDate(2026, 1, 1), QTime(7, 5), Qt::OffsetFromUTC, 3 * 3600)), "07:05");
}

TEST(OrvikPageStatsTest, FollowsTheNearestScope) {
    auto* strip = new QLabel("12 sales today");
    auto* stats = new OrvikPageStats(strip);
    EXPECT_TRUE(OrvikPageStatsScope::visibleOf(stats));  // no scope: shown
    auto* scope = new OrvikPageStatsScope(false, stats);
    showWidgetAt(scope, 300);
    EXPECT_FALSE(OrvikPageStatsScope::visibleOf(stats));
    EXPECT_EQ(stats->height(), 0);
    EXPECT_FALSE(strip->isVisible());
    scope->setStatsVisible(true);
    showWidgetAt(scope, 300);
    EXPECT_TRUE(strip->isVisible());
    EXPECT_GT(stats->height(), 0);
    delete scope;
}

}  // namespace
