#include "orvik_bridge/api/costing/costing.hpp"

#include <utility>

#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/stock/costing.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_bridge::api::costing {

std::int64_t costing_restate(Handle handle) {
    return registry::with_store(
        handle, [](orvik_store::store::Store& store) { return orvik_store::stock::restate_all(store); });
}

void costing_stock_value_json_async(std::string settings, std::string movements, std::string products,
                                    std::string today, std::int64_t days,
                                    std::function<void(registry::Answer<std::string>)> reply) {
    registry::answer_async([settings = std::move(settings), movements = std::move(movements),
                            products = std::move(products), today = std::move(today),
                            days] { return costing_stock_value_json(settings, movements, products, today, days); },
                           std::move(reply));
}

}  // namespace orvik_bridge::api::costing
