#pragma once
// Pricing a restaurant order: its lines, the items' discount and tax through
// the configured sale totals, and a delivery fee that may carry tax itself.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "orvik_core/restaurant/configured_sale_totals.hpp"

namespace orvik_core::restaurant {

// One line of "restaurant_order_lines". The quantities and the price are kept
// as the JSON values the row holds (a number, a typed text, null).
struct RestaurantOrderLine {
    std::string id;
    std::string product_id;
    std::string description;
    std::string sku;
    nlohmann::json quantity;
    nlohmann::json unit_price;
    nlohmann::json cancelled_quantity;
    nlohmann::json sent_quantity;  // already sent to the kitchen
    std::string note;              // for the kitchen
    std::optional<double> line_number;
    double line_total = 0;

    // A copy carrying these figures as JSON numbers.
    RestaurantOrderLine normalized(double quantity, double unit_price, double cancelled_quantity, double sent_quantity,
                                   double line_total) const;

    bool operator==(const RestaurantOrderLine&) const = default;
};

struct DeliveryFeeTotals {
    bool taxed = false;  // tax was charged on the fee
    double net = 0;      // before tax
    double tax = 0;
    double total = 0;

    bool operator==(const DeliveryFeeTotals&) const = default;
};

struct RestaurantOrderTotals {
    std::vector<RestaurantOrderLine> lines;  // normalised, with their line totals
    double delivery_fee = 0;                 // 0 unless finite and positive
    bool delivery_fee_taxed = false;
    double delivery_fee_tax = 0;
    double delivery_fee_net = 0;
    double discount = 0;  // on the items
    double subtotal = 0;  // the items before tax, after discount
    double tax = 0;       // items and fee
    double total = 0;

    bool operator==(const RestaurantOrderTotals&) const = default;
};

// Tax on the fee only when asked for and when the settings actually charge
// some; otherwise the fee passes untaxed.
DeliveryFeeTotals delivery_fee_totals(const TaxSettings& settings, bool taxed, double fee);

// Without settings, tax is off.
RestaurantOrderTotals calculate_restaurant_order_totals(std::span<const RestaurantOrderLine> lines,
                                                        const std::optional<TaxSettings>& settings,
                                                        bool delivery_fee_taxed, double delivery_fee, double discount);

}  // namespace orvik_core::restaurant
