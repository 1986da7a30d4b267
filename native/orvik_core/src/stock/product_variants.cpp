#include "orvik_core/stock/product_variants.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_core/text/js_string.hpp"

namespace orvik_core::stock {

namespace {

bool variant_is_live(const VariantProduct& p) { return !p.deleted_at || p.deleted_at->empty(); }

std::optional<unsigned long long> array_index(const std::string& key) {
    if (key.empty() || key.size() > 10) return std::nullopt;
    if (key.size() > 1 && key[0] == '0') return std::nullopt;
    unsigned long long v = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + static_cast<unsigned>(c - '0');
    }
    if (v > 4294967294ULL) return std::nullopt;
    return v;
}

const ModifierGroup* active_group(const std::vector<ModifierGroup>& groups, const std::string& id) {
    for (const auto& g : groups)
        if (g.is_active && g.id == id) return &g;
    return nullptr;
}

}  // namespace

std::vector<std::string> js_keys(const std::optional<OptionValues>& values) {
    std::vector<std::string> keys;
    if (!values) return keys;
    std::vector<std::pair<unsigned long long, std::string>> indexes;
    std::vector<std::string> others;
    for (const auto& [key, value] : *values) {
        if (auto index = array_index(key))
            indexes.emplace_back(*index, key);
        else
            others.push_back(key);
    }
    std::stable_sort(indexes.begin(), indexes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& [index, key] : indexes) keys.push_back(std::move(key));
    for (auto& key : others) keys.push_back(std::move(key));
    return keys;
}

std::vector<std::size_t> variant_positions(const std::string& parent_id, const std::vector<VariantProduct>& products) {
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < products.size(); ++i) {
        const auto& p = products[i];
        if (p.parent_product_id && *p.parent_product_id == parent_id && p.active && variant_is_live(p))
            positions.push_back(i);
    }
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        return text::js_locale_compare(products[a].sku, products[b].sku) < 0;
    });
    return positions;
}

std::vector<VariantProduct> variants_of(const std::string& parent_id, const std::vector<VariantProduct>& products) {
    std::vector<VariantProduct> variants;
    for (std::size_t i : variant_positions(parent_id, products)) variants.push_back(products[i]);
    return variants;
}

bool has_variants(const VariantProduct& product, const std::vector<VariantProduct>& products) {
    return !variants_of(product.id, products).empty();
}

std::vector<std::string> variant_axes(const std::string& parent_id, const std::vector<VariantProduct>& products) {
    std::vector<std::string> axes;
    for (const auto& variant : variants_of(parent_id, products))
        for (auto& key : js_keys(variant.option_values))
            if (std::find(axes.begin(), axes.end(), key) == axes.end()) axes.push_back(std::move(key));
    return axes;
}

std::string variant_label(const VariantProduct& product) {
    std::string label;
    for (const auto& key : js_keys(product.option_values)) {
        const auto* value = product.option_values->find(key);
        if (value == nullptr || !*value || (*value)->empty()) continue;
        if (!label.empty()) label += " \u00b7 ";
        label += **value;
    }
    return label.empty() ? product.sku : label;
}

std::vector<ModifierGroup> modifier_groups_for(const VariantProduct& product,
                                               const std::vector<ModifierGroup>& groups) {
    std::vector<ModifierGroup> offered;
    if (!product.modifier_group_ids || product.modifier_group_ids->empty()) return offered;
    const auto& ids = *product.modifier_group_ids;
    for (const auto& g : groups)
        if (g.is_active && std::find(ids.begin(), ids.end(), g.id) != ids.end()) offered.push_back(g);
    return offered;
}

ModifierPricing apply_modifiers(const std::vector<ModifierSelection>& selections,
                                const std::vector<ModifierGroup>& groups, double base_unit_price) {
    ModifierPricing pricing;
    double price = base_unit_price;
    for (const auto& s : selections) {
        const ModifierGroup* group = active_group(groups, s.group_id);
        if (group == nullptr) continue;
        auto option = std::find_if(group->options.begin(), group->options.end(),
                                   [&](const ModifierOption& o) { return o.id == s.option_id; });
        if (option == group->options.end()) continue;
        price += option->price_delta;
        pricing.labels.push_back(option->label);
    }
    pricing.unit_price = price <= 0 ? 0.0 : price;
    return pricing;
}

}  // namespace orvik_core::stock
