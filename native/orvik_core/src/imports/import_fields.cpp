#include "orvik_core/imports/import_fields.hpp"

#include <algorithm>
#include <cmath>
#include <set>

#include "orvik_common/number/number_text.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

bool fields_is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::string fields_remove(std::string text, char removed) {
    text.erase(std::remove(text.begin(), text.end(), removed), text.end());
    return text;
}

// The cell of a key: the exact column, else the first that normalises alike.
const std::string* fields_cell(const ImportRow& row, const std::string& key) {
    if (const std::string* exact = row.find(key)) return exact;
    const std::string wanted = normalize_header(key);
    for (const auto& [column, cell] : row) {
        if (normalize_header(column) == wanted) return &cell;
    }
    return nullptr;
}

}  // namespace

std::optional<double> parse_standard_import_number(std::string_view raw, double fallback) {
    const std::string trimmed = import_trim(raw);
    if (trimmed.empty()) return fallback;
    std::string text;
    std::vector<char32_t> points;
    for (const char32_t c : text::code_points(trimmed)) points.push_back(c == 0xA0 ? U' ' : c);

    // Sign: wrapped in parentheses, or a minus first or last.
    std::size_t last = points.size();
    while (last > 0 && is_import_separator_char(points[last - 1])) --last;
    const bool negative = (trimmed.size() >= 2 && points.front() == U'(' && points.back() == U')') ||
                          points.front() == U'-' || (last > 0 && points[last - 1] == U'-');

    const auto first_digit = std::find_if(points.begin(), points.end(), fields_is_digit);
    if (first_digit == points.end()) return std::nullopt;
    std::string run;
    for (auto it = first_digit; it != points.end(); ++it) {
        const char32_t c = *it;
        if (fields_is_digit(c) || c == U',' || c == U'.') {
            run += static_cast<char>(c);
        } else if (!(is_import_separator_char(c) || c == U'\'' || c == U'_')) {
            break;
        }
    }
    while (!run.empty() && (run.front() == ',' || run.front() == '.')) run.erase(run.begin());
    while (!run.empty() && (run.back() == ',' || run.back() == '.')) run.pop_back();

    const std::size_t last_comma = run.rfind(',');
    const std::size_t last_stop = run.rfind('.');
    if (last_comma != std::string::npos && last_stop != std::string::npos) {
        const char decimal = last_comma > last_stop ? ',' : '.';
        run = replace_first(fields_remove(run, decimal == ',' ? '.' : ','), decimal);
    } else if (last_comma != std::string::npos) {
        run = last_comma != 0 && run.size() - last_comma - 1 == 3 ? fields_remove(run, ',') : replace_first(run, ',');
    }
    // Plain decimal digits only now; ECMAScript's reading of them is exact.
    if (run.empty() || std::count(run.begin(), run.end(), '.') > 1) return std::nullopt;
    const std::optional<double> value = orvik_common::number::ecma_parse_number(run);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    return negative ? -std::fabs(*value) : *value;
}

std::string read_text(const ImportRow& row, const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
        const std::string* cell = fields_cell(row, key);
        if (cell == nullptr) continue;
        std::string value = import_trim(*cell);
        if (!value.empty()) return value;
    }
    return "";
}

std::string normalize_header(std::string_view text) {
    std::string normalized;
    for (const char32_t c : text::code_points(text::lower(text))) {
        if ((c >= U'a' && c <= U'z') || fields_is_digit(c)) normalized += static_cast<char>(c);
    }
    return normalized;
}

std::string normalize_status_token(std::string_view text) {
    const std::string lowered = text::lower(import_trim(text));
    std::string token;
    bool in_run = false;
    for (const char32_t c : text::code_points(lowered)) {
        if (c == U'_' || c == U'-' || is_import_separator_char(c)) {
            if (!in_run) token += '_';
            in_run = true;
            continue;
        }
        in_run = false;
        text::append_utf8(token, c);
    }
    return token;
}

std::string normalize_sales_order_status(std::string_view text) {
    const std::string token = normalize_status_token(text);
    if (token.empty()) return "open";
    if (token == "canceled") return "cancelled";
    return token;
}

std::vector<std::int64_t> errored_import_detail_rows(const std::vector<ImportIssueRef>& issues) {
    std::set<std::int64_t> rows;
    for (const ImportIssueRef& issue : issues) {
        if (issue.severity == "error" && issue.row > 1) rows.insert(issue.row);
    }
    return {rows.begin(), rows.end()};
}

std::string replace_first(std::string_view text, char character) {
    std::string replaced(text);
    const std::size_t at = replaced.find(character);
    if (at != std::string::npos) replaced[at] = '.';
    return replaced;
}

}  // namespace orvik_core::imports
