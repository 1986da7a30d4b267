#include "store/document_dates.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

namespace store = orvik_store::store;

// Sets TZ for one test and puts the previous value back.
class ScopedTimeZone {
  public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

  private:
    std::optional<std::string> previous_;
};

orvik_common::time::Instant instant_at(const char* text) { return orvik_common::time::parse_rfc3339(text).value(); }

TEST(DocumentDates, LocalDateFollowsTheDeviceZone) {
    struct Case {
        const char* zone;  // POSIX TZ: the sign is west of UTC
        const char* instant;
        const char* expected;
    };
    const Case cases[] = {
        {"UTC-3", "2026-03-31T22:30:00Z", "2026-04-01"},
        {"UTC+5", "2026-04-01T01:00:00Z", "2026-03-31"},
        {"UTC0", "2026-04-01T01:00:00Z", "2026-04-01"},
        {"UTC-3", "2026-03-31T20:59:59.999Z", "2026-03-31"},
    };
    for (const auto& c : cases) {
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(store::local_document_date(instant_at(c.instant)), c.expected) << c.zone << " " << c.instant;
    }
}

TEST(DocumentDates, LocalDateUsesTheOffsetOfThatInstant) {
    // Central Europe: +01:00 in winter, +02:00 from 2026-03-29 01:00Z.
    ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(store::local_document_date(instant_at("2026-01-15T22:30:00Z")), "2026-01-15");
    EXPECT_EQ(store::local_document_date(instant_at("2026-07-15T22:30:00Z")), "2026-07-16");
}

TEST(DocumentDates, DateAtFixedOffset) {
    struct Case {
        const char* instant;
        std::int32_t offset;
        const char* expected;
    };
    const Case cases[] = {
        {"2026-03-31T22:30:00Z", 0, "2026-03-31"},         {"2026-03-31T22:30:00Z", 3 * 3600, "2026-04-01"},
        {"2026-04-01T01:00:00Z", -5 * 3600, "2026-03-31"}, {"2024-02-29T23:59:59Z", 1, "2024-03-01"},
        {"1999-12-31T23:00:00Z", 3600, "2000-01-01"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store::document_date_at_offset(instant_at(c.instant), c.offset), c.expected)
            << c.instant << " " << c.offset;
    }
}

}  // namespace
