#include "orvik_core/imports/import_parsing.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>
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

// Where pattern (lower-case ASCII, not starting with a letter) first stands
// in text from start, with ASCII letters of text compared as lower case.
std::size_t parsing_find_ascii_folded(std::string_view text, std::string_view pattern, std::size_t start) {
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (pattern.empty() || text.size() < pattern.size()) return std::string_view::npos;
    for (std::size_t at = text.find(pattern.front(), start);
         at != std::string_view::npos && at + pattern.size() <= text.size(); at = text.find(pattern.front(), at + 1)) {
        std::size_t i = 1;
        while (i < pattern.size() && fold(text[at + i]) == pattern[i]) ++i;
        if (i == pattern.size()) return at;
    }
    return std::string_view::npos;
}

// The columns of a table and where each one's cell goes in a row: repeated
// names share the first place, and the last cell wins.
struct ParsingKeyPlan {
    std::vector<std::string> columns;
    std::shared_ptr<ImportRowKeys> keys;
    std::vector<std::size_t> key_of_column;

    std::vector<std::string> shape(std::vector<std::string>&& cells) const {
        std::vector<std::string> out(keys->size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            out[key_of_column[i]] = i < cells.size() ? std::move(cells[i]) : std::string();
        }
        return out;
    }
};

ParsingKeyPlan parsing_key_plan(std::vector<std::string> columns) {
    ParsingKeyPlan plan;
    std::vector<std::string> names;
    std::unordered_map<std::string_view, std::size_t> place;
    for (const std::string& column : columns) {
        const auto [it, added] = place.emplace(column, names.size());
        if (added) names.push_back(column);
        plan.key_of_column.push_back(it->second);
    }
    plan.keys = std::make_shared<ImportRowKeys>(std::move(names));
    plan.columns = std::move(columns);
    return plan;
}

// The rows of an import text as cells in file order, after the plan made from
// its first row.
void parsing_walk_rows(std::string_view input, bool has_header, const std::function<void(ParsingKeyPlan&&)>& on_plan,
                       const std::function<void(std::vector<std::string>&&)>& on_row) {
    if (input.size() >= 3 && input.substr(0, 3) == "\xEF\xBB\xBF") input.remove_prefix(3);
    // import_trim without copying a well-formed ASCII text.
    const auto [begin, end] = parsing_trim_bounds(input);
    std::string_view text = input.substr(begin, end - begin);
    std::string cleaned;
    if (!parsing_is_ascii(text)) {
        cleaned = parsing_clean_utf8(text);
        text = cleaned;
    }
    bool first = true;
    const auto take = [&](std::vector<std::string>&& cells) {
        if (first) {
            first = false;
            std::vector<std::string> columns;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                columns.push_back(has_header ? import_trim(cells[i]) : "Column " + std::to_string(i + 1));
            }
            on_plan(parsing_key_plan(std::move(columns)));
            if (has_header) return;
        }
        on_row(std::move(cells));
    };
    if (looks_like_html_table(text)) {
        for (std::vector<std::string>& cells : parse_html_table_rows(text)) take(std::move(cells));
    } else {
        parsing_split_delimited(text, detect_delimiter(text), take);
    }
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
    ParsingKeyPlan plan;
    parsing_walk_rows(
        input, has_header, [&](ParsingKeyPlan&& made) { plan = std::move(made); },
        [&](std::vector<std::string>&& cells) { on_row(ImportRow(plan.keys, plan.shape(std::move(cells)))); });
    return std::move(plan.columns);
}

std::size_t count_import_rows(std::string_view input, bool has_header) {
    std::size_t count = 0;
    parsing_walk_rows(
        input, has_header, [](ParsingKeyPlan&&) {}, [&](std::vector<std::string>&&) { ++count; });
    return count;
}

ParsedImportTable parse_import_table(std::string_view input, bool has_header) {
    ParsedImportTable table;
    ParsingKeyPlan plan;
    parsing_walk_rows(
        input, has_header,
        [&](ParsingKeyPlan&& made) {
            plan = std::move(made);
            table.rows = ImportRows(plan.keys);
            // The cells are at most the text itself, bar cleaned bytes; what
            // is never written is never touched.
            table.rows.reserve_text(input.size());
        },
        [&](std::vector<std::string>&& cells) { table.rows.push_back(plan.shape(std::move(cells))); });
    table.columns = std::move(plan.columns);
    return table;
}

std::vector<ImportRow> parse_csv(std::string_view text) {
    std::vector<ImportRow> rows;
    for_each_import_row(text, true, [&](ImportRow&& row) { rows.push_back(std::move(row)); });
    return rows;
}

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
    // Searched in place: a lower-case copy of a large pasted text would cost
    // as much memory as the text itself.
    for (std::size_t at = parsing_find_ascii_folded(text, "<table", 0); at != std::string_view::npos;
         at = parsing_find_ascii_folded(text, "<table", at + 1)) {
        const std::size_t after = at + 6;
        if (after >= text.size()) continue;
        // The character after "<table": one code point, which may be wide.
        const std::vector<char32_t> next = text::code_points(text.substr(after, 4));
        if (next.empty()) continue;
        if (next.front() == U'>' || is_import_separator_char(next.front())) {
            return parsing_find_ascii_folded(text, "</table>", 0) != std::string_view::npos;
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
