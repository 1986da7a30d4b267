#include "orvik_common/time/time_text.hpp"

#include <cstdio>
#include <ctime>
#include <limits>

namespace orvik_common::time {

namespace {

using std::chrono::days;
using std::chrono::floor;
using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

std::string date_of(std::chrono::sys_seconds moment) {
    const std::chrono::year_month_day date{floor<days>(moment)};
    return date_text(date);
}

// "YYYY-MM-DDTHH:MM:SS" of a whole UTC second.
std::string date_time_of(std::chrono::sys_seconds moment) {
    const auto day = floor<days>(moment);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss time{moment - day};
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02u-%02uT%02d:%02d:%02d", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()));
    return buffer;
}

// Reads exactly `count` digits at text[at]; advances at.
bool read_digits(std::string_view text, std::size_t& at, std::size_t count, int& out) {
    if (at + count > text.size()) return false;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    out = value;
    at += count;
    return true;
}

bool expect(std::string_view text, std::size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

std::string date_text(std::chrono::year_month_day date) {
    char buffer[32];
    std::snprintf(buffer, sizeof(buffer), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return buffer;
}

std::optional<std::chrono::year_month_day> parse_date(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0;
    if (!read_digits(text, at, 4, year) || !expect(text, at, '-') || !read_digits(text, at, 2, month) ||
        !expect(text, at, '-') || !read_digits(text, at, 2, day) || at != text.size()) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string now_iso8601_utc() { return iso8601_utc(std::chrono::system_clock::now()); }

std::string iso8601_utc(Instant instant) {
    const auto millis = floor<milliseconds>(instant);
    const auto whole = floor<seconds>(millis);
    char fraction[32];
    std::snprintf(fraction, sizeof(fraction), ".%03dZ", static_cast<int>((millis - whole).count()));
    return date_time_of(std::chrono::sys_seconds{whole.time_since_epoch()}) + fraction;
}

std::string rfc3339_utc(Instant instant) {
    const auto nanos = floor<nanoseconds>(instant);
    const auto whole = floor<seconds>(nanos);
    const auto part = static_cast<long long>((nanos - whole).count());
    std::string text = date_time_of(std::chrono::sys_seconds{whole.time_since_epoch()});
    char fraction[32] = "";
    if (part == 0) {
    } else if (part % 1000000 == 0) {
        std::snprintf(fraction, sizeof(fraction), ".%03lld", part / 1000000);
    } else if (part % 1000 == 0) {
        std::snprintf(fraction, sizeof(fraction), ".%06lld", part / 1000);
    } else {
        std::snprintf(fraction, sizeof(fraction), ".%09lld", part);
    }
    return text + fraction + "+00:00";
}

std::optional<Instant> parse_rfc3339(std::string_view text) {
    std::size_t at = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!read_digits(text, at, 4, year) || !expect(text, at, '-') || !read_digits(text, at, 2, month) ||
        !expect(text, at, '-') || !read_digits(text, at, 2, day)) {
        return std::nullopt;
    }
    if (at >= text.size() || (text[at] != 'T' && text[at] != 't')) return std::nullopt;
    ++at;
    if (!read_digits(text, at, 2, hour) || !expect(text, at, ':') || !read_digits(text, at, 2, minute) ||
        !expect(text, at, ':') || !read_digits(text, at, 2, second)) {
        return std::nullopt;
    }
    long long fraction_nanos = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t start = at;
        long long scale = 100000000;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            fraction_nanos += (text[at] - '0') * scale;
            scale /= 10;
            ++at;
        }
        if (at == start) return std::nullopt;
    }
    int offset_seconds = 0;
    if (at < text.size() && (text[at] == 'Z' || text[at] == 'z')) {
        ++at;
    } else if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        const int sign = text[at] == '-' ? -1 : 1;
        ++at;
        int offset_hours = 0, offset_minutes = 0;
        if (!read_digits(text, at, 2, offset_hours) || !expect(text, at, ':') ||
            !read_digits(text, at, 2, offset_minutes)) {
            return std::nullopt;
        }
        if (offset_hours > 23 || offset_minutes > 59) return std::nullopt;
        offset_seconds = sign * (offset_hours * 3600 + offset_minutes * 60);
    } else {
        return std::nullopt;
    }
    if (at != text.size()) return std::nullopt;

    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                           std::chrono::day{static_cast<unsigned>(day)}};
    if (!date.ok() || hour > 23 || minute > 59 || second > 60) return std::nullopt;

    const long long day_number = std::chrono::sys_days{date}.time_since_epoch().count();
    const __int128 total_seconds =
        static_cast<__int128>(day_number) * 86400 + hour * 3600 + minute * 60 + second - offset_seconds;
    const __int128 total = total_seconds * 1000000000 + fraction_nanos;
    using Rep = Instant::duration::rep;
    // Instant counts in units of Instant::period; convert from nanoseconds.
    static_assert(Instant::period::num == 1);
    const __int128 per_unit = 1000000000 / Instant::period::den;
    if (per_unit <= 0) return std::nullopt;
    const __int128 units = total >= 0 ? total / per_unit : -((-total + per_unit - 1) / per_unit);
    if (units > std::numeric_limits<Rep>::max() || units < std::numeric_limits<Rep>::min()) {
        return std::nullopt;
    }
    return Instant{Instant::duration{static_cast<Rep>(units)}};
}

std::string local_date(Instant instant) {
    const auto whole = floor<seconds>(instant);
    const std::time_t moment = static_cast<std::time_t>(whole.time_since_epoch().count());
    std::tm local{};
    // localtime_r need not re-read the zone; tzset() picks up a TZ that
    // changed since the previous call.
    tzset();
    if (localtime_r(&moment, &local) == nullptr) {
        // No local rules available: the UTC date is the best answer left.
        return date_of(std::chrono::sys_seconds{whole.time_since_epoch()});
    }
    return date_text(std::chrono::year{local.tm_year + 1900} / (local.tm_mon + 1) / local.tm_mday);
}

std::string date_at_offset(Instant instant, std::int32_t offset_seconds) {
    const auto whole = floor<seconds>(instant);
    return date_of(std::chrono::sys_seconds{whole.time_since_epoch()} + seconds{offset_seconds});
}

std::int64_t unix_millis(Instant instant) { return floor<milliseconds>(instant).time_since_epoch().count(); }

Instant from_unix_millis(std::int64_t millis) {
    return Instant{std::chrono::duration_cast<Instant::duration>(milliseconds{millis})};
}

}  // namespace orvik_common::time
