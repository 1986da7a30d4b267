// Restatement: every product's movements re-costed in date order, and only
// the stored costs that changed rewritten. It writes the cost columns alone:
// no version, no outbox item, no audit observation.

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "orvik_core/stock/costing/stock_costing.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::stock {

namespace rules = orvik_core::stock;

namespace {

constexpr double kSameCost = 0.000001;

bool same_lots(const std::optional<std::vector<rules::LotDraw>>& a,
               const std::optional<std::vector<rules::LotDraw>>& b) {
    if (!a || !b) return !a && !b;
    return rules::cost_lots_text(*a) == rules::cost_lots_text(*b);
}

bool unchanged(const rules::RestatedCost& entry, const rules::CostMovement& stored) {
    return std::fabs(entry.unit_cost - stored.unit_cost) < kSameCost && same_lots(entry.lots, stored.cost_lots) &&
           entry.status == stored.cost_status;
}

void bind_optional(sqlite::Statement& statement, int index, const std::optional<std::string>& text) {
    if (text)
        statement.bind(index, *text);
    else
        statement.bind_null(index);
}

}  // namespace

std::int64_t restate_all(store::Store& store) {
    const auto costing = costing_settings(store);
    std::map<std::string, std::vector<rules::CostMovement>> by_product;
    std::unordered_map<std::string, rules::CostMovement> stored;
    for (auto& movement : all_movements(store)) {
        stored.try_emplace(movement.id, movement);
        by_product[movement.product_id].push_back(std::move(movement));
    }

    const std::int64_t written = store.transaction([&](store::Store& s) {
        std::int64_t count = 0;
        auto& update = s.connection().cached(
            "UPDATE \"stock_movements\" SET \"unit_cost\" = ?1, \"cost_lots\" = ?2, \"cost_status\" = ?3 "
            "WHERE \"id\" = ?4");
        for (const auto& [product_id, movements] : by_product) {
            const double fallback = product_cost(s, product_id);
            for (const auto& entry : rules::restate(costing, product_id, movements, fallback)) {
                const auto found = stored.find(entry.id);
                if (found != stored.end() && unchanged(entry, found->second)) continue;
                const bool exempt = found != stored.end() && found->second.type == "purchase_unstock";
                const auto cost = stored_cost(entry.unit_cost, exempt);
                if (cost.is_null())
                    update.bind_null(1);
                else
                    update.bind(1, cost.get<double>());
                bind_optional(
                    update, 2,
                    entry.lots ? std::optional<std::string>(rules::cost_lots_text(*entry.lots)) : std::nullopt);
                bind_optional(update, 3, entry.status);
                update.bind(4, entry.id);
                update.execute();
                update.reset();
                ++count;
            }
        }
        return count;
    });
    if (written > 0) store.note_change("stock_movements");
    return written;
}

}  // namespace orvik_store::stock
