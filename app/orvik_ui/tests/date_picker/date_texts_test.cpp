#include "date_picker/date_texts.hpp"

#include <gtest/gtest.h>

using namespace orvik_ui::date_picker;

namespace {

TEST(DateTexts, HumanDaysAndRangesInBothLanguages) {
    struct Case {
        QDate start, end;
        const char* locale;
        QString expected;
    };
    const Case cases[] = {
        {{2026, 3, 5}, {2026, 3, 5}, "en", "5 Mar 2026"},
        {{2026, 3, 5}, {2026, 3, 5}, "sw", "5 Mac 2026"},
        {{2026, 3, 3}, {2026, 3, 7}, "en", QString::fromUtf8("3–7 Mar 2026")},
        {{2026, 2, 28}, {2026, 3, 3}, "en", QString::fromUtf8("28 Feb – 3 Mar 2026")},
        {{2025, 12, 30}, {2026, 1, 2}, "en", QString::fromUtf8("30 Dec 2025 – 2 Jan 2026")},
        {{2025, 12, 30}, {2026, 1, 2}, "sw", QString::fromUtf8("30 Des 2025 – 2 Jan 2026")},
        {{2026, 8, 1}, {2026, 5, 9}, "sw-TZ", QString::fromUtf8("1 Ago – 9 Mei 2026")},  // as given, not swapped
        {{2026, 10, 31}, {2026, 10, 1}, "fr", QString::fromUtf8("31–1 Oct 2026")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orvikHumanRange(c.start, c.end, c.locale), c.expected) << c.expected.toStdString();
    EXPECT_EQ(orvikHumanDay(QDate(2026, 12, 1)), "1 Dec 2026");
}

TEST(DateTexts, ClockAndIsoDayWriting) {
    EXPECT_EQ(orvikClock(QTime(7, 5)), "07:05");
    EXPECT_EQ(orvikClock(QTime(23, 59)), "23:59");
    EXPECT_EQ(orvikIsoDay(QDate(2026, 3, 5)), "2026-03-05");
    EXPECT_EQ(orvikIsoDay(QDate(987, 1, 9)), "0987-01-09");
    EXPECT_EQ(orvikIsoDay(std::nullopt), "");
}

TEST(DateTexts, ParsingTypedDays) {
    struct Case {
        QString text;
        std::optional<QDate> expected;
    };
    const Case cases[] = {
        {"  2026-03-05 ", QDate(2026, 3, 5)},
        {"20260305", QDate(2026, 3, 5)},
        {"2026-03-05T23:30:00", QDate(2026, 3, 5)},        // no zone: the date as written
        {"2026-03-05T23:30:00+03:00", QDate(2026, 3, 5)},  // UTC 20:30 the same day
        {"2026-03-05T01:30:00+03:00", QDate(2026, 3, 4)},  // UTC 22:30 the day before
        {"2026-03-05T23:30:00-02:00", QDate(2026, 3, 6)},
        {"2026-03-05T10:00Z", QDate(2026, 3, 5)},
        {"2026-02-30", std::nullopt},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"yesterday", std::nullopt},
        {"5/3/2026", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(orvikParseIsoDay(c.text), c.expected) << c.text.toStdString();
}

TEST(DateTexts, ParsingTypedClockTimes) {
    struct Case {
        QString text;
        std::optional<QTime> expected;
    };
    const Case cases[] = {
        {"0930", QTime(9, 30)},  {"9:30", QTime(9, 30)}, {"9", QTime(9, 0)},     {"23:59", QTime(23, 59)},
        {" 7:05 ", QTime(7, 5)}, {"7:5", QTime(7, 5)},   {"00:00", QTime(0, 0)}, {"24:00", std::nullopt},
        {"12:60", std::nullopt}, {"930", std::nullopt},  {"", std::nullopt},     {"9:30pm", std::nullopt},
        {"-1", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(orvikParseClock(c.text), c.expected) << c.text.toStdString();
}

}  // namespace
