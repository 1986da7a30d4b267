#pragma once
// Import table reading for the App's import wizard: pasted or opened text
// (comma-, semicolon- or tab-separated, or a copied HTML table) turned into
// columns and rows. None of these fails; unreadable input gives fewer rows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

// One cell of a row: column name and text; a later key replaces the value.
struct DomainStringEntry {
    std::string key;
    std::string value;
};

struct DomainNumberParseResult {
    bool valid = false;  // a usable number, or an empty cell
    double value = 0;    // the empty value for an empty cell, 0 when not valid
};

struct DomainImportIssue {
    std::int64_t row = 0;
    std::string field;
    std::string severity;
    std::string message;
};

struct DomainImportDateFieldResult {
    std::optional<std::string> date;  // "YYYY-MM-DD"
    std::optional<DomainImportIssue> issue;
};

struct DomainImportIssueRef {
    std::int64_t row = 0;
    std::string severity;
};

// {"columns": [...], "rows": [{column: cell, ...}, ...]} as compact JSON.
std::string domain_parse_import_table_json(const std::string& text, bool has_header);
// ",", ";" or a tab.
std::string domain_detect_import_delimiter(const std::string& text);
// Rows of cells as a JSON array of arrays; the first character of delimiter
// splits (a comma when it is empty).
std::string domain_parse_delimited_rows_json(const std::string& text, const std::string& delimiter);
std::string domain_parse_html_table_rows_json(const std::string& html);
bool domain_looks_like_html_table(const std::string& text);
std::string domain_decode_html_value(const std::string& text);

// The first key whose cell (exact column, else one alike after normalising)
// is not blank, trimmed; "" when none.
std::string domain_read_import_text(const std::vector<DomainStringEntry>& row, const std::vector<std::string>& keys);
std::string domain_normalize_import_header(const std::string& text);
std::string domain_normalize_import_status_token(const std::string& text);
DomainNumberParseResult domain_parse_standard_import_number(const DomainJsValue& value, double empty_value);
std::optional<std::string> domain_normalize_import_date(const DomainJsValue& value);
// Distinct rows above 1 with an error, ascending.
std::vector<std::int64_t> domain_errored_import_detail_rows(const std::vector<DomainImportIssueRef>& issues);
// The cell's date, or the issue of an unrecognised one on that row (a
// negative row counts as 0); neither for a blank cell.
DomainImportDateFieldResult domain_read_import_date_field(const std::string& field, const DomainJsValue& value,
                                                          std::int64_t row);

}  // namespace orvik_bridge::api::domain
