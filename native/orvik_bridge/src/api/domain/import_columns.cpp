#include "orvik_bridge/api/domain/import_columns.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/imports/import_mapping.hpp"

namespace orvik_bridge::api::domain {
namespace {

using nlohmann::json;
namespace imports = orvik_core::imports;

const std::vector<imports::ImportTargetField>& columns_fields_of(const std::string& kind) {
    const auto* fields = imports::import_target_fields(kind);
    if (fields == nullptr) throw DomainError("unknown import target: " + kind);
    return *fields;
}

imports::ColumnMapping columns_mapping(const std::map<std::string, std::string>& mapping) {
    imports::ColumnMapping out;
    for (const auto& [key, column] : mapping) out.set(key, column);
    return out;
}

}  // namespace

std::string domain_import_target_fields_json() {
    return infallible([] {
        // Kinds and fields in catalogue order, written by hand so the order survives.
        std::string out = "{";
        bool first_kind = true;
        for (const std::string& kind : imports::import_kinds()) {
            if (!first_kind) out += ',';
            first_kind = false;
            orvik_common::json::append_json_string(out, kind);
            out += ":[";
            bool first_field = true;
            for (const imports::ImportTargetField& field : *imports::import_target_fields(kind)) {
                if (!first_field) out += ',';
                first_field = false;
                out += "{\"key\":";
                orvik_common::json::append_json_string(out, field.key);
                out += ",\"label\":";
                orvik_common::json::append_json_string(out, field.label);
                out += ",\"description\":";
                orvik_common::json::append_json_string(out, field.description);
                out += ",\"aliases\":";
                orvik_common::json::append_json(out, json(field.aliases));
                out += ",\"required\":";
                out += field.required ? "true" : "false";
                out += '}';
            }
            out += ']';
        }
        return out + "}";
    });
}

std::string domain_normalize_import_column_name(const std::string& text) {
    return infallible([&] { return imports::normalize_import_column_name(text); });
}

std::int64_t domain_score_source_column_match(const std::string& kind, const std::string& field,
                                              const std::string& column) {
    return fallible([&]() -> std::int64_t {
        for (const imports::ImportTargetField& candidate : columns_fields_of(kind)) {
            if (candidate.key == field) return imports::score_source_column_match(candidate, column);
        }
        throw DomainError("unknown import field: " + kind + "." + field);
    });
}

std::string domain_build_auto_column_mapping_json(const std::string& kind, const std::vector<std::string>& columns) {
    return fallible([&] {
        const imports::ColumnMapping mapping = imports::build_auto_column_mapping(columns_fields_of(kind), columns);
        std::string out = "{";
        bool first = true;
        for (const auto& [key, column] : mapping) {
            if (!first) out += ',';
            first = false;
            orvik_common::json::append_json_string(out, key);
            out += ':';
            orvik_common::json::append_json_string(out, column);
        }
        return out + "}";
    });
}

std::vector<std::string> domain_missing_required_import_mappings(const std::string& kind,
                                                                 const std::map<std::string, std::string>& mapping) {
    return fallible([&] {
        std::vector<std::string> keys;
        for (const auto& field :
             imports::get_missing_required_mappings(columns_fields_of(kind), columns_mapping(mapping)))
            keys.push_back(field.key);
        return keys;
    });
}

std::string domain_create_mapped_import_csv_json(const std::string& kind, const std::string& rows_json,
                                                 const std::map<std::string, std::string>& mapping) {
    return fallible([&] {
        const auto& fields = columns_fields_of(kind);
        const json value = orvik_common::json::parse(rows_json);
        if (!value.is_array()) throw DomainError("type must be array, but is " + std::string(value.type_name()));
        std::vector<imports::ImportRow> rows;
        rows.reserve(value.size());
        for (const json& element : value) {
            imports::ImportRow& row = rows.emplace_back();
            if (!element.is_object()) continue;
            // Cells are texts; anything else reads as an empty cell.
            for (const auto& [column, cell] : element.items())
                row.set(column, cell.is_string() ? cell.get<std::string>() : std::string());
        }
        return imports::create_mapped_import_csv(rows, fields, columns_mapping(mapping));
    });
}

}  // namespace orvik_bridge::api::domain
