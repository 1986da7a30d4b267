#pragma once
// The order discount of a till cart: a configured preset, or the cashier's
// own amount capped by the settings' limits.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::pos {

struct DiscountPreset {
    std::string id;
    std::string label;
    std::string type;  // "percent"; anything else is a fixed amount
    double value = 0;
    bool is_active = true;
};

struct DiscountSettings {
    bool allow_custom = true;
    std::optional<double> max_custom_amount;
    double max_custom_percent = 20;
    std::vector<DiscountPreset> presets;
};

std::string discount_preset_selection(std::string_view id);
std::optional<std::string> selected_preset_id(std::string_view selection);
double cap_custom_discount(const DiscountSettings& settings, double amount, double subtotal);
double pos_discount_amount(std::string_view selection, const DiscountSettings& settings, std::string_view custom_type,
                           double subtotal, double custom_value);

}  // namespace orvik_core::pos
