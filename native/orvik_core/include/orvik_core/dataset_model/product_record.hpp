#pragma once
// A catalogue product, and the products keyed by SKU that the inFlow import builds on.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/dataset_model/value_rules.hpp"
#include "orvik_core/text/ordered_map.hpp"

namespace orvik_core::dataset_model {

struct Product {
    ORVIK_DATASET_BASE_MEMBERS
    std::string sku;
    std::string name;
    std::optional<std::string> parentProductId;
    std::optional<JsonObject> optionValues;
    std::optional<std::vector<std::string>> modifierGroupIds;
    std::string description;
    std::string category;
    std::optional<std::string> categoryId;
    std::string type;
    std::string unit;
    std::optional<std::string> unitId;
    std::optional<std::string> barcode;
    std::optional<std::string> brand;
    std::optional<std::string> defaultLocationId;
    std::optional<std::string> defaultSublocationId;
    std::optional<std::string> manufacturerPartNumber;
    double onHand = 0;
    std::optional<std::string> preferredSupplierId;
    double reorderPoint = 0;
    std::optional<bool> trackInventory;
    double unitCost = 0;
    double unitPrice = 0;
    bool isActive = false;
    std::optional<std::string> sourceId;
    std::optional<JsonObject> sourceMetadata;
    std::optional<std::string> sourceSystem;
    std::optional<bool> sellAtPos;
    std::optional<std::string> recipeMode;
    std::optional<double> recipeYield;
    std::optional<std::string> unitPlural;
    std::optional<std::string> stockUnitId;
    std::optional<std::string> pictureId;

    ORVIK_DATASET_RECORD(Product)
    template <class Self, class Visit>
    static void fields(Self& self, Visit&& visit) {
        ORVIK_DATASET_BASE_FIELDS(self, visit)
        visit("sku", self.sku);
        visit("name", self.name);
        visit("parentProductId", self.parentProductId);
        visit("optionValues", self.optionValues);
        visit("modifierGroupIds", self.modifierGroupIds);
        visit("description", self.description);
        visit("category", self.category);
        visit("categoryId", self.categoryId);
        visit("type", self.type);
        visit("unit", self.unit);
        visit("unitId", self.unitId);
        visit("barcode", self.barcode);
        visit("brand", self.brand);
        visit("defaultLocationId", self.defaultLocationId);
        visit("defaultSublocationId", self.defaultSublocationId);
        visit("manufacturerPartNumber", self.manufacturerPartNumber);
        visit("onHand", self.onHand);
        visit("preferredSupplierId", self.preferredSupplierId);
        visit("reorderPoint", self.reorderPoint);
        visit("trackInventory", self.trackInventory);
        visit("unitCost", self.unitCost);
        visit("unitPrice", self.unitPrice);
        visit("isActive", self.isActive);
        visit("sourceId", self.sourceId);
        visit("sourceMetadata", self.sourceMetadata);
        visit("sourceSystem", self.sourceSystem);
        visit("sellAtPos", self.sellAtPos);
        visit("recipeMode", self.recipeMode);
        visit("recipeYield", self.recipeYield);
        visit("unitPlural", self.unitPlural);
        visit("stockUnitId", self.stockUnitId);
        visit("pictureId", self.pictureId);
    }
};

// Products keyed by SKU (white space trimmed, then lower-cased by the full
// Unicode mapping), in the order keys first appear; a later product of a key
// replaces the earlier one in its place.
using ProductsBySku = text::InsertionOrderedMap<Product>;
std::string product_sku_key(std::string_view sku);
ProductsBySku index_products_by_sku(const std::vector<Product>& products);

}  // namespace orvik_core::dataset_model
