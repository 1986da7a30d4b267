#include "features/shared/sell_list_parts/sell_list_words.hpp"

#include <gtest/gtest.h>

#include <QWidget>

#include <cstdlib>
#include <ctime>

namespace {

using namespace orvik_app::shared;

// Runs the body with the process in a time zone that has daylight-saving time.
struct LocalZone {
    explicit LocalZone(const char* zone) {
        if (const char* tz = std::getenv("TZ")) before = tz;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone() {
        if (before.empty())
            unsetenv("TZ");
        else
            setenv("TZ", before.c_str(), 1);
        tzset();
    }
    std::string before;
};

TEST(SellListWordsTest, ADocumentIsPlacedOnItsDayAtTheMinuteOfItsCreation) {
    const QDateTime created(QDate(2025, 2, 27), QTime(9, 41, 27));  // local
    const QString createdText = created.toUTC().toString(Qt::ISODateWithMs);
    const struct {
        const char* name;
        QString date, createdAt;
        QDateTime expected;
    } cases[] = {
        {"a plain day", "2025-03-04", createdText, QDateTime(QDate(2025, 3, 4), QTime(9, 41))},
        {"a date with a zone gives its UTC day", "2025-03-04T23:30:00-05:00", createdText,
         QDateTime(QDate(2025, 3, 5), QTime(9, 41))},
        {"no date: the created time", "soon", createdText, created},
        {"neither", "", "later", QDateTime(QDate(1970, 1, 1), QTime(0, 0))},
        {"no created time: midnight", "2025-03-04", "", QDateTime(QDate(2025, 3, 4), QTime(0, 0))},
    };
    for (const auto& c : cases) EXPECT_EQ(documentMoment(c.date, c.createdAt), c.expected) << c.name;
}

TEST(SellListWordsTest, WholeDaysCountAcrossDaylightSavingChanges) {
    LocalZone zone("Europe/London");  // clocks change on 30 March and 26 October 2025
    // The zone is in effect: 30 March has 23 hours.
    ASSERT_EQ(QDateTime(QDate(2025, 3, 30), QTime(0, 0)).secsTo(QDateTime(QDate(2025, 3, 31), QTime(0, 0))), 23 * 3600);
    const struct {
        QDate day, today;
        int expected;
    } cases[] = {
        {QDate(2025, 3, 11), QDate(2025, 3, 10), 1},   {QDate(2025, 3, 10), QDate(2025, 3, 10), 0},
        {QDate(2025, 3, 9), QDate(2025, 3, 10), -1},   {QDate(2025, 3, 31), QDate(2025, 3, 30), 1},
        {QDate(2025, 3, 30), QDate(2025, 3, 29), 1},   {QDate(2025, 3, 29), QDate(2025, 3, 30), -1},
        {QDate(2025, 10, 27), QDate(2025, 10, 26), 1}, {QDate(2025, 10, 26), QDate(2025, 10, 27), -1},
        {QDate(2025, 4, 30), QDate(2025, 3, 1), 60},
    };
    for (const auto& c : cases) EXPECT_EQ(daysFromToday(c.day, c.today), c.expected) << c.day.toString().toStdString();
}

TEST(SellListWordsTest, TheTableWordsFollowTheLanguageAndTheRangeNamesTheFilteredTotal) {
    QWidget en, sw;
    en.setProperty("orvikLocale", "en");
    sw.setProperty("orvikLocale", "sw");
    const auto build = [](const QWidget* w) {
        return sellTableLabels(
            w, [](int m, int n) { return QString("%1 of %2 invoices match").arg(m).arg(n); }, "Search invoices",
            [](int n) { return QString("Show %1 invoices").arg(n); },
            [](int n) { return QString("all %1 matching invoices, not just this page").arg(n); },
            [](int n) { return QString("%1 in view").arg(n); });
    };
    const auto english = build(&en);
    const auto swahili = build(&sw);
    EXPECT_EQ(english.all, "All");
    EXPECT_EQ(swahili.all, "Zote");
    EXPECT_EQ(swahili.filters, "Vichujio");
    EXPECT_EQ(swahili.group, "Panga kwa");
    EXPECT_EQ(swahili.sort, "Mpangilio");
    EXPECT_EQ(swahili.columns, "Safu");
    EXPECT_EQ(swahili.rowsPerPage, "Mistari kwa ukurasa");
    EXPECT_EQ(swahili.shownColumns, "Zinazoonekana · buruta kupanga");
    EXPECT_EQ(swahili.hiddenColumns, "Zilizofichwa");
    EXPECT_EQ(swahili.comfortable, "Nafasi pana");
    EXPECT_EQ(swahili.last7Days, std::optional<QString>("Siku 7"));
    EXPECT_EQ(swahili.last30Days, std::optional<QString>("Siku 30"));
    EXPECT_EQ(swahili.custom, std::optional<QString>("Tarehe na saa maalum"));
    EXPECT_EQ(english.custom, std::optional<QString>("Custom date and time"));
    EXPECT_EQ(swahili.quickLook, std::optional<QString>("Mtazamo wa haraka"));
    // The list's own texts pass through unchanged, in both languages.
    EXPECT_EQ(swahili.searchHint, "Search invoices");
    EXPECT_EQ(swahili.match(40, 120), "40 of 120 invoices match");
    EXPECT_EQ(english.show(3), "Show 3 invoices");
    EXPECT_EQ(english.totals(9), "all 9 matching invoices, not just this page");
    EXPECT_EQ(english.viewTotals(4), "4 in view");

    EXPECT_EQ(english.showing(1, 25, 120, 120), "Showing 1–25 of 120");
    EXPECT_EQ(english.showing(1, 25, 40, 120), "Showing 1–25 of 40 · filtered from 120");
    EXPECT_EQ(swahili.showing(1, 25, 120, 120), "Inaonyesha 1–25 kati ya 120");
    EXPECT_EQ(swahili.showing(1, 25, 40, 120), "Inaonyesha 1–25 kati ya 40 · zimechujwa kutoka 120");
    const auto own = sellTableLabels(&en, {}, "", {}, {}, {},
                                     [](int f, int l, int, int) { return QString("%1..%2").arg(f).arg(l); });
    EXPECT_EQ(own.showing(3, 4, 9, 9), "3..4");
}

}  // namespace
