#include "orvik_core/imports/import_parsing.hpp"

#include <algorithm>
#include <functional>
#include <utility>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

// The trim set as UTF-8 byte sequences. Each starts with a byte that no
// earlier character can take as its continuation, so matching bytes at either
// end of a text finds exactly the characters its code points would.
constexpr std::string_view kParsingTrimSequences[] = {
    "\t",           "\n",           "\v",           "\f",           "\r",           " ",
    "\xC2\x85",     "\xC2\xA0",     "\xE1\x9A\x80", "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82",
    "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88",
    "\xE2\x80\x89", "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80", "\xEF\xBB\xBF",
};

// The byte length of the trim character at the front (or the back) of text; 0 when none.
std::size_t parsing_trim_at_front(std::string_view text) {
    for (const std::string_view sequence : kParsingTrimSequences) {
        if (text.substr(0, sequence.size()) == sequence) return sequence.size();
    }
    return 0;
}

std::size_t parsing_trim_at_back(std::string_view text) {
    for (const std::string_view sequence : kParsingTrimSequences) {
        if (text.size() >= sequence.size() && text.substr(text.size() - sequence.size()) == sequence)
            return sequence.size();
    }
    return 0;
}

// Byte positions of what import_trim keeps.
std::pair<std::size_t, std::size_t> parsing_trim_bounds(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end) {
        const std::size_t length = parsing_trim_at_front(text.substr(begin, end - begin));
        if (length == 0) break;
        begin += length;
    }
    while (end > begin) {
        const std::size_t length = parsing_trim_at_back(text.substr(begin, end - begin));
        if (length == 0) break;
        end -= length;
    }
    return {begin, end};
}

bool parsing_is_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The text with malformed bytes as U+FFFD, as reading its code points gives
// it. Runs of wider characters are read one at a time: they end at ASCII
// bytes, which no character of the run can take.
std::string parsing_clean_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += text[i++];
            continue;
        }
        std::size_t run_end = i;
        while (run_end < text.size() && static_cast<unsigned char>(text[run_end]) >= 0x80) ++run_end;
        out += text::to_utf8(text::code_points(text.substr(i, run_end - i)));
        i = run_end;
    }
    return out;
}

bool parsing_is_blank(std::string_view text) {
    const auto [begin, end] = parsing_trim_bounds(text);
    return begin == end;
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

using ParsingRowSink = std::function<void(std::vector<std::string>&&)>;

void parsing_split_delimited(std::string_view text, char32_t delimiter, const ParsingRowSink& sink) {
    // Every character the splitting looks at is ASCII, and an ASCII byte is
    // never part of a wider character, so the bytes can be read directly; a
    // cell with wider characters is read as code points once it is complete.
    std::vector<std::string> row;
    std::string cell;
    bool wide = false;
    bool quoted = false;
    const bool ascii_delimiter = delimiter < 0x80;
    std::vector<char32_t> points;
    if (!ascii_delimiter) points = text::code_points(text);
    const std::size_t count = ascii_delimiter ? text.size() : points.size();
    const auto at = [&](std::size_t i) -> char32_t {
        return ascii_delimiter ? static_cast<unsigned char>(text[i]) : points[i];
    };
    auto end_cell = [&] {
        if (wide && ascii_delimiter) cell = parsing_clean_utf8(cell);
        row.push_back(std::move(cell));
        cell.clear();
        wide = false;
    };
    auto end_row = [&] {
        end_cell();
        const bool blank =
            std::all_of(row.begin(), row.end(), [](const std::string& c) { return parsing_is_blank(c); });
        if (!blank) sink(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = at(i);
        if (c == U'"') {
            if (quoted && i + 1 < count && at(i + 1) == U'"') {
                cell += '"';
                ++i;
            } else {
                quoted = !quoted;
            }
        } else if (!quoted && c == delimiter) {
            end_cell();
        } else if (!quoted && c == U'\n') {
            end_row();
        } else if (!quoted && c == U'\r') {
            if (i + 1 < count && at(i + 1) == U'\n') ++i;
            end_row();
        } else if (ascii_delimiter) {
            cell += static_cast<char>(c);
            wide = wide || c >= 0x80;
        } else {
            text::append_utf8(cell, c);
        }
    }
    end_row();
}

}  // namespace

bool is_import_trim_char(char32_t c) { return text::is_white_space(c) || c == 0xFEFF; }

bool is_import_separator_char(char32_t c) { return c != 0x85 && is_import_trim_char(c); }

std::string import_trim(std::string_view text) {
    const auto [begin, end] = parsing_trim_bounds(text);
    const std::string_view kept = text.substr(begin, end - begin);
    // Malformed bytes come out as U+FFFD, as the code-point reading gives them.
    if (parsing_is_ascii(kept)) return std::string(kept);
    return parsing_clean_utf8(kept);
}

std::vector<std::string> for_each_import_row(std::string_view input, bool has_header,
                                             const std::function<void(ImportRow&&)>& on_row) {
    if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
    // import_trim without copying a well-formed ASCII text.
    const auto [begin, end] = parsing_trim_bounds(input);
    std::string_view text = input.substr(begin, end - begin);
    std::string cleaned;
    if (!parsing_is_ascii(text)) {
        cleaned = parsing_clean_utf8(text);
        text = cleaned;
    }
    std::vector<std::string> columns;
    bool first = true;
    const auto take = [&](std::vector<std::string>&& cells) {
        if (first) {
            first = false;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                columns.push_back(has_header ? import_trim(cells[i]) : "Column " + std::to_string(i + 1));
            }
            if (has_header) return;
        }
        ImportRow row;
        for (std::size_t i = 0; i < columns.size(); ++i) {
            row.set(columns[i], i < cells.size() ? std::move(cells[i]) : std::string());
        }
        on_row(std::move(row));
    };
    if (looks_like_html_table(text)) {
        for (std::vector<std::string>& cells : parse_html_table_rows(text)) take(std::move(cells));
    } else {
        parsing_split_delimited(text, detect_delimiter(text), take);
    }
    return columns;
}

ParsedImportTable parse_import_table(std::string_view input, bool has_header) {
    ParsedImportTable table;
    table.columns =
        for_each_import_row(input, has_header, [&](ImportRow&& row) { table.rows.push_back(std::move(row)); });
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
    std::vector<std::vector<std::string>> rows;
    parsing_split_delimited(text, delimiter, [&](std::vector<std::string>&& row) { rows.push_back(std::move(row)); });
    return rows;
}

bool looks_like_html_table(std::string_view text) {
    const std::string lower = text::ascii_lower(text);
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
    const std::string lower_all = text::ascii_lower(text);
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
        const std::string row_lower = text::ascii_lower(row_text);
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
