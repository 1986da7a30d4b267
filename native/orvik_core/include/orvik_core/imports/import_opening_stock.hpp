#pragma once
// The preview of an opening stock import: a mapped CSV of SKUs and
// quantities turned into stock adjustments for existing products at active
// locations. Unknown products are skipped with a warning; negative
// quantities follow the inventory setting.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/imports/import_preview.hpp"

namespace orvik_core::imports {

struct OpeningStockProduct {
    std::string id;
    std::string sku;
    std::string name;
    double unitCost = 0;  // the product's current cost, used when the file has no cost column

    // Missing keys and values of the wrong type read "" or 0.
    static OpeningStockProduct from_json(const nlohmann::json& value);
};

struct OpeningStockLocation {
    std::string id;
    std::string code;
    std::string name;
    bool isActive = false;

    static OpeningStockLocation from_json(const nlohmann::json& value);
};

struct OpeningStockImportRow {
    std::string date;  // YYYY-MM-DD
    std::string locationId;
    std::string locationName;
    std::string note;
    std::string productId;
    std::string productName;
    std::string productSku;  // as stored on the product, not as typed
    double qty = 0;
    double unitCost = 0;

    nlohmann::json to_json() const;
};

// location_id, when it names an active location, takes every row; the
// default date stands in for rows without a readable date.
ImportPreview<OpeningStockImportRow> preview_opening_stock_import(std::string_view csv,
                                                                  const std::vector<OpeningStockProduct>& products,
                                                                  const std::vector<OpeningStockLocation>& locations,
                                                                  bool allow_negative, const std::string& default_date,
                                                                  const std::optional<std::string>& location_id);

}  // namespace orvik_core::imports
