#pragma once
// An order-level discount and its spreading over the order's lines.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::sales {

struct DiscountLine {
    double quantity = 0;
    double unit_price = 0;

    static DiscountLine from_json(const nlohmann::json& value);  // {"quantity", "unitPrice"}
};

struct LineDiscount {
    std::optional<std::string> type;  // "percent" or "amount"
    std::optional<double> value;      // the percent, or this line's share
    double line_total = 0;

    // {"type":..,"value":..,"lineTotal":..} in that order.
    std::string to_json_text() const;
};

// "percent" is a percentage of the subtotal; any other type a fixed amount.
// Capped at the subtotal, in cents.
double order_discount_amount(std::span<const DiscountLine> lines, std::string_view type, double value);
std::vector<LineDiscount> allocate_order_discount(std::span<const DiscountLine> lines, std::string_view type,
                                                  double value);

}  // namespace orvik_core::sales
