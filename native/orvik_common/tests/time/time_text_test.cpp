#include "orvik_common/time/time_text.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace std::chrono;
using orvik_common::time::Instant;
using orvik_common::time::parse_rfc3339;

Instant utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return Instant{sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s}};
}

// Sets TZ for one scope and puts the previous value back.
class TimeZoneScope {
  public:
    // announce = false leaves tzset() to the code under test, as when the
    // zone changes under a running process.
    explicit TimeZoneScope(const char* zone, bool announce = true) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        if (announce) tzset();
    }
    ~TimeZoneScope() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    TimeZoneScope(const TimeZoneScope&) = delete;
    TimeZoneScope& operator=(const TimeZoneScope&) = delete;

  private:
    std::optional<std::string> previous_;
};

TEST(TimeText, NowHasMillisecondUtcShape) {
    const auto before = floor<milliseconds>(system_clock::now());
    const std::string now = orvik_common::time::now_iso8601_utc();
    const auto after = system_clock::now();
    EXPECT_TRUE(std::regex_match(now, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z)"))) << now;
    const auto parsed = parse_rfc3339(now);
    ASSERT_TRUE(parsed.has_value()) << now;
    EXPECT_GE(*parsed, before);
    EXPECT_LE(*parsed, after);
}

TEST(TimeText, Iso8601OfKnownInstants) {
    struct Case {
        Instant instant;
        const char* text;
    };
    const std::vector<Case> cases = {
        {Instant{}, "1970-01-01T00:00:00.000Z"},
        {utc(2026, 3, 31, 22, 30), "2026-03-31T22:30:00.000Z"},
        {utc(2026, 3, 31, 22, 30, 5) + nanoseconds{999999999}, "2026-03-31T22:30:05.999Z"},  // truncated, not rounded
        {utc(2024, 2, 29, 12) + milliseconds{500}, "2024-02-29T12:00:00.500Z"},
        {utc(2024, 12, 31, 23, 59, 59) + microseconds{1500}, "2024-12-31T23:59:59.001Z"},
        {Instant{} - nanoseconds{1}, "1969-12-31T23:59:59.999Z"},  // floored before the epoch
        {Instant{} - milliseconds{1001}, "1969-12-31T23:59:58.999Z"},
        {utc(1900, 1, 1), "1900-01-01T00:00:00.000Z"},
        {utc(2200, 12, 31, 23, 59, 59), "2200-12-31T23:59:59.000Z"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orvik_common::time::iso8601_utc(c.instant), c.text);
    }
}

TEST(TimeText, Rfc3339UtcUsesFewestExactFractionDigits) {
    const Instant base = utc(2026, 3, 1, 9, 15, 2);
    EXPECT_EQ(orvik_common::time::rfc3339_utc(base), "2026-03-01T09:15:02+00:00");
    EXPECT_EQ(orvik_common::time::rfc3339_utc(base + milliseconds{120}), "2026-03-01T09:15:02.120+00:00");
    EXPECT_EQ(orvik_common::time::rfc3339_utc(base + microseconds{123456}), "2026-03-01T09:15:02.123456+00:00");
    EXPECT_EQ(orvik_common::time::rfc3339_utc(base + nanoseconds{1}), "2026-03-01T09:15:02.000000001+00:00");
    EXPECT_EQ(orvik_common::time::rfc3339_utc(Instant{} - nanoseconds{1}), "1969-12-31T23:59:59.999999999+00:00");
}

TEST(TimeText, ParseRfc3339AcceptsTable) {
    struct Case {
        const char* text;
        Instant expected;
    };
    const Instant base = utc(2026, 3, 31, 22, 30);
    const std::vector<Case> cases = {
        {"2026-03-31T22:30:00Z", base},
        {"2026-03-31T22:30:00z", base},
        {"2026-03-31t22:30:00Z", base},
        {"2026-04-01T01:30:00+03:00", base},
        {"2026-03-31T17:00:00-05:30", base},
        {"2026-03-31T22:30:00+00:00", base},
        {"2026-03-31T22:30:00-00:00", base},
        {"2026-03-31T22:30:00.5Z", base + milliseconds{500}},
        {"2026-03-31T22:30:00.250+03:00", base - hours{3} + milliseconds{250}},
        {"2026-03-31T22:30:00.123456789Z", base + nanoseconds{123456789}},
        {"2026-03-31T22:30:00.1234567899Z", base + nanoseconds{123456789}},  // beyond nanoseconds dropped
        {"2026-03-31T22:30:00.000Z", base},
        {"2024-02-29T00:00:00Z", utc(2024, 2, 29)},
        {"2000-02-29T23:59:59+23:59", utc(2000, 2, 29, 0, 0, 59)},
        {"2016-12-31T23:59:60Z", utc(2017, 1, 1)},  // leap second
        {"1970-01-01T00:00:00Z", Instant{}},
        {"1969-12-31T23:59:59.999Z", Instant{} - milliseconds{1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parse_rfc3339(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected) << orvik_common::time::rfc3339_utc(*parsed);
    }
}

TEST(TimeText, ParseRfc3339RefusesTable) {
    const std::vector<std::string> texts = {
        "",
        "2026-03-31",
        "2026-03-31T22:30:00",       // no offset
        "2026-03-31 22:30:00Z",      // space separator
        "2026-03-31T22:30Z",         // no seconds
        "2026-03-31T22:30:00+0300",  // offset without colon
        "2026-03-31T22:30:00+03",
        "2026-03-31T22:30:00.Z",  // empty fraction
        "2026-03-31T22:30:00,5Z",
        "2026-13-01T00:00:00Z",
        "2026-00-10T00:00:00Z",
        "2026-02-29T00:00:00Z",  // not a leap year
        "1900-02-29T00:00:00Z",
        "2025-04-31T00:00:00Z",
        "2026-04-00T00:00:00Z",
        "2026-03-31T24:00:00Z",
        "2026-03-31T22:60:00Z",
        "2026-03-31T22:30:61Z",
        "2026-03-31T22:30:00+24:00",
        "2026-03-31T22:30:00+03:60",
        "2026-3-31T22:30:00Z",
        "26-03-31T22:30:00Z",
        "+2026-03-31T22:30:00Z",
        " 2026-03-31T22:30:00Z",
        "2026-03-31T22:30:00Z ",
        "2026-03-31T22:30:00ZZ",
        "2026-03-31T22:30:00\xEF\xBC\xBA",  // full-width Z
        "2026-03-31T2a:30:00Z",
        "1600-01-01T00:00:00Z",  // before the range of Instant
        "9999-12-31T23:59:59Z",  // after it
        std::string("2026-03-31T22:30:00Z\0", 21),
    };
    for (const auto& text : texts) {
        EXPECT_FALSE(parse_rfc3339(text).has_value()) << text;
    }
}

TEST(TimeText, ParseThenFormatRoundTrips) {
    for (const char* text : {"2026-03-31T22:30:00.000Z", "1999-12-31T23:59:59.999Z", "2038-01-19T03:14:08.001Z"}) {
        const auto parsed = parse_rfc3339(text);
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(orvik_common::time::iso8601_utc(*parsed), text);
    }
}

TEST(TimeText, LocalDateFollowsTimeZoneRules) {
    struct Case {
        const char* zone;
        Instant instant;
        const char* date;
    };
    const std::vector<Case> cases = {
        {"UTC", utc(2026, 3, 31, 22, 30), "2026-03-31"},
        {"<+03>-3", utc(2026, 3, 31, 22, 30), "2026-04-01"},  // POSIX signs are west-positive
        {"<-05>5", utc(2026, 4, 1, 1), "2026-03-31"},
        {"<-05>5", utc(2026, 4, 1, 5), "2026-04-01"},
        // US rules by POSIX text: summer time from the second Sunday of March.
        {"EST5EDT,M3.2.0,M11.1.0", utc(2026, 3, 8, 4, 30), "2026-03-07"},   // still -05:00
        {"EST5EDT,M3.2.0,M11.1.0", utc(2026, 3, 9, 4, 30), "2026-03-09"},   // -04:00 already
        {"EST5EDT,M3.2.0,M11.1.0", utc(2026, 11, 2, 4, 30), "2026-11-01"},  // back to -05:00
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        const TimeZoneScope zone(c.zone);
        EXPECT_EQ(orvik_common::time::local_date(c.instant), c.date) << orvik_common::time::iso8601_utc(c.instant);
    }
}

TEST(TimeText, LocalDateOnDaylightSavingChangeDay) {
    if (!std::filesystem::exists("/usr/share/zoneinfo/America/New_York")) {
        GTEST_SKIP() << "no time-zone database on this machine";
    }
    const TimeZoneScope zone("America/New_York");
    // 2026-03-08: clocks go from 02:00 EST to 03:00 EDT (07:00Z).
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 3, 8, 4, 59, 59)), "2026-03-07");  // 23:59:59 EST
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 3, 8, 5)), "2026-03-08");          // 00:00 EST
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 3, 8, 7)), "2026-03-08");          // 03:00 EDT
    // The next midnight is at 04:00Z under summer time, not 05:00Z.
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 3, 9, 3, 59, 59)), "2026-03-08");
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 3, 9, 4)), "2026-03-09");
    // 2026-11-01: back to EST at 06:00Z; that day lasts until 05:00Z on the 2nd.
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 11, 1, 3, 59, 59)), "2026-10-31");
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 11, 2, 4, 30)), "2026-11-01");
    EXPECT_EQ(orvik_common::time::local_date(utc(2026, 11, 2, 5)), "2026-11-02");
}

