#include "orvik_store/stock_costing.hpp"

#include <nlohmann/json.hpp>

#include "orvik_store/movement_author.hpp"

namespace orvik_store::stock_costing {

// Only the author-keeping part of the step lives here so far; the costing
// columns are set by the costing rules when they join the write road.
std::vector<nlohmann::json> prepare(store::Store& store, const std::vector<nlohmann::json>& movements) {
    std::vector<nlohmann::json> rows;
    rows.reserve(movements.size());
    for (const auto& movement : movements) rows.push_back(movement_author::keep_stored(store, movement));
    return rows;
}

}  // namespace orvik_store::stock_costing
