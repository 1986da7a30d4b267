#pragma once
// A sales order line's unit price under a price level, which lines carry a
// hand-set price, and what changes when the order's price level changes.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::sales {

struct Product {
    std::string id;
    nlohmann::json price;  // the product's own selling price
};

struct ProductPrice {
    std::string id;
    std::string product_id;
    std::optional<std::string> price_level_id;
    std::optional<std::string> effective_from;
    std::optional<std::string> effective_to;
    std::optional<std::string> deleted_at;
    nlohmann::json unit_price;
    bool is_default = false;
};

struct PriceLevel {
    std::string id;
    bool is_default = false;
    bool is_active = false;
};

struct PricingCustomer {
    std::optional<std::string> price_level_id;
};

struct PricedLine {
    std::string id;
    std::string product_id;
    nlohmann::json unit_price;
    nlohmann::json rest = nlohmann::json::object();  // the rest of the line, carried through
    bool price_overridden = false;

    // A copy with the flag and, when given, the new unit price.
    PricedLine with(bool overridden, const std::optional<nlohmann::json>& new_unit_price) const;
};

struct PriceSchemeChange {
    std::string line_id;
    double current_unit_price = 0;
    double new_unit_price = 0;

    bool operator==(const PriceSchemeChange&) const = default;
};

std::optional<double> resolve_product_unit_price(std::string_view date,
                                                 const std::optional<std::string>& price_level_id,
                                                 std::string_view product_id, std::span<const ProductPrice> prices,
                                                 std::span<const Product> products);
bool is_line_price_overridden(std::string_view date, const std::optional<std::string>& price_level_id,
                              std::string_view product_id, std::span<const ProductPrice> prices,
                              std::span<const Product> products, const nlohmann::json& line_unit_price);
std::vector<PriceSchemeChange> plan_price_scheme_change(std::string_view date,
                                                        const std::optional<std::string>& new_price_level_id,
                                                        std::span<const PricedLine> lines,
                                                        std::span<const ProductPrice> prices,
                                                        std::span<const Product> products);
std::vector<PricedLine> apply_price_override_policy(bool overrides_allowed, std::string_view date,
                                                    std::span<const PricedLine> lines,
                                                    const std::optional<std::string>& price_level_id,
                                                    std::span<const ProductPrice> prices,
                                                    std::span<const Product> products);
std::optional<std::string> resolve_order_price_level_id(const std::optional<PricingCustomer>& customer,
                                                        const std::optional<std::string>& order_price_level_id,
                                                        std::span<const PriceLevel> levels);

}  // namespace orvik_core::sales