TEST(TimeText, LocalDateOfNamedZonesAcrossOddTransitions) {
    struct Case {
        const char* zone;
        const char* instant;
        const char* date;
    };
    const std::vector<Case> cases = {
        // Samoa skipped 2011-12-30 entirely: -10:00 straight to +14:00.
        {"Pacific/Apia", "2011-12-30T09:59:59Z", "2011-12-29"},
        {"Pacific/Apia", "2011-12-30T10:00:00Z", "2011-12-31"},
        // Half-hour summer time: +11:00 until 2026-04-05 02:00, then +10:30.
        {"Australia/Lord_Howe", "2026-04-04T12:59:59Z", "2026-04-04"},
        {"Australia/Lord_Howe", "2026-04-04T13:00:00Z", "2026-04-05"},
        {"Australia/Lord_Howe", "2026-04-05T13:15:00Z", "2026-04-05"},  // 23:45 at +10:30
        {"Australia/Lord_Howe", "2026-04-05T13:30:00Z", "2026-04-06"},
        {"America/St_Johns", "2026-01-15T03:29:59Z", "2026-01-14"},  // -03:30
        {"America/St_Johns", "2026-01-15T03:30:00Z", "2026-01-15"},
        // The repeated hour of 2026-10-25 (01:00-02:00 twice) stays on that day.
        {"Europe/London", "2026-10-24T22:59:59Z", "2026-10-24"},
        {"Europe/London", "2026-10-24T23:00:00Z", "2026-10-25"},
        {"Europe/London", "2026-10-25T00:30:00Z", "2026-10-25"},  // 01:30 BST
        {"Europe/London", "2026-10-25T01:30:00Z", "2026-10-25"},  // 01:30 GMT
        {"Europe/London", "2026-10-25T23:59:59Z", "2026-10-25"},
        {"Europe/London", "2026-10-26T00:00:00Z", "2026-10-26"},
        {"Pacific/Kiritimati", "2026-06-30T09:59:59Z", "2026-06-30"},  // +14:00
        {"Pacific/Kiritimati", "2026-06-30T10:00:00Z", "2026-07-01"},
        // Before 1970 and past 2038 (the zone file's closing rule).
        {"America/New_York", "1969-07-21T02:56:00Z", "1969-07-20"},
        {"America/New_York", "2100-07-01T03:30:00Z", "2100-06-30"},  // EDT
        {"America/New_York", "2100-01-01T04:30:00Z", "2099-12-31"},  // EST
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.instant);
        if (!std::filesystem::exists(std::string("/usr/share/zoneinfo/") + c.zone)) {
            GTEST_SKIP() << "no time-zone database entry for " << c.zone;
        }
        const TimeZoneScope zone(c.zone);
        const auto instant = parse_rfc3339(c.instant);
        ASSERT_TRUE(instant.has_value());
        EXPECT_EQ(orvik_common::time::local_date(*instant), c.date);
    }
}

