#pragma once
// Rows adapted for a LAN hub running an older schema: newer columns that
// still hold their neutral values are dropped, anything that would be lost
// refuses the row with one sentence for the user.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

namespace orvik_store::lan_history {

inline constexpr const char* kUpdateHubFirst =
    "Update the main device (hub) to Orvik 2.0 first before this till can send this change. "
    "Your changes are kept safely on this device.";

// Hubs at this schema version or newer take rows as written; an older hub
// takes rows adapted by prepare_row_for_hub_schema.
inline constexpr std::int64_t kHubSchemaTakingRowsAsWritten = 46;

// The adapted row, or the refusal sentence.
using PreparedRow = std::variant<nlohmann::json, std::string>;

PreparedRow prepare_row_for_hub_schema(std::string_view table, const nlohmann::json& row,
                                       std::int64_t hub_schema_version);
bool row_fits_hub_schema(std::string_view table, const nlohmann::json& row, std::int64_t hub_schema_version);
bool is_schema_added_table_after(std::string_view table, std::int64_t hub_schema_version);
bool is_v32_plus_table(std::string_view table);

bool is_null_or_blank(const nlohmann::json& value);
bool is_null_or_zero_number(const nlohmann::json& value);
bool is_exact_json_one(const nlohmann::json& value);
bool is_exact_json_true_or_one(const nlohmann::json& value);
bool is_exact_json_false_or_zero(const nlohmann::json& value);
bool is_empty_cost_lots(const nlohmann::json& value);

}  // namespace orvik_store::lan_history
