#include "orvik_core/reports/date_only.hpp"

#include <gtest/gtest.h>

namespace {

namespace reports = orvik_core::reports;

TEST(DateOnly, NormalizeKeepsTheDateOfAReadableText) {
    const struct {
        const char* text;
        const char* date;
    } cases[] = {
        {"2024-01-31", "2024-01-31"},
        {"2024-13-45", "2024-13-45"},  // the bare shape is taken as given
        {"2024-01-31T10:00:00Z", "2024-01-31"},
        {"2024-01-31t10:00", "2024-01-31"},
        {"2024-01-31 10:00", "2024-01-31"},
        {"2024-02-29T00:00:00Z", "2024-02-29"},
        {"2023-02-29T00:00:00Z", "1970-01-01"},
        {"2024-01-31X10:00", "1970-01-01"},
        {"2024-1-31", "1970-01-01"},
        {"", "1970-01-01"},
    };
    for (const auto& c : cases) EXPECT_EQ(reports::normalize_date_only(c.text), c.date) << c.text;
}

TEST(DateOnly, AddDaysCarriesThroughTheCalendar) {
    const struct {
        const char* date;
        std::int64_t days;
        const char* result;
    } cases[] = {
        {"2024-02-28", 1, "2024-02-29"},   {"2023-02-28", 1, "2023-03-01"},     {"2024-01-31", 30, "2024-03-01"},
        {"2024-13-45", 0, "2025-01-14"},   {"2024-02-00", 0, "2024-01-31"},     {"2024-00-15", 3, "2024-01-18"},
        {"0001-01-01", 365, "0002-01-01"}, {"1999-12-31", -3650, "1990-01-02"}, {"9999-12-31", 0, "9999-12-31"},
        {"not a date", 1, "1970-01-02"},
    };
    for (const auto& c : cases) EXPECT_EQ(reports::add_days(c.date, c.days), c.result) << c.date << " + " << c.days;
}

}  // namespace