TEST(TimeText, LocalDateFollowsZoneChangedWhileRunning) {
    // The device's zone may change under a running process; each call must
    // use the rules in force at that call, not those of the first call.
    const Instant instant = utc(2026, 3, 31, 22, 30);
    {
        const TimeZoneScope zone("UTC");
        EXPECT_EQ(orvik_common::time::local_date(instant), "2026-03-31");
    }
    const TimeZoneScope east("<+03>-3", /*announce=*/false);
    EXPECT_EQ(orvik_common::time::local_date(instant), "2026-04-01");
    {
        const TimeZoneScope west("<-05>5", /*announce=*/false);
        EXPECT_EQ(orvik_common::time::local_date(utc(2026, 4, 1, 1)), "2026-03-31");
    }
}

TEST(TimeText, TimeZoneScopeRestoresPreviousZone) {
    const char* before = std::getenv("TZ");
    const std::optional<std::string> saved = before ? std::optional<std::string>(before) : std::nullopt;
    {
        const TimeZoneScope zone("<+03>-3");
        EXPECT_EQ(orvik_common::time::local_date(utc(2026, 3, 31, 22, 30)), "2026-04-01");
    }
    const char* after = std::getenv("TZ");
    EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt, saved);
}

TEST(TimeText, DateAtOffset) {
    struct Case {
        Instant instant;
        std::int32_t offset;
        const char* date;
    };
    const std::vector<Case> cases = {
        {utc(2026, 3, 31, 22, 30), 0, "2026-03-31"},
        {utc(2026, 3, 31, 22, 30), 3 * 3600, "2026-04-01"},
        {utc(2026, 4, 1, 1), -5 * 3600, "2026-03-31"},
        {utc(2026, 4, 1, 1), -3600, "2026-04-01"},
        {utc(2026, 12, 31, 10), 14 * 3600, "2027-01-01"},
        {utc(2026, 1, 1, 11, 59), -12 * 3600, "2025-12-31"},
        {utc(2024, 2, 28, 23), 3600, "2024-02-29"},
        {Instant{} - nanoseconds{1}, 0, "1969-12-31"},
        {utc(2026, 3, 31, 23, 59, 59) + milliseconds{999}, 0, "2026-03-31"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(orvik_common::time::date_at_offset(c.instant, c.offset), c.date)
            << orvik_common::time::iso8601_utc(c.instant) << " at " << c.offset;
    }
}

TEST(TimeText, UnixMillisFloors) {
    EXPECT_EQ(orvik_common::time::unix_millis(Instant{}), 0);
    EXPECT_EQ(orvik_common::time::unix_millis(Instant{} + microseconds{1999}), 1);
    EXPECT_EQ(orvik_common::time::unix_millis(Instant{} - nanoseconds{1}), -1);
    EXPECT_EQ(orvik_common::time::unix_millis(utc(2026, 3, 31, 22, 30)), 1774996200000);
    EXPECT_EQ(orvik_common::time::from_unix_millis(1774996200000), utc(2026, 3, 31, 22, 30));
    EXPECT_EQ(orvik_common::time::unix_millis(orvik_common::time::from_unix_millis(-1234567)), -1234567);
}

}  // namespace

