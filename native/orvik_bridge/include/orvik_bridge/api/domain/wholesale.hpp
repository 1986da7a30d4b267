#pragma once
// Wholesale pricing over price lists and pack units, weighing-scale barcodes,
// and the price levels of sales orders.
//
// The wholesale operations take the catalogue as JSON text, camelCase keys:
// {"products": [{"id", "unitPrice", "unitCost", "unit", "unitPlural",
// "stockUnitId", "barcode"}], "units": [{"id", "productId", "name",
// "pluralName", "factor", "barcode", "unitPrice", "isPurchaseUnit",
// "isTillDefault", "sortOrder", "deletedAt"}], "lists": [{"id", "name",
// "status", "pricingMode", "percentOff", "rounding", "startsOn", "endsOn",
// "deletedAt"}], "prices": [{"id", "priceLevelId", "productId",
// "productUnitId", "unitPrice", "minQuantity", "effectiveFrom", "effectiveTo",
// "deletedAt"}]}. They fail only when a JSON text cannot be read into its
// shape, with the reader's message; every other operation answers every input.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_bridge::api::domain {

struct DomainWeightBarcodeSettings {
    std::vector<std::string> prefixes;  // code prefixes that mark a scale label
    std::int64_t item_digits = 0;
    std::int64_t value_digits = 0;
    std::int64_t decimals = 0;  // of the encoded value
    std::string value_kind;     // "price"; any other text means a quantity (weight)

    bool operator==(const DomainWeightBarcodeSettings&) const = default;
};

struct DomainWeightBarcode {
    std::string item_code;
    std::string value_kind;  // copied from the settings
    double value = 0;

    bool operator==(const DomainWeightBarcode&) const = default;
};

struct DomainWeightBarcodeCartLine {
    double quantity = 0;
    double unit_price = 0;

    bool operator==(const DomainWeightBarcodeCartLine&) const = default;
};

// A sales order line as the price-level rules see it.
struct DomainPricedLine {
    std::string id;
    std::string product_id;
    DomainJsValue unit_price;
    bool price_overridden = false;  // the price was set by hand

    bool operator==(const DomainPricedLine&) const = default;
};

// A row of "product_prices".
struct DomainProductPrice {
    std::string id;
    std::string product_id;
    std::optional<std::string> price_level_id;
    DomainJsValue unit_price;
    bool is_default = false;
    std::optional<std::string> effective_from;
    std::optional<std::string> effective_to;
    std::optional<std::string> deleted_at;

    bool operator==(const DomainProductPrice&) const = default;
};

struct DomainPricingProduct {
    std::string id;
    DomainJsValue unit_price;  // the product's own price

    bool operator==(const DomainPricingProduct&) const = default;
};

struct DomainPriceLevel {
    std::string id;
    bool is_default = false;
    bool is_active = false;

    bool operator==(const DomainPriceLevel&) const = default;
};

struct DomainPriceSchemeChange {
    double current_unit_price = 0;
    std::string line_id;
    double resolved_unit_price = 0;

    bool operator==(const DomainPriceSchemeChange&) const = default;
};

// lines_json: [{"id", "productId", "productUnitId", "quantity", "manualUnitPrice"}].
// {"lines", "atStandard", "listSavings", "breakSavings", "breakLines",
// "manualSavings", "manualLines", "total"}.
std::string domain_wholesale_price_order(const std::string& catalog_json,
                                         const std::optional<std::string>& price_list_id, const std::string& date,
                                         const std::string& lines_json);
// {"packs", "packName", "packPlural", "loose", "baseName", "basePlural",
// "baseQuantity"}; the pack fields null without a pack unit.
std::string domain_wholesale_split_stock(const std::string& catalog_json, const std::string& product_id,
                                         double quantity);
std::optional<std::string> domain_wholesale_till_unit_id(const std::string& catalog_json,
                                                         const std::string& product_id);
// {"productId", "productUnitId"}, or the text null when nothing matches.
std::string domain_wholesale_match_barcode(const std::string& catalog_json, const std::string& code);
// products_json: [{"id", "name", "isActive"}]; [{"packProductId", "baseProductId", "factor"}].
std::string domain_wholesale_merge_candidates(const std::string& products_json);
// lists_json: the catalogue's list shape.
std::optional<std::string> domain_wholesale_order_list_id(const std::optional<std::string>& primary_list_id,
                                                          const std::optional<std::string>& fallback_list_id,
                                                          const std::string& lists_json);
std::string domain_wholesale_unit_label(double quantity, const std::string& name,
                                        const std::optional<std::string>& plural_name);
// Packs times the factor (at least 1) plus loose units, to 6 decimals.
double domain_wholesale_packs_to_base(double packs, double factor, double loose);

std::optional<DomainWeightBarcode> domain_parse_weight_barcode(const std::string& code,
                                                               const DomainWeightBarcodeSettings& settings);
// A price label sells one unit at its price; a weight label sells its weight
// at the given unit price.
DomainWeightBarcodeCartLine domain_weight_barcode_cart_line(const DomainWeightBarcode& barcode, double unit_price);

std::optional<std::string> domain_resolve_order_price_level_id(
    const std::optional<std::string>& customer_price_level_id, const std::optional<std::string>& order_price_level_id,
    const std::vector<DomainPriceLevel>& levels);
std::optional<double> domain_resolve_product_unit_price(const std::string& date,
                                                        const std::optional<std::string>& price_level_id,
                                                        const std::string& product_id,
                                                        const std::vector<DomainProductPrice>& prices,
                                                        const std::vector<DomainPricingProduct>& products);
bool domain_is_line_price_overridden(const std::string& date, const std::optional<std::string>& price_level_id,
                                     const std::string& product_id, const std::vector<DomainProductPrice>& prices,
                                     const std::vector<DomainPricingProduct>& products,
                                     const DomainJsValue& unit_price);
std::vector<DomainPriceSchemeChange> domain_plan_price_scheme_change(const std::string& date,
                                                                     const std::vector<DomainPricedLine>& lines,
                                                                     const std::optional<std::string>& price_level_id,
                                                                     const std::vector<DomainProductPrice>& prices,
                                                                     const std::vector<DomainPricingProduct>& products);
std::vector<DomainPricedLine> domain_apply_price_override_policy(bool allow_override, const std::string& date,
                                                                 const std::vector<DomainPricedLine>& lines,
                                                                 const std::optional<std::string>& price_level_id,
                                                                 const std::vector<DomainProductPrice>& prices,
                                                                 const std::vector<DomainPricingProduct>& products);

}  // namespace orvik_bridge::api::domain
