#include "orvik_core/imports/import_dates.hpp"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

using Chars = std::vector<char32_t>;

bool dates_is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
bool dates_is_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool dates_is_separator(char32_t c) { return c == U'-' || c == U'.' || c == U'/'; }

// Reads a run of digits of min..max length; the value, or none when the run
// is shorter or longer.
std::optional<std::int32_t> dates_number(const Chars& chars, std::size_t& at, std::size_t min, std::size_t max) {
    std::size_t end = at;
    while (end < chars.size() && dates_is_digit(chars[end])) ++end;
    const std::size_t length = end - at;
    if (length < min || length > max) return std::nullopt;
    std::int32_t value = 0;
    for (std::size_t i = at; i < end; ++i) value = value * 10 + static_cast<std::int32_t>(chars[i] - U'0');
    at = end;
    return value;
}

// A run of letters of min..max length.
std::optional<std::string> dates_word(const Chars& chars, std::size_t& at, std::size_t min, std::size_t max) {
    std::size_t end = at;
    while (end < chars.size() && dates_is_letter(chars[end])) ++end;
    const std::size_t length = end - at;
    if (length < min || length > max) return std::nullopt;
    std::string word;
    for (std::size_t i = at; i < end; ++i) word += static_cast<char>(chars[i]);
    at = end;
    return word;
}

bool dates_spaces(const Chars& chars, std::size_t& at) {
    const auto [skipped, after] = skip_spaces(chars, at);
    at = after;
    return skipped;
}

bool dates_char(const Chars& chars, std::size_t& at, char32_t wanted) {
    if (at >= chars.size() || chars[at] != wanted) return false;
    ++at;
    return true;
}

bool dates_tail(const Chars& chars, std::size_t at) {
    return trailing_ok(Chars(chars.begin() + static_cast<std::ptrdiff_t>(at), chars.end()));
}

std::int32_t dates_full_year(std::int32_t year) {
    if (year >= 100) return year;
    return year < 70 ? 2000 + year : 1900 + year;
}

// The outcome of one layout: no match (try the next), or the decision.
struct DatesLayout {
    bool matched = false;
    std::optional<std::string> date;
};

DatesLayout dates_iso(const std::string& text, const Chars& chars) {
    if (chars.size() != 10) return {};
    for (std::size_t i = 0; i < 10; ++i) {
        const bool dash = i == 4 || i == 7;
        if (dash ? chars[i] != U'-' : !dates_is_digit(chars[i])) return {};
    }
    const int month = (chars[5] - U'0') * 10 + (chars[6] - U'0');
    const int day = (chars[8] - U'0') * 10 + (chars[9] - U'0');
    if (month < 1 || month > 12 || day < 1 || day > 31) return {};
    return {true, text};
}

DatesLayout dates_day_mon_year(const Chars& chars) {
    std::size_t at = 0;
    const auto day = dates_number(chars, at, 1, 2);
    if (!day || !dates_char(chars, at, U'-')) return {};
    const auto month = dates_word(chars, at, 3, 3);
    if (!month || !dates_char(chars, at, U'-')) return {};
    const auto year = dates_number(chars, at, 2, 4);
    if (!year) return {};
    if (at < chars.size()) {
        // Then only a time with AM or PM, closing the text.
        if (!dates_spaces(chars, at)) return {};
        auto hour = dates_number(chars, at, 1, 2);
        if (!hour || !dates_char(chars, at, U':')) return {};
        const auto minutes = dates_number(chars, at, 2, 2);
        if (!minutes || !dates_char(chars, at, U':')) return {};
        const auto seconds = dates_number(chars, at, 2, 2);
        if (!seconds || !dates_spaces(chars, at)) return {};
        if (at + 2 != chars.size() || (chars[at + 1] | 0x20) != U'm') return {};
        const char32_t half = chars[at] | 0x20;
        if (half != U'a' && half != U'p') return {};
        if (half == U'p' && *hour < 12) *hour += 12;
        if (half == U'a' && *hour == 12) *hour = 0;
        if (*hour > 23 || *minutes > 59 || *seconds > 59) return {true, std::nullopt};
    }
    const int index = month_index(*month);
    if (index < 0 || *day < 1 || *day > 31) return {true, std::nullopt};
    return {true, build_iso_date(*year, index + 1, *day)};
}

DatesLayout dates_month_day_year(const Chars& chars) {
    std::size_t at = 0;
    const auto month = dates_word(chars, at, 3, 9);
    if (!month || !dates_spaces(chars, at)) return {};
    const auto day = dates_number(chars, at, 1, 2);
    if (!day) return {};
    dates_char(chars, at, U',');
    if (!dates_spaces(chars, at)) return {};
    const auto year = dates_number(chars, at, 2, 4);
    if (!year || !dates_tail(chars, at)) return {};
    const int index = month_index(*month);
    if (index < 0) return {true, std::nullopt};
    return {true, build_iso_date(*year, index + 1, *day)};
}

