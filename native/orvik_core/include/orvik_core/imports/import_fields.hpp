#pragma once
// The small readers every importer shares, so that one cell reads the same
// way everywhere: numbers in many national forms, texts by column name,
// header and status words, and the rows that carry errors.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_parsing.hpp"

namespace orvik_core::imports {

// Only "error" counts; row 1 is the header line and remarks on the whole file.
struct ImportIssueRef {
    std::string severity;
    std::int64_t row = 0;
};

// "TZS 12 500" 12500, "1.234,56 €" 1234.56, "(300)" -300, "0,125" 125;
// a blank cell reads as fallback; none for a cell without a readable number.
std::optional<double> parse_standard_import_number(std::string_view text, double fallback);
// The first key whose cell (exact column name, else the first column equal
// after normalize_header) is not blank, trimmed; "" when none.
std::string read_text(const ImportRow& row, const std::vector<std::string>& keys);
// Lower case, then only a-z and 0-9: "Unit Price (TZS)" gives "unitpricetzs".
std::string normalize_header(std::string_view text);
// The status word of a cell: trimmed, lower-cased, and every run of
// separators, low lines and hyphens made one low line (" Part - Shipped "
// gives "part_shipped").
std::string normalize_status_token(std::string_view text);
// The status token, "open" when empty, "cancelled" for "canceled".
std::string normalize_sales_order_status(std::string_view text);
// Distinct rows above 1 with an error, ascending.
std::vector<std::int64_t> errored_import_detail_rows(const std::vector<ImportIssueRef>& issues);
// The first occurrence of the character made a full stop.
std::string replace_first(std::string_view text, char character);

}  // namespace orvik_core::imports
