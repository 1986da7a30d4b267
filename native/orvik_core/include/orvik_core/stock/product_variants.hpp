#pragma once
// Product variants (child products that differ by option values) and till
// modifiers (extras with a price change).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/stock/stock_rules.hpp"

namespace orvik_core::stock {

struct ModifierOption {
    std::string id;
    std::string label;
    double price_delta = 0;
};

struct ModifierGroup {
    std::string id;
    std::string name;
    bool required = false;
    bool multi_select = false;
    bool is_active = true;
    std::vector<ModifierOption> options;
};

struct ModifierSelection {
    std::string group_id;
    std::string option_id;
};

struct ModifierPricing {
    std::vector<std::string> labels;
    double unit_price = 0;
};

// Active, undeleted variants of the parent, ordered by sku as lists sort.
std::vector<VariantProduct> variants_of(const std::string& parent_id, const std::vector<VariantProduct>& products);
// The same variants as positions in products.
std::vector<std::size_t> variant_positions(const std::string& parent_id, const std::vector<VariantProduct>& products);
bool has_variants(const VariantProduct& product, const std::vector<VariantProduct>& products);
std::vector<std::string> variant_axes(const std::string& parent_id, const std::vector<VariantProduct>& products);
// Option values joined with " · ", else the sku.
std::string variant_label(const VariantProduct& product);
std::vector<ModifierGroup> modifier_groups_for(const VariantProduct& product, const std::vector<ModifierGroup>& groups);
ModifierPricing apply_modifiers(const std::vector<ModifierSelection>& selections,
                                const std::vector<ModifierGroup>& groups, double base_unit_price);
// Array-index keys in numeric order, then the others in map order.
std::vector<std::string> js_keys(const std::optional<OptionValues>& values);

}  // namespace orvik_core::stock
