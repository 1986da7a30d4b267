#include "features/shared/formatting.hpp"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <limits>

namespace {

using namespace orvik_app::shared;

TEST(FormattingTest, MonogramsTakeTheInitialsOfTheFirstTwoWords) {
    const struct {
        QString name;
        QString expected;
    } cases[] = {
        {"Mama Ntilie Shop", "MN"},
        {"Juma", "JU"},
        {"A", "A"},
        {"O'Brien & Sons", "OB"},
        {"", "?"},
        {"   ", "?"},
        {"---", "--"},
        {"  amina   baraka ", "AB"},
        {"élodie", "ÉL"},
        {"2 Brothers", "2B"},
        {"😀 Cafe", "CA"},
    };
    for (const auto& c : cases) EXPECT_EQ(monogramOf(c.name), c.expected) << c.name.toStdString();
}

TEST(FormattingTest, QuantitiesAreWholeWithoutAPointAndShortestOtherwise) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {
        {3.0, "3"},
        {-2.0, "-2"},
        {-0.0, "0"},
        {2.50, "2.5"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1e15, "1000000000000000"},
        {std::nan(""), "NaN"},
        {-0.125, "-0.125"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatQuantity(c.value), c.expected) << c.value;
    EXPECT_EQ(formatQuantityNum(std::int64_t(4)), "4");
    EXPECT_EQ(formatQuantityNum(4.25), "4.25");
}

TEST(FormattingTest, MeasuresRoundHalvesAwayFromZeroInDoublePrecision) {
    const struct {
        double value;
        int decimals;
        const char* expected;
    } cases[] = {
        {2.3456, 3, "2.346"},  {2.5, 3, "2.5"},  {7.0004, 3, "7"},   {2.25, 1, "2.3"},     {-2.25, 1, "-2.3"},
        {0.1 + 0.2, 3, "0.3"}, {0.05, 1, "0.1"}, {0.5005, 3, "0.5"}, {1.0005, 3, "1.001"}, {-0.0004, 3, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(formatMeasure(c.value, c.decimals), c.expected) << c.value;
}

TEST(FormattingTest, StampsAreReadFastOrByTheStandardReader) {
    const QDateTime utc930 = QDateTime(QDate(2025, 3, 1), QTime(9, 30), QTimeZone::utc());
    const struct {
        QString text;
        std::optional<QDateTime> expected;
    } cases[] = {
        {"2025-03-01", QDateTime(QDate(2025, 3, 1), QTime(0, 0))},
        {"2025-03-01T09:30Z", utc930},
        {"2025-03-01T09:30:15.250Z", utc930.addSecs(15)},
        {"2025-03-01T09:30:15Z", utc930.addSecs(15)},
        {"2025-03-01T09:30:15+03:00", QDateTime(QDate(2025, 3, 1), QTime(6, 30, 15), QTimeZone::utc())},
        {"2025-02-31", QDateTime(QDate(2025, 3, 3), QTime(0, 0))},  // rolls over as the date constructor does
        {"01/03/2025", std::nullopt},
        {"", std::nullopt},
        {"2025-13-01", std::nullopt},
        {"2025-03-0x", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = fastIsoDate(c.text);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.text.toStdString();
        if (got) {
            EXPECT_EQ(got->toMSecsSinceEpoch(), c.expected->toMSecsSinceEpoch()) << c.text.toStdString();
        }
    }
    // The date-only form is local midnight; the Z forms are UTC.
    EXPECT_EQ(fastIsoDate("2025-03-01")->timeSpec(), Qt::LocalTime);
    EXPECT_EQ(fastIsoDate("2025-03-01T09:30Z")->offsetFromUtc(), 0);
    EXPECT_EQ(fastIsoDate("2025-03-01T09:30:15.250Z")->time().msec(), 0);  // fractions dropped
}

}  // namespace
