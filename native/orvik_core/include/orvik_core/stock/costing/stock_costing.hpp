#pragma once
// Costing of one new stock movement against its product's stored history,
// and restatement of a product's costs in date order.

#include <optional>
#include <string>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_ledger.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"
#include "orvik_core/stock/costing/stock_costing_replay.hpp"

namespace orvik_core::stock {

// An earlier movement rewritten because of a new one.
struct Correction {
    std::string id;
    std::vector<LotDraw> lots;
    std::string status;  // "estimated" or "corrected"
    double unit_cost = 0;
};

struct CostedMovement {
    std::vector<Correction> corrections;
    std::optional<std::vector<LotDraw>> lots;  // none clears the row's cost lots
    std::optional<std::string> status;         // "estimated" or none
    double unit_cost = 0;
};

struct RestatedCost {
    std::string id;
    double unit_cost = 0;
    std::optional<std::vector<LotDraw>> lots;
    std::optional<std::string> status;

    bool operator==(const RestatedCost&) const = default;
};

// The new movement is costed after every stored movement of its product,
// whatever its date; `existing` may hold rows of other products.
CostedMovement cost_new_movement(const CostingSettings& settings, const std::vector<CostMovement>& existing,
                                 const CostMovement& movement, double fallback_cost);

// Re-costs every undeleted movement of the product from scratch in date order;
// one entry per movement, in that order.
std::vector<RestatedCost> restate(const CostingSettings& settings, const std::string& product_id,
                                  const std::vector<CostMovement>& movements, double fallback_cost);

// Costs the movements one after another in the given order.
std::vector<CostMovement> write_in_order(const CostingSettings& settings, const std::vector<CostMovement>& movements,
                                         double fallback_cost);

void apply_corrections(std::vector<CostMovement>& movements, const std::vector<Correction>& corrections);

// Cent amounts by weights that add up to the rounded total exactly.
std::vector<double> split_to_cents(const std::vector<double>& weights, double total);

}  // namespace orvik_core::stock
