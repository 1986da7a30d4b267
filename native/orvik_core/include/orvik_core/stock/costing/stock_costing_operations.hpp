#pragma once
// The costing operations offered to the App: JSON text in, one costing view,
// compact JSON text out. The restatement of stored costs belongs to the store.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvik_core::stock {

// A failed operation; what() is the text the App receives.
class CostingOperationError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

std::string costing_change_method_json(const std::string& settings, const std::string& method, const std::string& from,
                                       const std::string& today);
std::string costing_line_costs_json(const std::string& movements, const std::string& document_id,
                                    const std::string& lines);
std::string costing_overview_json(const std::string& settings, const std::string& movements,
                                  const std::string& products, const std::string& today);
std::string costing_preview_json(const std::string& settings, const std::string& movements, const std::string& movement,
                                 double last_known_cost);
std::string costing_product_json(const std::string& settings, const std::string& movements,
                                 const std::string& product_id, double last_known_cost, const std::string& today);
std::string costing_receive_json(const std::string& settings, const std::string& catalog, const std::string& movements,
                                 const std::string& receive_lines, const std::string& today);
std::string costing_stock_value_json(const std::string& settings, const std::string& movements,
                                     const std::string& products, const std::string& today, std::int64_t days);
double costing_suggest_price(double price, double old_cost, double new_cost, double round_to);

}  // namespace orvik_core::stock
