#pragma once
// Column mapping for the App's import wizard: the target fields of every
// import kind, an automatic mapping from the column headings, the required
// fields left unmapped, and the table rewritten as CSV with the field keys as
// headings. An unknown kind fails with "unknown import target: <kind>".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

// {kind: [{"key", "label", "description", "aliases", "required"}, ...], ...}
std::string domain_import_target_fields_json();
std::string domain_normalize_import_column_name(const std::string& text);
// Fallible also for a field the kind lacks: "unknown import field: <kind>.<field>".
std::int64_t domain_score_source_column_match(const std::string& kind, const std::string& field,
                                              const std::string& column);
// {field key: column name or ""} for every field of the kind, in field order.
std::string domain_build_auto_column_mapping_json(const std::string& kind, const std::vector<std::string>& columns);
std::vector<std::string> domain_missing_required_import_mappings(const std::string& kind,
                                                                 const std::map<std::string, std::string>& mapping);
// rows_json: an array of row objects (column name to cell text).
std::string domain_create_mapped_import_csv_json(const std::string& kind, const std::string& rows_json,
                                                 const std::map<std::string, std::string>& mapping);

}  // namespace orvik_bridge::api::domain
