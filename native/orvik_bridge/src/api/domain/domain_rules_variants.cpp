// Product variants: which products are variants of a parent, their axes and
// labels, and the products the till offers for sale.

#include <nlohmann/json.hpp>

#include "api/domain/domain_rules_reading.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/stock/product_variants.hpp"
#include "orvik_core/stock/stock_rules.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace stock = orvik_core::stock;

namespace {

// Option values keep the order they are given in; a repeated axis keeps its
// first place and takes the later value.
stock::VariantProduct variant_product(const Record& r) {
    stock::VariantProduct p;
    p.id = r.text("id");
    p.sku = r.text("sku");
    p.active = r.flag("is_active");
    p.deleted_at = r.optional_text("deleted_at");
    p.parent_product_id = r.optional_text("parent_product_id");
    stock::OptionValues values;
    for (const auto& option : r.records("option_values")) {
        auto axis = option.text("axis");
        values.set(axis, option.optional_text("value"));
    }
    p.option_values = std::move(values);
    return p;
}

stock::VariantProduct product_argument(const std::string& text) {
    return parse_object(text, "product", variant_product);
}

std::vector<stock::VariantProduct> products_argument(const std::string& text) {
    return parse_list(text, "products", variant_product);
}

}  // namespace

bool domain_has_variants(const std::string& product, const std::string& products) {
    const auto p = product_argument(product);
    return stock::has_variants(p, products_argument(products));
}

std::string domain_variants_of_indices(const std::string& parent_id, const std::string& products) {
    return write(json(stock::variant_positions(parent_id, products_argument(products))));
}

std::string domain_variant_axes(const std::string& parent_id, const std::string& products) {
    return write(json(stock::variant_axes(parent_id, products_argument(products))));
}

std::string domain_variant_label(const std::string& product) { return stock::variant_label(product_argument(product)); }

std::string domain_sellable_product_indices(const std::string& products) {
    return write(json(orvik_core::stock::sellable_product_positions(products_argument(products))));
}

}  // namespace orvik_bridge::api::domain
