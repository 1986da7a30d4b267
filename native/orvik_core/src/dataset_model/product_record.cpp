#include "orvik_core/dataset_model/product_record.hpp"

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::dataset_model {

ORVIK_DATASET_RECORD_IO(Product)

std::string product_sku_key(std::string_view sku) { return text::lower(text::trim_white_space(sku)); }

ProductsBySku index_products_by_sku(const std::vector<Product>& products) {
    ProductsBySku map;
    for (const Product& product : products) map.set(product_sku_key(product.sku), product);
    return map;
}

}  // namespace orvik_core::dataset_model
