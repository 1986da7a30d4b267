#pragma once
// The discount of the checkout, worked out by the core.

#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::till {

struct DiscountPreset {
    std::string id;
    std::string label;
    std::string type;  // "percent" or "amount"
    double value = 0;
    bool isActive = false;

    bool operator==(const DiscountPreset&) const = default;
};

// The settings section "discounts".
struct DiscountSettings {
    bool allowCustom = false;
    std::optional<double> maxCustomAmount;  // no money cap when absent
    double maxCustomPercent = 100;          // cap as a percentage of the subtotal
    std::vector<DiscountPreset> presets;

    bool operator==(const DiscountSettings&) const = default;
};

// selection: "custom" (customValue is a typed amount, never a percentage) or
// "preset:" and a preset id; anything else is no discount.
double posDiscountAmount(double customValue, const std::string& selection, const DiscountSettings& settings,
                         double subtotal);

}  // namespace orvik_domain::till
