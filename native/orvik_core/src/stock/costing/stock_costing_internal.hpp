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

#include "orvik_core/stock/costing/stock_costing.hpp"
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

// A replay between two movements: the ledger so far, the opening stock
// gathered while the movements still lie before the day lots began, and the
// next costing period to switch to.
struct ReplayRun {
    ReplayRun(const CostingSettings& settings, const std::string& product_id, double fallback_cost);

    // Takes the next movement in costing order.
    void feed(const CostingSettings& settings, const CostMovement& m);
    // Opens the ledger with the opening stock gathered so far.
    void open_now();
    // What a replay does once its movements end, `until` being its end day or today.
    void finish(const CostingSettings& settings, const std::optional<std::string>& end_day, const std::string& until);

    ProductLedger ledger;
    std::optional<std::string> start;  // the day lots began; none: opened from the beginning
    bool opened = false;
    std::map<std::string, double> opening;
    double opening_cost = 0;
    std::optional<double> receipt_before;  // unit cost of the last receipt before lots began
    std::size_t next = 1;                  // the first period not switched yet
};

// Replay of movements that are already the product's, undeleted and sorted.
ProductLedger replay_sorted(const CostingSettings& settings, const std::string& product_id,
                            const std::vector<const CostMovement*>& sorted, double fallback_cost,
                            const std::optional<std::string>& end_day, const std::string& today);

// Switches to every period after `next` that has begun by `day`, skipping
// periods without a start day; `next` moves past the periods switched.
void switch_through(const CostingSettings& settings, ProductLedger& ledger, std::size_t& next, const std::string& day);

class HistoryLookup;
// cost_new_movement's steps after the replay, against a ledger that holds
// every earlier movement, looking earlier movements up through `history`;
// the ledger then holds m too.
CostedMovement cost_with_lookup(const CostingSettings& settings, ProductLedger& ledger, const HistoryLookup& history,
                                const CostMovement& m);

}  // namespace orvik_core::stock