DatesLayout dates_day_month_year(const Chars& chars) {
    std::size_t at = 0;
    const auto day = dates_number(chars, at, 1, 2);
    if (!day || !dates_spaces(chars, at)) return {};
    const auto month = dates_word(chars, at, 3, 9);
    if (!month || !dates_spaces(chars, at)) return {};
    const auto year = dates_number(chars, at, 2, 4);
    if (!year || !dates_tail(chars, at)) return {};
    const int index = month_index(*month);
    if (index < 0) return {true, std::nullopt};
    return {true, build_iso_date(*year, index + 1, *day)};
}

DatesLayout dates_year_first(const Chars& chars) {
    std::size_t at = 0;
    const auto year = dates_number(chars, at, 4, 4);
    if (!year || at >= chars.size() || !dates_is_separator(chars[at++])) return {};
    const auto month = dates_number(chars, at, 1, 2);
    if (!month || at >= chars.size() || !dates_is_separator(chars[at++])) return {};
    const auto day = dates_number(chars, at, 1, 2);
    if (!day || !dates_tail(chars, at)) return {};
    return {true, build_iso_date(*year, *month, *day)};
}

DatesLayout dates_year_last(const Chars& chars) {
    std::size_t at = 0;
    const auto first = dates_number(chars, at, 1, 2);
    if (!first || at >= chars.size() || !dates_is_separator(chars[at++])) return {};
    const auto second = dates_number(chars, at, 1, 2);
    if (!second || at >= chars.size() || !dates_is_separator(chars[at++])) return {};
    const auto year = dates_number(chars, at, 2, 4);
    if (!year || !dates_tail(chars, at)) return {};
    const bool month_first = *first <= 12 && *second >= 13;
    return {true, build_iso_date(*year, month_first ? *first : *second, month_first ? *second : *first)};
}

}  // namespace

std::string clean_inflow_str(std::string_view text) {
    std::string unified(text);
    for (char& c : unified) {
        if (c == '\r') c = '\n';
    }
    std::string joined;
    std::size_t start = 0;
    while (start <= unified.size()) {
        const std::size_t end = std::min(unified.find('\n', start), unified.size());
        const std::string line = import_trim(std::string_view(unified).substr(start, end - start));
        if (!line.empty()) joined += (joined.empty() ? "" : "\n") + line;
        start = end + 1;
    }
    return import_trim(joined);
}

std::string clean_inflow_text(const nlohmann::json& value) {
    if (value.is_null()) return "";
    if (value.is_boolean()) return value.get<bool>() ? "true" : "false";
    if (value.is_number()) return clean_inflow_str(text::js_number_to_string(value.get<double>()));
    if (value.is_string()) return clean_inflow_str(value.get_ref<const std::string&>());
    return clean_inflow_str(orvik_common::json::write_json(value, orvik_common::json::NumberStyle::EcmaScript));
}

std::optional<std::string> normalize_import_date(std::string_view raw) {
    const std::string text = clean_inflow_str(raw);
    if (text.empty()) return std::nullopt;
    const Chars chars = text::code_points(text);
    if (const DatesLayout layout = dates_iso(text, chars); layout.matched) return layout.date;
    if (const DatesLayout layout = dates_day_mon_year(chars); layout.matched) return layout.date;
    if (const DatesLayout layout = dates_month_day_year(chars); layout.matched) return layout.date;
    if (const DatesLayout layout = dates_day_month_year(chars); layout.matched) return layout.date;
    if (const DatesLayout layout = dates_year_first(chars); layout.matched) return layout.date;
    if (const DatesLayout layout = dates_year_last(chars); layout.matched) return layout.date;
    return std::nullopt;
}

int month_index(std::string_view word) {
    static constexpr const char* kMonths[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                              "jul", "aug", "sep", "oct", "nov", "dec"};
    if (word.size() < 3) return -1;
    const std::string head = text::ascii_lower(word.substr(0, 3));
    for (int i = 0; i < 12; ++i) {
        if (head == kMonths[i]) return i;
    }
    return -1;
}

std::pair<bool, std::size_t> skip_spaces(const std::vector<char32_t>& chars, std::size_t start) {
    std::size_t at = start;
    while (at < chars.size() && is_import_separator_char(chars[at])) ++at;
    return {at > start, at};
}

bool trailing_ok(const std::vector<char32_t>& rest) {
    if (rest.empty()) return true;
    const auto [skipped, at] = skip_spaces(rest, 0);
    if (!skipped) return false;
    for (std::size_t i = at; i < rest.size(); ++i) {
        const char32_t c = rest[i];
        if (c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029) return false;
    }
    return true;
}

std::optional<std::string> build_iso_date(std::int32_t year, std::int32_t month, std::int32_t day) {
    year = dates_full_year(year);
    if (month < 1 || month > 12 || day < 1) return std::nullopt;
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int length = month == 2 && leap ? 29 : kLengths[month - 1];
    if (day > length) return std::nullopt;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year, month, day);
    return std::string(buffer);
}

}  // namespace orvik_core::imports
