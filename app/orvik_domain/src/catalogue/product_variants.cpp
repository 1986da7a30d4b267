#include "orvik_domain/catalogue/product_variants.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/catalogue.hpp"

namespace orvik_domain::catalogue {

namespace {

namespace core = orvik_bridge::api::domain;

core::DomainVariantProduct variantToCore(const VariantProduct& p) {
    core::DomainVariantProduct converted{p.id, p.sku, p.active, p.deletedAt, p.parentProductId, {}};
    converted.option_values.reserve(p.optionValues.size());
    for (const auto& [axis, value] : p.optionValues) converted.option_values.push_back({axis, value});
    return converted;
}

std::vector<core::DomainVariantProduct> variantsToCore(const std::vector<VariantProduct>& products) {
    std::vector<core::DomainVariantProduct> converted;
    converted.reserve(products.size());
    for (const auto& p : products) converted.push_back(variantToCore(p));
    return converted;
}

template <class Group>
bool modifierGroupsSatisfied(const std::vector<Group>& groups, const std::vector<ModifierSelection>& selections) {
    return std::all_of(groups.begin(), groups.end(), [&](const Group& group) {
        return !group.required || std::any_of(selections.begin(), selections.end(),
                                              [&](const ModifierSelection& s) { return s.groupId == group.id; });
    });
}

}  // namespace

nlohmann::ordered_json ModifierPricing::toJson() const { return {{"labels", labels}, {"unitPrice", unitPrice}}; }

std::vector<VariantProduct> variantsOf(const std::string& parentId, const std::vector<VariantProduct>& products) {
    std::vector<VariantProduct> variants;
    for (const auto index : core::domain_variants_of_indices(parentId, variantsToCore(products)))
        variants.push_back(products.at(static_cast<std::size_t>(index)));
    return variants;
}

bool hasVariants(const VariantProduct& product, const std::vector<VariantProduct>& products) {
    return core::domain_has_variants(variantToCore(product), variantsToCore(products));
}

std::vector<std::string> variantAxes(const std::string& parentId, const std::vector<VariantProduct>& products) {
    return core::domain_variant_axes(parentId, variantsToCore(products));
}

std::vector<ModifierGroup> modifierGroupsFor(const std::vector<ModifierGroup>& groups, const VariantProduct& product) {
    std::vector<ModifierGroup> chosen;
    if (!product.modifierGroupIds || product.modifierGroupIds->empty()) return chosen;
    const auto& ids = *product.modifierGroupIds;
    for (const auto& group : groups)
        if (group.isActive && std::find(ids.begin(), ids.end(), group.id) != ids.end()) chosen.push_back(group);
    return chosen;
}

ModifierPricing applyModifiers(const std::vector<ModifierGroup>& groups,
                               const std::vector<ModifierSelection>& selections, double basePrice) {
    ModifierPricing pricing{{}, basePrice};
    for (const auto& selection : selections) {
        const auto group = std::find_if(groups.begin(), groups.end(), [&](const ModifierGroup& g) {
            return g.id == selection.groupId && g.isActive;
        });
        if (group == groups.end()) continue;
        const auto option = std::find_if(group->options.begin(), group->options.end(),
                                         [&](const ModifierOption& o) { return o.id == selection.optionId; });
        if (option == group->options.end()) continue;
        pricing.unitPrice += option->priceDelta;
        pricing.labels.push_back(option->label);
    }
    if (pricing.unitPrice < 0) pricing.unitPrice = 0;
    return pricing;
}

bool modifierSelectionComplete(const std::vector<ModifierGroupRequirement>& groups,
                               const std::vector<ModifierSelection>& selections) {
    return modifierGroupsSatisfied(groups, selections);
}

bool modifierSelectionComplete(const std::vector<ModifierGroup>& groups,
                               const std::vector<ModifierSelection>& selections) {
    return modifierGroupsSatisfied(groups, selections);
}

}  // namespace orvik_domain::catalogue
