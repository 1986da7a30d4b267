#pragma once
// Reading the text of an import file: a comma-, semicolon- or tab-separated
// text, or the HTML of a copied table, turned into columns and rows of cell
// texts. Nothing here fails: malformed input gives fewer rows or odd cells.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvik_core/imports/import_row.hpp"

namespace orvik_core::imports {

struct ParsedImportTable {
    std::vector<std::string> columns;  // in file order
    // A key per distinct column name in column order: repeated names keep the
    // first place and the last value.
    ImportRows rows;
};

// The trim set: Unicode white space and the byte-order mark. The separator
// set is the same without U+0085.
bool is_import_trim_char(char32_t c);
bool is_import_separator_char(char32_t c);
std::string import_trim(std::string_view text);

ParsedImportTable parse_import_table(std::string_view text, bool has_header);
// The rows of parse_import_table handed over one at a time, for readers that
// keep none of them; gives the columns.
std::vector<std::string> for_each_import_row(std::string_view text, bool has_header,
                                             const std::function<void(ImportRow&&)>& on_row);
// How many rows for_each_import_row would hand over, without keeping any.
std::size_t count_import_rows(std::string_view text, bool has_header);
// The data rows of a text with a header line.
std::vector<ImportRow> parse_csv(std::string_view text);
// ',', ';' or '\t' by the counts on the first line that is not blank.
char detect_delimiter(std::string_view text);
// How many separators stand outside double-quoted sections. A double quote
// opens or closes a section; inside one, two double quotes in a row are a
// literal quote and keep it open. Text and separator are code points of UTF-8.
std::int64_t count_outside_quotes(std::string_view text, char32_t separator);
// Lenient CSV: quotes count anywhere in a cell; CR LF, LF and CR end a row;
// rows of blank cells are dropped; cells are not trimmed.
std::vector<std::vector<std::string>> parse_delimited_rows(std::string_view text, char32_t delimiter);
bool looks_like_html_table(std::string_view text);
// The cells of the first table's rows, as a browser's copied table gives them.
std::vector<std::vector<std::string>> parse_html_table_rows(std::string_view text);
// The block from the earliest opening pattern at or after start up to and
// including the closing tag, and the position after it.
std::optional<std::pair<std::string, std::size_t>> next_block(std::string_view text, std::string_view lower,
                                                              std::size_t start,
                                                              const std::vector<std::string_view>& opening,
                                                              std::string_view closing);
// &quot; &#39; &lt; &gt; and last &amp;, nothing else.
std::string decode_html_value(std::string_view text);

}  // namespace orvik_core::imports
