#pragma once
// The "printing" section of the settings: printers, roles, devices, kitchen
// stations and print rules, repaired into one clean shape.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace orvik_core::settings {

// Nothing when the value is missing or not an object.
std::optional<nlohmann::json> normalize_printing(const nlohmann::json* value);
nlohmann::json normalize_roles(const nlohmann::json* value, const std::set<std::string, std::less<>>& printer_ids);

// Trimmed text of 1..N characters from [A-Za-z0-9-.:_].
std::optional<std::string> id(const nlohmann::json* value, std::size_t max_chars);
// Trimmed, cut to N code points, trimmed again; nothing when empty.
std::optional<std::string> text(const nlohmann::json* value, std::size_t max_chars);
// Distinct identifiers (at most 128 characters each), at most N.
nlohmann::json id_list(const nlohmann::json* value, std::size_t max_entries);
void insert_some(nlohmann::json& object, std::string_view key, const std::optional<nlohmann::json>& value);

// The design library keys ("designs", "assigned", "designArchive") of the documents section.
void normalize_designs_into(const nlohmann::json* input_documents, nlohmann::json& documents);
std::optional<nlohmann::json> normalize_design_entry(const nlohmann::json& raw, bool with_name);

}  // namespace orvik_core::settings