namespace {

TEST(TimeText, DateTextPadsTheYear) {
    using orvik_common::time::date_text;
    EXPECT_EQ(date_text(year{2024} / 2 / 29), "2024-02-29");
    EXPECT_EQ(date_text(year{999} / 5 / 1), "0999-05-01");
    EXPECT_EQ(date_text(year{0} / 1 / 1), "0000-01-01");
    EXPECT_EQ(date_text(year{12345} / 12 / 31), "12345-12-31");
}

TEST(TimeText, ParseDateIsStrict) {
    using orvik_common::time::parse_date;
    struct Case {
        const char* text;
        std::optional<year_month_day> date;
    };
    const Case cases[] = {
        {"2024-02-29", year{2024} / 2 / 29},
        {"0999-05-01", year{999} / 5 / 1},
        {"1970-01-01", year{1970} / 1 / 1},
        {"2023-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-04-31", std::nullopt},
        {"2024-1-05", std::nullopt},
        {"2024-01-05T00:00", std::nullopt},
        {" 2024-01-05", std::nullopt},
        {"+024-01-05", std::nullopt},
        {"2024/01/05", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto date = parse_date(c.text);
        EXPECT_EQ(date.has_value(), c.date.has_value()) << c.text;
        if (date && c.date) {
            EXPECT_EQ(*date, *c.date) << c.text;
        }
        if (date) {
            EXPECT_EQ(orvik_common::time::date_text(*date), c.text);
        }
    }
}

}  // namespace
