// Data export operations over the core's dataset export.

#include "orvik_bridge/api/domain/export.hpp"

#include <nlohmann/json.hpp>
#include <utility>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/reports/dataset_export.hpp"

namespace orvik_bridge::api::domain {

namespace reports = orvik_core::reports;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// The parsed document keeps its keys in ascending order; a row keeps that
// order, derived values going after it. The document is dropped once read.
reports::ExportSource export_source(const std::string& source_json) {
    return reports::export_source_from_json(orvik_common::json::parse(source_json));
}

reports::Rows export_rows(const json& value) {
    reports::Rows rows;
    if (!value.is_array()) return rows;
    for (const auto& element : value)
        if (element.is_object()) rows.emplace_back(element);
    return rows;
}

json export_rows_json(const reports::Rows& rows) {
    json out = json::array();
    for (const auto& row : rows) out.push_back(json(row));
    return out;
}

// Each element one table, read leniently: a name that is not text is "",
// columns keep their text elements, rows their object elements.
std::vector<reports::ExportTable> export_tables(const json& value) {
    std::vector<reports::ExportTable> tables;
    if (!value.is_array()) return tables;
    for (const auto& element : value) {
        const orvik_common::json::Fields fields(element);
        reports::ExportTable table;
        table.name = fields.text("name");
        for (const auto& column : fields.list("columns"))
            if (column.is_string()) table.columns.push_back(column.get<std::string>());
        table.rows = export_rows(fields.list("rows"));
        tables.push_back(std::move(table));
    }
    return tables;
}

// Written table by table and row by row, keys ascending, so no second tree
// of the whole export is held.
std::string export_tables_text(const std::vector<reports::ExportTable>& tables) {
    std::string out = "[";
    for (std::size_t t = 0; t < tables.size(); ++t) {
        if (t) out += ',';
        out += "{\"columns\":";
        orvik_common::json::append_json(out, json(tables[t].columns));
        out += ",\"name\":";
        orvik_common::json::append_json_string(out, tables[t].name);
        out += ",\"rows\":[";
        for (std::size_t r = 0; r < tables[t].rows.size(); ++r) {
            if (r) out += ',';
            orvik_common::json::append_json(out, json(tables[t].rows[r]));
        }
        out += "]}";
    }
    return out + "]";
}

}  // namespace

std::string domain_export_dataset_json(const std::string& source_json, const std::string& dataset,
                                       const std::string& format) {
    return fallible([&] { return reports::export_dataset(export_source(source_json), dataset, format); });
}

std::string domain_build_export_tables_json(const std::string& source_json, const std::string& dataset) {
    return fallible(
        [&] { return export_tables_text(reports::build_export_tables(export_source(source_json), dataset)); });
}

void domain_build_export_tables_json_async(std::string source_json, std::string dataset,
                                           std::function<void(registry::Answer<std::string>)> reply) {
    registry::answer_async(
        [source_json = std::move(source_json), dataset = std::move(dataset)] {
            return domain_build_export_tables_json(source_json, dataset);
        },
        std::move(reply));
}

std::string domain_export_json_payload_json(const std::string& source_json, const std::string& dataset) {
    return fallible([&] {
        const auto source = export_source(source_json);
        json out = json::object();
        for (const auto& [name, rows] : reports::json_payload(source, dataset)) out[name] = export_rows_json(rows);
        return orvik_common::json::write_json(out);
    });
}

std::string domain_export_csv_rows_json(const std::string& rows_json, const std::vector<std::string>& columns) {
    return fallible([&] { return reports::to_csv_rows(export_rows(orvik_common::json::parse(rows_json)), columns); });
}

std::string domain_export_excel_html_json(const std::string& tables_json) {
    return fallible([&] { return reports::to_excel_html(export_tables(orvik_common::json::parse(tables_json))); });
}

std::string domain_escape_export_csv_value_json(const std::string& value_json) {
    return fallible([&] {
        const ordered_json value(orvik_common::json::parse(value_json));
        return reports::escape_csv_value(&value);
    });
}

std::string domain_escape_export_html_value_json(const std::string& value_json) {
    return fallible([&] {
        const ordered_json value(orvik_common::json::parse(value_json));
        return reports::escape_html_value(&value);
    });
}

}  // namespace orvik_bridge::api::domain
