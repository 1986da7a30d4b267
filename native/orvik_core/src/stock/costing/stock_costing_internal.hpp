#pragma once
// Shared inside the costing engine: replay over already chosen movements,
// so that callers that hold a product's history need not copy it.

#include <chrono>
#include <map>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/stock/costing/stock_costing_ledger.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace orvik_core::stock {

// The text, or JSON null for none.
nlohmann::json text_or_null(const std::optional<std::string>& text);

// Movement types that bring sold goods back into stock.
bool is_return_type(std::string_view type);

// A "%Y-%m-%d" day; none when it does not read as a calendar date.
std::optional<std::chrono::sys_days> read_date(std::string_view text);

// Costing order: day, created_at, number, id; stable.
bool costing_order(const CostMovement& a, const CostMovement& b);

// The product's movements that are not deleted, sorted into costing order.
std::vector<const CostMovement*> product_history(const std::string& product_id,
                                                 const std::vector<const CostMovement*>& movements);

// Replay of movements that are already the product's, undeleted and sorted.
ProductLedger replay_sorted(const CostingSettings& settings, const std::string& product_id,
                            const std::vector<const CostMovement*>& sorted, double fallback_cost,
                            const std::optional<std::string>& end_day, const std::string& today);

// Switches to every period after `next` that has begun by `day`, skipping
// periods without a start day; `next` moves past the periods switched.
void switch_through(const CostingSettings& settings, ProductLedger& ledger, std::size_t& next, const std::string& day);

}  // namespace orvik_core::stock
