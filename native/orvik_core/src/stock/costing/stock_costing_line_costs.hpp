#pragma once
// Cost of goods of sold document lines, from the sale movements that name
// them and the cost lots costing gave those movements, net of returns; and
// the later-cost entries (landed costs, corrections, returns to supplier).

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::stock {

struct LineCost {
    std::vector<LotDraw> draws;  // the sales' draws, merged
    double qty = 0;              // net base quantity
    double cost = 0;             // net cost, in cents
    bool estimated = false;
    bool corrected = false;
    bool unknown = false;

    nlohmann::json to_value() const;
};

struct LineRef {
    std::string id;
    std::string product_id;
    double quantity = 0;
    double unit_factor = 1;

    double effective_factor() const { return unit_factor > 0 ? unit_factor : 1; }
    double base_quantity() const { return (quantity > 0 ? quantity : 0) * effective_factor(); }
};

struct CostEntry {
    std::string movement_id;
    std::string product_id;
    std::string location_id;
    std::string date;
    std::string number;
    std::string kind;
    std::optional<std::string> document_id;
    std::optional<std::string> document_type;
    std::optional<std::string> delivery;
    double qty = 0;
    double amount = 0;
    double stock_value = 0;

    nlohmann::json to_value() const;
};

// Absent when the document has no sale movement for the line.
std::optional<LineCost> line_cost(const std::vector<CostMovement>& movements, const std::string& document_id,
                                  const std::optional<std::string>& line_id, const std::string& product_id);

// Lines of one document and one product share the product's cost there.
std::vector<std::optional<LineCost>> shared_line_costs(const std::vector<CostMovement>& movements,
                                                       const std::string& document_id,
                                                       const std::vector<LineRef>& lines);

// Per line: (sold base, net base after returns).
std::vector<std::pair<double, double>> line_net_base(const std::vector<CostMovement>& movements,
                                                     const std::string& document_id, const std::vector<LineRef>& lines);

std::vector<CostEntry> cost_entries(const std::vector<CostMovement>& movements);

}  // namespace orvik_core::stock
