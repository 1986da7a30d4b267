#include "orvik_core/pos/pos_discounts.hpp"

#include <cmath>
#include <initializer_list>
#include <limits>

namespace orvik_core::pos {

namespace {

constexpr std::string_view kPresetPrefix = "preset:";

// Smallest of the values, passing over NaN; NaN only when all are NaN.
double min_ignoring_nan(std::initializer_list<double> values) {
    double best = std::numeric_limits<double>::quiet_NaN();
    for (double v : values)
        if (!std::isnan(v) && (std::isnan(best) || v < best)) best = v;
    return best;
}

double discount_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

}  // namespace

std::string discount_preset_selection(std::string_view id) { return std::string(kPresetPrefix) + std::string(id); }

std::optional<std::string> selected_preset_id(std::string_view selection) {
    if (selection.substr(0, kPresetPrefix.size()) != kPresetPrefix) return std::nullopt;
    return std::string(selection.substr(kPresetPrefix.size()));
}

double cap_custom_discount(const DiscountSettings& settings, double amount, double subtotal) {
    const double a = std::isfinite(amount) && amount > 0 ? amount : 0.0;
    const double percent_cap =
        std::isfinite(settings.max_custom_percent) ? settings.max_custom_percent / 100 * subtotal : 0 * subtotal;
    const double amount_cap =
        settings.max_custom_amount ? *settings.max_custom_amount : std::numeric_limits<double>::quiet_NaN();
    return min_ignoring_nan({a, subtotal, percent_cap, amount_cap});
}

double pos_discount_amount(std::string_view selection, const DiscountSettings& settings, std::string_view custom_type,
                           double subtotal, double custom_value) {
    double f = 0;
    if (selection == "custom") {
        const double v = custom_type == "percent" ? (std::isfinite(custom_value) ? custom_value / 100 * subtotal : 0.0)
                                                  : discount_or_zero(custom_value);
        f = cap_custom_discount(settings, v, subtotal);
    } else if (auto id = selected_preset_id(selection)) {
        const DiscountPreset* found = nullptr;
        for (const auto& p : settings.presets) {
            if (p.id == *id) {
                found = &p;
                break;
            }
        }
        if (found == nullptr) return 0;
        f = found->type == "percent" ? (std::isfinite(found->value) ? found->value / 100 * subtotal : 0.0)
                                     : discount_or_zero(found->value);
    } else {
        return 0;
    }
    return min_ignoring_nan({subtotal, f});
}

}  // namespace orvik_core::pos
