#pragma once
// The company settings document: its defaults, the normaliser every stored
// value passes, and the merge of a partial patch. Repairs, never refuses.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_core::settings {

// Yields a fresh id on each call; lives for one normalisation.
using IdSource = std::function<std::string()>;

nlohmann::json default_orvik_settings(std::string_view company_name, std::string_view currency);

nlohmann::json normalize_orvik_settings_with(const nlohmann::json& input, std::string_view fallback_company_name,
                                             const IdSource& next_id);
// Ids "DISC-1", "DISC-2", ... counted afresh on every call.
nlohmann::json normalize_orvik_settings(const nlohmann::json& input, std::string_view fallback_company_name);

nlohmann::json merge_orvik_settings_patch_with(const nlohmann::json& current, const nlohmann::json& patch,
                                               const IdSource& next_id);
nlohmann::json merge_orvik_settings_patch(const nlohmann::json& current, const nlohmann::json& patch);

std::string truncate_utf16(std::string_view text, std::size_t units);
nlohmann::json js_number_value(double value);
// "HH:MM" of minutes, hours not capped at 24.
std::string format_clock(std::uint32_t minutes);

// Preset fallback: where a discount preset takes what its input lacks.
struct PresetFallback {
    std::string id;
    std::string label;
    double value = 0;
    bool is_active = true;
};
nlohmann::json normalize_discount_preset(const nlohmann::json* entry, const PresetFallback& fallback);

// A payment method id (a-z, 0-9, "_", at most 48) made from a value; "" when none.
std::string normalize_payment_method_id(const nlohmann::json* value);
// Up to 12 distinct trimmed network names; nothing when the value is not a list.
std::optional<nlohmann::json> normalize_mobile_money_networks(const nlohmann::json* value);

// Sorted, non-overlapping, distinctly named meal periods; nothing refuses the whole list.
std::optional<nlohmann::json> normalize_meal_periods(const nlohmann::json& value);

}  // namespace orvik_core::settings
