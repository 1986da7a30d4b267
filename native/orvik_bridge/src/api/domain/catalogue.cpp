// Catalogue, variant and command palette operations over the core's rules.

#include "orvik_bridge/api/domain/catalogue.hpp"

#include "api/domain/frame_guard.hpp"
#include "orvik_core/catalog/product_card.hpp"
#include "orvik_core/navigation/command_palette.hpp"
#include "orvik_core/sales/document_model.hpp"
#include "orvik_core/stock/product_variants.hpp"

namespace orvik_bridge::api::domain {

namespace stock = orvik_core::stock;
namespace navigation = orvik_core::navigation;

namespace {

stock::VariantProduct catalogue_variant_product(const DomainVariantProduct& product) {
    stock::VariantProduct p;
    p.id = product.id;
    p.sku = product.sku;
    p.active = product.is_active;
    p.deleted_at = product.deleted_at;
    p.parent_product_id = product.parent_product_id;
    stock::OptionValues values;
    for (const auto& option : product.option_values) values.set(option.axis, option.value);
    p.option_values = std::move(values);
    return p;
}

std::vector<stock::VariantProduct> catalogue_variant_products(const std::vector<DomainVariantProduct>& products) {
    std::vector<stock::VariantProduct> out;
    out.reserve(products.size());
    for (const auto& p : products) out.push_back(catalogue_variant_product(p));
    return out;
}

std::vector<std::int64_t> catalogue_positions(const std::vector<std::size_t>& positions) {
    return {positions.begin(), positions.end()};
}

}  // namespace

bool domain_has_variants(const DomainVariantProduct& product, const std::vector<DomainVariantProduct>& products) {
    return infallible(
        [&] { return stock::has_variants(catalogue_variant_product(product), catalogue_variant_products(products)); });
}

std::vector<std::int64_t> domain_variants_of_indices(const std::string& parent_id,
                                                     const std::vector<DomainVariantProduct>& products) {
    return infallible(
        [&] { return catalogue_positions(stock::variant_positions(parent_id, catalogue_variant_products(products))); });
}

std::vector<std::string> domain_variant_axes(const std::string& parent_id,
                                             const std::vector<DomainVariantProduct>& products) {
    return infallible([&] { return stock::variant_axes(parent_id, catalogue_variant_products(products)); });
}

std::string domain_variant_label(const DomainVariantProduct& product) {
    return infallible([&] { return stock::variant_label(catalogue_variant_product(product)); });
}

std::vector<std::int64_t> domain_sellable_product_indices(const std::vector<DomainVariantProduct>& products) {
    return infallible(
        [&] { return catalogue_positions(stock::sellable_product_positions(catalogue_variant_products(products))); });
}

std::string domain_product_monogram(const std::string& name, const std::string& sku) {
    return infallible([&] { return orvik_core::catalog::product_monogram(name, sku); });
}

std::int64_t domain_product_tone_index(const std::string& name, const std::string& sku, std::int64_t tones) {
    // Below tones, so it fits.
    return infallible(
        [&] { return static_cast<std::int64_t>(orvik_core::catalog::product_tone_index(name, sku, tones)); });
}

std::string domain_safe_accent_color(const std::optional<std::string>& color) {
    return infallible([&] { return orvik_core::sales::safe_accent_color(color); });
}

std::string domain_palette_slug(const std::string& text) {
    return infallible([&] { return navigation::palette_slug(text); });
}

std::string domain_menu_command_id(const std::string& module, const std::string& label,
                                   const std::optional<std::string>& sub_label) {
    return infallible([&] { return navigation::menu_command_id(module, label, sub_label); });
}

std::vector<std::int64_t> domain_filter_command_indices(const std::vector<DomainPaletteCommand>& commands,
                                                        const std::string& query) {
    return infallible([&] {
        std::vector<navigation::PaletteCommand> core;
        core.reserve(commands.size());
        for (const auto& c : commands) core.push_back({c.id, c.label, c.group, c.search_text, c.shortcut});
        return catalogue_positions(navigation::filter_command_indices(core, query));
    });
}

std::optional<DomainShortcutDef> domain_shortcut_by_id(const std::string& id) {
    return infallible([&]() -> std::optional<DomainShortcutDef> {
        const auto found = navigation::shortcut_by_id(id);
        if (!found) return std::nullopt;
        return DomainShortcutDef{found->id, found->keys, found->label, found->group, found->opens_page};
    });
}

std::string domain_shortcut_display(const std::string& keys, bool mac) {
    return infallible([&] { return navigation::shortcut_display(keys, mac); });
}

}  // namespace orvik_bridge::api::domain
