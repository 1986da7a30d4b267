#pragma once
// Purchase line totals after discounts, order totals, and the landed unit
// cost of a line once the order's freight is spread over its lines.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik_core::purchasing {

struct PurchaseCostLine {
    std::string line_id;
    std::optional<std::string> discount_type;  // "amount" or "percent"
    double quantity = 0;
    double unit_cost = 0;
    double discount = 0;

    // Figures read leniently: anything unreadable counts 0.
    static PurchaseCostLine from(std::string line_id, std::optional<std::string> discount_type,
                                 const nlohmann::json& quantity, const nlohmann::json& unit_cost,
                                 const nlohmann::json& discount);
};

struct NormalizedPurchaseLine {
    std::string line_id;
    double quantity = 0;
    double unit_cost = 0;
    double line_total = 0;

    bool operator==(const NormalizedPurchaseLine&) const = default;
};

struct PurchaseOrderTotals {
    std::vector<NormalizedPurchaseLine> lines;
    double subtotal = 0;
    double tax = 0;
    double freight = 0;
    double total = 0;
};

struct DiscountedTotal {
    std::int64_t cents = 0;
    double amount = 0;
};

DiscountedTotal calculate_discounted_line_total(const std::optional<std::string>& discount_type, double discount,
                                                double gross);
PurchaseOrderTotals calculate_purchase_order_totals(const std::vector<PurchaseCostLine>& lines, double freight,
                                                    double tax);
double purchase_line_landed_unit_cost(const std::vector<PurchaseCostLine>& order_lines, const PurchaseCostLine& line,
                                      double freight, double tax);

}  // namespace orvik_core::purchasing
