#include "orvik_bridge/api/domain/imports.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/imports/import_dates.hpp"
#include "orvik_core/imports/import_fields.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/imports/import_sales_orders.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_bridge::api::domain {
namespace {

using nlohmann::json;
namespace imports = orvik_core::imports;

std::string imports_rows_json(const std::vector<std::vector<std::string>>& rows) {
    return orvik_common::json::write_json(json(rows));
}

// The cell text of a loosely typed value, cleaned as import cells are.
std::string imports_cell_text(const DomainJsValue& value) { return imports::clean_inflow_text(value.into_json()); }

}  // namespace

std::string domain_parse_import_table_json(const std::string& text, bool has_header) {
    return infallible([&] {
        const imports::ParsedImportTable table = imports::parse_import_table(text, has_header);
        // Rows keep their column order in the text: written by hand, not as a sorted object.
        std::string out = "{\"columns\":" + orvik_common::json::write_json(json(table.columns)) + ",\"rows\":[";
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            if (r > 0) out += ',';
            out += '{';
            bool first = true;
            for (const auto& [column, cell] : table.rows[r]) {
                if (!first) out += ',';
                first = false;
                orvik_common::json::append_json_string(out, column);
                out += ':';
                orvik_common::json::append_json_string(out, cell);
            }
            out += '}';
        }
        return out + "]}";
    });
}

std::string domain_detect_import_delimiter(const std::string& text) {
    return infallible([&] { return std::string(1, imports::detect_delimiter(text)); });
}

std::string domain_parse_delimited_rows_json(const std::string& text, const std::string& delimiter) {
    return infallible([&] {
        const auto points = orvik_core::text::code_points(delimiter);
        return imports_rows_json(imports::parse_delimited_rows(text, points.empty() ? U',' : points.front()));
    });
}

std::string domain_parse_html_table_rows_json(const std::string& html) {
    return infallible([&] { return imports_rows_json(imports::parse_html_table_rows(html)); });
}

bool domain_looks_like_html_table(const std::string& text) {
    return infallible([&] { return imports::looks_like_html_table(text); });
}

std::string domain_decode_html_value(const std::string& text) {
    return infallible([&] { return imports::decode_html_value(text); });
}

std::string domain_read_import_text(const std::vector<DomainStringEntry>& row, const std::vector<std::string>& keys) {
    return infallible([&] {
        imports::ImportRow cells;
        for (const DomainStringEntry& entry : row) cells.set(entry.key, entry.value);
        return imports::read_text(cells, keys);
    });
}

std::string domain_normalize_import_header(const std::string& text) {
    return infallible([&] { return imports::normalize_header(text); });
}

std::string domain_normalize_import_status_token(const std::string& text) {
    return infallible([&] { return imports::normalize_status_token(text); });
}

DomainNumberParseResult domain_parse_standard_import_number(const DomainJsValue& value, double empty_value) {
    return infallible([&] {
        const std::optional<double> number =
            imports::parse_standard_import_number(imports_cell_text(value), empty_value);
        return number ? DomainNumberParseResult{true, *number} : DomainNumberParseResult{false, 0.0};
    });
}

std::optional<std::string> domain_normalize_import_date(const DomainJsValue& value) {
    return infallible([&] { return imports::normalize_import_date(imports_cell_text(value)); });
}

std::vector<std::int64_t> domain_errored_import_detail_rows(const std::vector<DomainImportIssueRef>& issues) {
    return infallible([&] {
        std::vector<imports::ImportIssueRef> refs;
        refs.reserve(issues.size());
        for (const DomainImportIssueRef& issue : issues) refs.push_back({issue.severity, issue.row});
        return imports::errored_import_detail_rows(refs);
    });
}

DomainImportDateFieldResult domain_read_import_date_field(const std::string& field, const DomainJsValue& value,
                                                          std::int64_t row) {
    return infallible([&] {
        std::vector<imports::ImportIssue> issues;
        const auto at = static_cast<std::uint64_t>(std::max<std::int64_t>(row, 0));
        DomainImportDateFieldResult result;
        result.date = imports::read_import_date_field(field, issues, imports_cell_text(value), at);
        if (!issues.empty()) {
            const imports::ImportIssue& issue = issues.front();
            result.issue =
                DomainImportIssue{static_cast<std::int64_t>(issue.row), issue.field, issue.severity, issue.message};
        }
        return result;
    });
}

}  // namespace orvik_bridge::api::domain
