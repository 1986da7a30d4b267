#include "orvik_domain/till/pos_discounts.hpp"

#include "orvik_bridge/api/domain/till.hpp"

namespace orvik_domain::till {

double posDiscountAmount(double customValue, const std::string& selection, const DiscountSettings& settings,
                         double subtotal) {
    namespace core = orvik_bridge::api::domain;
    core::DomainDiscountSettings converted;
    converted.allow_custom = settings.allowCustom;
    converted.max_custom_amount = settings.maxCustomAmount;
    converted.max_custom_percent = settings.maxCustomPercent;
    converted.presets.reserve(settings.presets.size());
    for (const auto& preset : settings.presets)
        converted.presets.push_back({preset.id, preset.label, preset.type, preset.value, preset.isActive});
    // A typed discount is always an amount, never a percentage.
    return core::domain_pos_discount_amount(selection, subtotal, converted, "amount", customValue);
}

}  // namespace orvik_domain::till
