#pragma once
// Read-only costing views of the costing screens: JSON values in, JSON values
// out, costing replayed in memory. Nothing here writes or reads a clock.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::stock {

struct Delivery {
    std::string day;
    double unit_cost = 0;
    double qty = 0;
    std::optional<std::string> document_id;
};

// The product's receipts, by day then creation time.
std::vector<Delivery> deliveries(const std::vector<CostMovement>& movements, const std::string& product_id);

nlohmann::json stock_value(const nlohmann::json& settings, const nlohmann::json& movements,
                           const nlohmann::json& products, const std::string& today, std::int64_t days);

nlohmann::json costing_overview(const nlohmann::json& settings, const nlohmann::json& movements,
                                const nlohmann::json& products, const std::string& today);

// New settings as JSON, or the refusal sentence.
std::variant<nlohmann::json, std::string> change_method_settings(const nlohmann::json& settings,
                                                                 const std::string& method, const std::string& from,
                                                                 const std::string& today);

nlohmann::json product_costing(const nlohmann::json& settings, const nlohmann::json& movements,
                               const std::string& product_id, double last_known_cost, const std::string& today);

nlohmann::json preview_movement(const nlohmann::json& settings, const nlohmann::json& movements,
                                const nlohmann::json& movement, double last_known_cost);

double sold_last_30_days(const std::vector<CostMovement>& movements, const std::string& product_id,
                         const std::string& today);

nlohmann::json line_costs(const nlohmann::json& movements, const std::string& document_id, const nlohmann::json& lines);

// Movement rows as costing reads them; anything but an array reads empty.
std::vector<CostMovement> read_movements(const nlohmann::json& rows);

}  // namespace orvik_core::stock
