#pragma once
// Product variants (found and ordered by the core) and modifiers (the App's
// own rules): the variants of a family, the option axes, the modifier groups
// of a product, the price and labels chosen modifiers give, and whether the
// choices satisfy every required group.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik_domain::catalogue {

// A product as the till's variant picker sees it.
struct VariantProduct {
    std::string id;
    std::string sku;
    bool active = false;
    std::optional<std::string> deletedAt;
    std::optional<std::string> parentProductId;
    // Option name to optional value, in the product's stored order.
    std::vector<std::pair<std::string, std::optional<std::string>>> optionValues;
    std::optional<std::vector<std::string>> modifierGroupIds;

    bool operator==(const VariantProduct&) const = default;
};

struct ModifierOption {
    std::string id;
    std::string label;
    double priceDelta = 0;

    bool operator==(const ModifierOption&) const = default;
};

// What the completeness check reads of a group.
struct ModifierGroupRequirement {
    std::string id;
    bool required = false;

    bool operator==(const ModifierGroupRequirement&) const = default;
};

// A group of the settings section "modifiers".
struct ModifierGroup : ModifierGroupRequirement {
    std::string name;
    bool multiSelect = false;
    bool isActive = false;
    std::vector<ModifierOption> options;

    bool operator==(const ModifierGroup&) const = default;
};

// One chosen option.
struct ModifierSelection {
    std::string groupId;
    std::string optionId;

    bool operator==(const ModifierSelection&) const = default;
};

struct ModifierPricing {
    std::vector<std::string> labels;
    double unitPrice = 0;

    // {"labels", "unitPrice"}.
    nlohmann::ordered_json toJson() const;
    bool operator==(const ModifierPricing&) const = default;
};

// The parent's active, undeleted variants, ordered by SKU as lists sort.
std::vector<VariantProduct> variantsOf(const std::string& parentId, const std::vector<VariantProduct>& products);
bool hasVariants(const VariantProduct& product, const std::vector<VariantProduct>& products);
// The option names of the variants, each once at its first appearance.
std::vector<std::string> variantAxes(const std::string& parentId, const std::vector<VariantProduct>& products);

// The active groups, in the order of groups, that the product names.
std::vector<ModifierGroup> modifierGroupsFor(const std::vector<ModifierGroup>& groups, const VariantProduct& product);
// The base price with each found option's delta, never below 0, and the labels.
ModifierPricing applyModifiers(const std::vector<ModifierGroup>& groups,
                               const std::vector<ModifierSelection>& selections, double basePrice);
// Every required group has at least one selection.
bool modifierSelectionComplete(const std::vector<ModifierGroupRequirement>& groups,
                               const std::vector<ModifierSelection>& selections);
bool modifierSelectionComplete(const std::vector<ModifierGroup>& groups,
                               const std::vector<ModifierSelection>& selections);

}  // namespace orvik_domain::catalogue
