#pragma once
// The fields edited one by one with a causal event history (the manifest),
// how each maps onto row columns, and the canonical form of a field value.
// Pure; every refusal is a Replication StoreError whose text is the sentence.

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_store::causal_fields {

// {table: {field: {"columns": [...camelCase], "type": name}}}, parsed once.
const nlohmann::json& manifest();

bool governed(std::string_view table);
// Field names in ascending byte order; "Unsupported causal table".
std::vector<std::string> fields(std::string_view table);
// Row columns (snake forms) in manifest order; "Unsupported causal field".
std::vector<std::string> columns(std::string_view table, std::string_view field);
std::string snake(std::string_view name);

nlohmann::json canonical_value(std::string_view table, std::string_view field, const nlohmann::json& value);
nlohmann::json row_value(std::string_view table, std::string_view field, const nlohmann::json& row);
// Row column -> value that the field value sets.
std::map<std::string, nlohmann::json> expand(std::string_view table, std::string_view field,
                                             const nlohmann::json& value);
// The fields taking part in causal editing under a causal version.
std::vector<std::string> version_fields(std::string_view table, long long version);

// Compact text of a canonical value, the form stored and compared byte for byte.
std::string canonical_text(const nlohmann::json& value);

}  // namespace orvik_store::causal_fields
