#pragma once
// Time texts: UTC instants as "YYYY-MM-DDTHH:MM:SS.mmmZ", local calendar dates
// through the operating system's time-zone rules (TZ).

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_common::time {

// Nanosecond resolution on this platform: about the years 1678 to 2261.
using Instant = std::chrono::system_clock::time_point;

// "%Y-%m-%dT%H:%M:%S%.3fZ" of the current time.
std::string now_iso8601_utc();
// The same form of the instant; the fraction is truncated (floored) to milliseconds.
std::string iso8601_utc(Instant instant);
// RFC 3339 UTC text with the offset "+00:00" and 0, 3, 6 or 9 fraction
// digits, the fewest that keep the instant exact ("2026-03-01T09:15:02.123456+00:00").
std::string rfc3339_utc(Instant instant);

// Strict RFC 3339 date-time: "YYYY-MM-DD" "T" "HH:MM:SS", an optional "." with
// one or more digits (beyond nanoseconds they are dropped), then "Z" or
// "+HH:MM"/"-HH:MM". "t" and "z" are accepted as RFC 3339 allows; a space
// separator, a missing offset, "+0300" or out-of-range fields are refused.
// A leap second (":60") reads as the first second of the next minute.
// nullopt also when the instant falls outside Instant's range.
std::optional<Instant> parse_rfc3339(std::string_view text);

// "YYYY-MM-DD" of a calendar date, the year zero-padded to four digits
// ("0999-05-01"; a negative year prints as "-001"). Fields are written as
// they are, valid or not.
std::string date_text(std::chrono::year_month_day date);
// A strict "YYYY-MM-DD": exactly ten characters, ASCII digits, naming a real
// day of the proleptic Gregorian calendar ("2024-02-29" yes, "2023-02-29",
// "2024-1-05" and "2024-01-05T00:00" no).
std::optional<std::chrono::year_month_day> parse_date(std::string_view text);

// "YYYY-MM-DD" of the instant in the device's local time zone (honours DST at that instant).
std::string local_date(Instant instant);
// "YYYY-MM-DD" of the instant at a fixed offset east of UTC.
std::string date_at_offset(Instant instant, std::int32_t offset_seconds);

// Milliseconds since the Unix epoch, floored (before 1970 rounds toward the past).
std::int64_t unix_millis(Instant instant);
Instant from_unix_millis(std::int64_t millis);

}  // namespace orvik_common::time
