#pragma once
// Whole histories: a product's costing state rebuilt from its stored
// movements in date order, every product of a list at once, and a change of
// costing method from a chosen day.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_ledger.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::stock {

// Movements before the day cost lots began only build the opening stock;
// the rest are applied in order of day, created_at, number and id.
ProductLedger replay(const CostingSettings& settings, const std::string& product_id,
                     const std::vector<CostMovement>& movements, double fallback_cost,
                     const std::optional<std::string>& end_day, const std::string& today);

std::map<std::string, ProductLedger> replay_all(const CostingSettings& settings,
                                                const std::vector<CostMovement>& movements,
                                                const std::map<std::string, double>& fallback_costs,
                                                const std::optional<std::string>& last_day, const std::string& today);

struct MethodChange {
    std::optional<CostingSettings> settings;
    std::optional<std::string> refusal;  // a sentence for the user
};

MethodChange change_method(const CostingSettings& settings, Method method, const std::string& from,
                           const std::string& today);

}  // namespace orvik_core::stock
