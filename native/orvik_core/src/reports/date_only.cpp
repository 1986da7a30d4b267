#include "orvik_core/reports/date_only.hpp"

#include <algorithm>
#include <chrono>
#include <limits>
#include <vector>

#include "orvik_common/time/time_text.hpp"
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
            if (saturated || value > (std::numeric_limits<std::int64_t>::max() - digit) / 10)
                saturated = true;
            else
                value = value * 10 + digit;
        }
        return saturated ? std::numeric_limits<std::int64_t>::max() : value;
    }
    return std::nullopt;
}

std::string normalize_date_only(std::string_view text) {
    if (has_date_shape(text)) return std::string(text);
    if (text.size() > 10 && (text[10] == 'T' || text[10] == 't' || text[10] == ' ') &&
        orvik_common::time::parse_date(text.substr(0, 10))) {
        return std::string(text.substr(0, 10));
    }
    return "1970-01-01";
}

std::string add_days(std::string_view date, std::int64_t days) {
    const std::string day = normalize_date_only(date);
    const int year = (day[0] - '0') * 1000 + (day[1] - '0') * 100 + two(day, 2);
    // A month outside 1-12 is clamped; a day past the month's end (or "00")
    // rolls over as calendar arithmetic carries it.
    const std::chrono::month month{static_cast<unsigned>(std::clamp(two(day, 5), 1, 12))};
    const std::chrono::sys_days first{std::chrono::year{year} / month / 1};
    const std::chrono::sys_days result = first + std::chrono::days{two(day, 8) - 1 + days};
    return orvik_common::time::date_text(std::chrono::year_month_day{result});
}

}  // namespace orvik_core::reports
