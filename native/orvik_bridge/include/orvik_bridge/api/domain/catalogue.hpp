#pragma once
// Catalogue helpers the App shares with the core: variants of a parent
// product and their labels, the products offered for sale, a product tile's
// monogram and colour tone, a document's safe accent colour, and the command
// palette's ids, filter and shortcut texts. None of these can fail.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

struct DomainVariantOptionValue {
    std::string axis;  // the option's name ("Size")
    std::optional<std::string> value;

    bool operator==(const DomainVariantOptionValue&) const = default;
};

struct DomainVariantProduct {
    std::string id;
    std::string sku;
    bool is_active = false;
    std::optional<std::string> deleted_at;
    std::optional<std::string> parent_product_id;  // set on a variant
    // In the product's stored order; a repeated axis keeps its first place and
    // takes the later value.
    std::vector<DomainVariantOptionValue> option_values;

    bool operator==(const DomainVariantProduct&) const = default;
};

struct DomainPaletteCommand {
    std::string id;
    std::string label;
    std::string group;
    std::string search_text;              // lower-case words the entry is found by
    std::optional<std::string> shortcut;  // the hint shown beside it

    bool operator==(const DomainPaletteCommand&) const = default;
};

struct DomainShortcutDef {
    std::string id;
    std::string keys;  // "Mod+K"
    std::string label;
    std::string group;
    bool action_shortcut = false;  // runs an action rather than moving around the shell

    bool operator==(const DomainShortcutDef&) const = default;
};

// Whether an active, undeleted product names this one as its parent.
bool domain_has_variants(const DomainVariantProduct& product, const std::vector<DomainVariantProduct>& products);
// Positions in products of the parent's variants, ordered by SKU as lists sort.
std::vector<std::int64_t> domain_variants_of_indices(const std::string& parent_id,
                                                     const std::vector<DomainVariantProduct>& products);
// Option names over the variants, each at its first appearance.
std::vector<std::string> domain_variant_axes(const std::string& parent_id,
                                             const std::vector<DomainVariantProduct>& products);
// Option values joined with " · ", else the SKU.
std::string domain_variant_label(const DomainVariantProduct& product);
// Positions of the products without a parent, in input order.
std::vector<std::int64_t> domain_sellable_product_indices(const std::vector<DomainVariantProduct>& products);

// Initials of the first two words of the name (else the SKU); "?" for none.
std::string domain_product_monogram(const std::string& name, const std::string& sku);
// A stable tone in 0..tones-1 from the SKU (else the name); 0 when tones <= 0.
std::int64_t domain_product_tone_index(const std::string& name, const std::string& sku, std::int64_t tones);
// The colour when it is "#" and six hex digits, else "#111827".
std::string domain_safe_accent_color(const std::optional<std::string>& color);

std::string domain_palette_slug(const std::string& text);
// "module:label-slug", with ":sub-label-slug" when a sub-label is given.
std::string domain_menu_command_id(const std::string& module, const std::string& label,
                                   const std::optional<std::string>& sub_label);
// Positions of the commands whose search text holds every word of the query.
std::vector<std::int64_t> domain_filter_command_indices(const std::vector<DomainPaletteCommand>& commands,
                                                        const std::string& query);
std::optional<DomainShortcutDef> domain_shortcut_by_id(const std::string& id);
// Mac signs run together; elsewhere the keys joined with "+", "Mod" as "Ctrl".
std::string domain_shortcut_display(const std::string& keys, bool mac);

}  // namespace orvik_bridge::api::domain
