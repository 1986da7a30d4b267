#include "orvik_core/reports/date_only.hpp"

#include <cstdio>
#include <limits>
#include <vector>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::reports {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

bool has_date_shape(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!is_digit(text[i])) return false;
    return true;
}

int two(std::string_view t, std::size_t at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); }

bool valid_day(int year, int month, int day) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t days_from_civil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string civil_from_days(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u", static_cast<long long>(y + (m <= 2)), m, d);
    return buffer;
}

}  // namespace

std::optional<std::int64_t> net_terms_days(std::string_view text) {
    const std::vector<char32_t> cps = text::code_points(text);
    for (std::size_t i = 0; i + 3 <= cps.size(); ++i) {
        if (cps[i] != 'n' || cps[i + 1] != 'e' || cps[i + 2] != 't') continue;
        std::size_t j = i + 3;
        while (j < cps.size() && text::is_ecma_space(cps[j])) ++j;
        if (j == i + 3 || j >= cps.size() || cps[j] < '0' || cps[j] > '9') continue;
        std::int64_t value = 0;
        bool saturated = false;
        for (; j < cps.size() && cps[j] >= '0' && cps[j] <= '9'; ++j) {
            const int digit = static_cast<int>(cps[j] - '0');
            if (saturated || value > (std::numeric_limits<std::int64_t>::max() - digit) / 10) saturated = true;
            else value = value * 10 + digit;
        }
        return saturated ? std::numeric_limits<std::int64_t>::max() : value;
    }
    return std::nullopt;
}

std::string normalize_date_only(std::string_view text) {
    if (has_date_shape(text)) return std::string(text);
    if (text.size() > 10 && has_date_shape(text.substr(0, 10)) && (text[10] == 'T' || text[10] == 't' || text[10] == ' ')) {
        const std::string_view date = text.substr(0, 10);
        const int year = (date[0] - '0') * 1000 + (date[1] - '0') * 100 + two(date, 2);
        if (valid_day(year, two(date, 5), two(date, 8))) return std::string(date);
    }
    return "1970-01-01";
}

std::string add_days(std::string_view date, std::int64_t days) {
    const std::string day = normalize_date_only(date);
    const int year = (day[0] - '0') * 1000 + (day[1] - '0') * 100 + two(day, 2);
    // Out-of-range months and days roll over as the calendar arithmetic carries them.
    const std::int64_t base = days_from_civil(year, 1, 1) +
                              (days_from_civil(year, static_cast<unsigned>(std::min(std::max(two(day, 5), 1), 12)), 1) -
                               days_from_civil(year, 1, 1)) +
                              (two(day, 8) - 1);
    return civil_from_days(base + days);
}

}  // namespace orvik_core::reports
