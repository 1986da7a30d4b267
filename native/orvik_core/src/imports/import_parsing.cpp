#include "orvik_core/imports/import_parsing.hpp"

#include <algorithm>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

// Lower-cases ASCII letters only, so byte positions stay those of the text.
std::string parsing_ascii_lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

void parsing_replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// A tag's inner text that is a line break: "br", then only separators and at
// most one slash.
bool parsing_is_break_tag(std::string_view inner) {
    const std::vector<char32_t> points = text::code_points(inner);
    if (points.size() < 2 || (points[0] | 0x20) != U'b' || (points[1] | 0x20) != U'r') return false;
    int slashes = 0;
    for (std::size_t i = 2; i < points.size(); ++i) {
        if (points[i] == U'/') {
            if (++slashes > 1) return false;
        } else if (!is_import_separator_char(points[i])) {
            return false;
        }
    }
    return true;
}

std::string parsing_cell_text(std::string_view block) {
    // Tags out, line breaks kept as line feeds.
    std::string stripped;
    std::size_t at = 0;
    while (at < block.size()) {
        if (block[at] == '<') {
            const std::size_t close = block.find('>', at + 1);
            if (close != std::string_view::npos) {
                if (parsing_is_break_tag(block.substr(at + 1, close - at - 1))) stripped += '\n';
                at = close + 1;
                continue;
            }
        }
        stripped += block[at++];
    }
    // Every run of separators one space.
    std::string collapsed;
    bool in_run = false;
    for (const char32_t c : text::code_points(stripped)) {
        if (is_import_separator_char(c)) {
            if (!in_run) collapsed += ' ';
            in_run = true;
        } else {
            text::append_utf8(collapsed, c);
            in_run = false;
        }
    }
    return import_trim(decode_html_value(collapsed));
}

}  // namespace

bool is_import_trim_char(char32_t c) { return text::is_white_space(c) || c == 0xFEFF; }

bool is_import_separator_char(char32_t c) { return c != 0x85 && is_import_trim_char(c); }

std::string import_trim(std::string_view text) {
    const std::vector<char32_t> points = text::code_points(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && is_import_trim_char(points[begin])) ++begin;
    while (end > begin && is_import_trim_char(points[end - 1])) --end;
    return text::to_utf8(std::vector<char32_t>(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                               points.begin() + static_cast<std::ptrdiff_t>(end)));
}

ParsedImportTable parse_import_table(std::string_view input, bool has_header) {
    if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
    const std::string text = import_trim(input);
    const std::vector<std::vector<std::string>> raw =
        looks_like_html_table(text) ? parse_html_table_rows(text) : parse_delimited_rows(text, detect_delimiter(text));
    ParsedImportTable table;
    if (raw.empty()) return table;
    for (std::size_t i = 0; i < raw.front().size(); ++i) {
        table.columns.push_back(has_header ? import_trim(raw.front()[i]) : "Column " + std::to_string(i + 1));
    }
    for (std::size_t r = has_header ? 1 : 0; r < raw.size(); ++r) {
        ImportRow row;
        for (std::size_t i = 0; i < table.columns.size(); ++i) {
            row.set(table.columns[i], i < raw[r].size() ? raw[r][i] : std::string());
        }
        table.rows.push_back(std::move(row));
    }
    return table;
}

std::vector<ImportRow> parse_csv(std::string_view text) { return parse_import_table(text, true).rows; }

char detect_delimiter(std::string_view text) {
    std::string_view line;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view piece = text.substr(start, end - start);
        if (!piece.empty() && piece.back() == '\r') piece.remove_suffix(1);
        if (!import_trim(piece).empty()) {
            line = piece;
            break;
        }
        start = end + 1;
    }
    const std::int64_t tabs = count_outside_quotes(line, U'\t');
    const std::int64_t commas = count_outside_quotes(line, U',');
    const std::int64_t semicolons = count_outside_quotes(line, U';');
    const char provisional = commas < tabs ? '\t' : ',';
    const std::int64_t provisional_count = provisional == '\t' ? tabs : commas;
    return provisional_count < semicolons ? ';' : provisional;
}

