#pragma once
// Receive-time suggestions: how a product's unit cost moves with a delivery
// and which selling prices should follow it.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/purchasing/wholesale_pricing.hpp"
#include "orvik_core/stock/costing/stock_costing_ledger.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::stock {

struct ReceiveLine {
    std::string product_id;
    double qty = 0;
    double unit_cost = 0;
};

struct PriceRow {
    std::string list_id;
    std::string list_name;
    std::optional<std::string> unit_id;
    std::string unit_name;
    double factor = 1;
    std::string basis;
    double percent_off = 0;
    double now = 0;
    double margin_before = 0;
    double margin_if_kept = 0;
    double suggested = 0;
    bool follows_standard = false;
    std::optional<double> break_under_cost;
    bool under_cost = false;
    std::string target;
    std::optional<std::string> price_id;

    nlohmann::json to_value() const;
};

struct ReceiveSuggestion {
    std::string product_id;
    Method method = Method::Fifo;
    double old_cost = 0;
    double new_cost = 0;
    double delivery_cost = 0;
    double last_delivery_cost = 0;
    double arriving = 0;
    double on_shelf = 0;
    std::vector<double> older_costs;
    std::optional<double> days_of_old_stock;
    std::string direction;
    bool suggest = false;
    std::vector<PriceRow> rows;

    nlohmann::json to_value() const;
};

// The price that keeps its margin over a new cost, rounded half up to a multiple of round_to.
double suggest_price(double price, double old_cost, double new_cost, double round_to);

std::vector<PriceRow> price_rows(const purchasing::Catalog& catalog, const std::string& product_id,
                                 const std::string& today, double old_cost, double new_cost, double step);

ReceiveSuggestion receive_suggestion(const CostingSettings& settings, const purchasing::Catalog& catalog,
                                     const ProductLedger& ledger, const ReceiveLine& line, const std::string& today,
                                     double sold_last_30_days);

}  // namespace orvik_core::stock

namespace orvik_core::stock {

nlohmann::json receive_suggestions(const nlohmann::json& settings, const nlohmann::json& catalog,
                                   const nlohmann::json& movements, const nlohmann::json& receive_lines,
                                   const std::string& today);

}  // namespace orvik_core::stock
