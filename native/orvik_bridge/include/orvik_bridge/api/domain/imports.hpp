#pragma once
// Import table reading for the App's import wizard: pasted or opened text
// (comma-, semicolon- or tab-separated, or a copied HTML table) turned into
// columns and rows. None of these fails; unreadable input gives fewer rows.

#include <string>

namespace orvik_bridge::api::domain {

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

}  // namespace orvik_bridge::api::domain
