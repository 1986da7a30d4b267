#include "orvik_domain/till/pos_discounts.hpp"

#include "orvik_bridge/api/domain/till.hpp"

namespace orvik_domain::till {

namespace {

namespace core = orvik_bridge::api::domain;

// The till asks on every key with the same settings: the core's record is
// kept per thread and overwritten in place, so a steady till allocates
// nothing here. The core never calls back, so the record is free again on return.
const core::DomainDiscountSettings& discountSettingsToCore(const DiscountSettings& settings) {
    thread_local core::DomainDiscountSettings converted;
    converted.allow_custom = settings.allowCustom;
    converted.max_custom_amount = settings.maxCustomAmount;
    converted.max_custom_percent = settings.maxCustomPercent;
    converted.presets.resize(settings.presets.size());
    for (std::size_t i = 0; i < settings.presets.size(); ++i) {
        const auto& preset = settings.presets[i];
        auto& target = converted.presets[i];
        target.id.assign(preset.id);
        target.label.assign(preset.label);
        target.discount_type.assign(preset.type);
        target.value = preset.value;
        target.is_active = preset.isActive;
    }
    return converted;
}

}  // namespace

double posDiscountAmount(double customValue, const std::string& selection, const DiscountSettings& settings,
                         double subtotal) {
    // A typed discount is always an amount, never a percentage.
    return core::domain_pos_discount_amount(selection, subtotal, discountSettingsToCore(settings), "amount",
                                            customValue);
}

}  // namespace orvik_domain::till