std::int64_t count_outside_quotes(std::string_view text, char32_t separator) {
    const std::vector<char32_t> points = text::code_points(text);
    std::int64_t count = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i] == U'"') {
            if (quoted && i + 1 < points.size() && points[i + 1] == U'"') {
                ++i;  // an escaped quote inside a section
                continue;
            }
            quoted = !quoted;
        } else if (!quoted && points[i] == separator) {
            ++count;
        }
    }
    return count;
}

std::vector<std::vector<std::string>> parse_delimited_rows(std::string_view text, char32_t delimiter) {
    const std::vector<char32_t> points = text::code_points(text);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string cell;
    bool quoted = false;
    auto end_row = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        const bool blank =
            std::all_of(row.begin(), row.end(), [](const std::string& c) { return import_trim(c).empty(); });
        if (!blank) rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const char32_t c = points[i];
        if (c == U'"') {
            if (quoted && i + 1 < points.size() && points[i + 1] == U'"') {
                cell += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && c == delimiter) {
            row.push_back(std::move(cell));
            cell.clear();
        } else if (!quoted && c == U'\n') {
            end_row();
        } else if (!quoted && c == U'\r') {
            if (i + 1 < points.size() && points[i + 1] == U'\n') ++i;
            end_row();
        } else {
            text::append_utf8(cell, c);
        }
    }
    end_row();
    return rows;
}

bool looks_like_html_table(std::string_view text) {
    const std::string lower = parsing_ascii_lower(text);
    for (std::size_t at = lower.find("<table"); at != std::string::npos; at = lower.find("<table", at + 1)) {
        const std::size_t after = at + 6;
        if (after >= lower.size()) continue;
        // The character after "<table": one code point, which may be wide.
        const std::vector<char32_t> next = text::code_points(std::string_view(lower).substr(after, 4));
        if (next.empty()) continue;
        if (next.front() == U'>' || is_import_separator_char(next.front())) {
            return lower.find("</table>") != std::string::npos;
        }
    }
    return false;
}

std::vector<std::vector<std::string>> parse_html_table_rows(std::string_view text) {
    const std::string lower_all = parsing_ascii_lower(text);
    const std::size_t open = lower_all.find("<table");
    if (open == std::string::npos) return {};
    const std::size_t close = lower_all.find("</table>", open);
    if (close == std::string::npos) return {};
    const std::string_view table = text.substr(open, close + 8 - open);
    const std::string lower = lower_all.substr(open, close + 8 - open);

    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    while (const auto row_block = next_block(table, lower, at, {"<tr"}, "</tr>")) {
        at = row_block->second;
        const std::string& row_text = row_block->first;
        const std::string row_lower = parsing_ascii_lower(row_text);
        std::vector<std::string> cells;
        std::size_t cell_at = 0;
        for (;;) {
            auto cell = next_block(row_text, row_lower, cell_at, {"<th", "<td"}, "</th>");
            if (!cell) cell = next_block(row_text, row_lower, cell_at, {"<th", "<td"}, "</td>");
            if (!cell) break;
            cell_at = cell->second;
            cells.push_back(parsing_cell_text(cell->first));
        }
        if (!cells.empty()) rows.push_back(std::move(cells));
    }
    return rows;
}

std::optional<std::pair<std::string, std::size_t>> next_block(std::string_view text, std::string_view lower,
                                                              std::size_t start,
                                                              const std::vector<std::string_view>& opening,
                                                              std::string_view closing) {
    std::size_t first = std::string_view::npos;
    for (const std::string_view pattern : opening) first = std::min(first, lower.find(pattern, start));
    if (first == std::string_view::npos) return std::nullopt;
    const std::size_t end = lower.find(closing, first);
    if (end == std::string_view::npos) return std::nullopt;
    const std::size_t after = end + closing.size();
    return std::make_pair(std::string(text.substr(first, after - first)), after);
}

std::string decode_html_value(std::string_view text) {
    std::string decoded(text);
    parsing_replace_all(decoded, "&quot;", "\"");
    parsing_replace_all(decoded, "&#39;", "'");
    parsing_replace_all(decoded, "&lt;", "<");
    parsing_replace_all(decoded, "&gt;", ">");
    parsing_replace_all(decoded, "&amp;", "&");
    return decoded;
}

}  // namespace orvik_core::imports
