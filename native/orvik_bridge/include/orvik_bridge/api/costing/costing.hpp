#pragma once
// Costing operations offered to the App. The JSON views are the core's and
// touch no store; the restatement rewrites the stored costs of an open
// workspace as one job on the workspace thread.

#include <cstdint>
#include <functional>
#include <string>

#include "orvik_bridge/registry/worker_pool.hpp"
#include "orvik_core/stock/costing/stock_costing_operations.hpp"

namespace orvik_bridge::api::costing {

using Handle = std::int64_t;

// Synchronous views: JSON text in, compact JSON text out; a JSON argument
// that does not parse throws CostingOperationError ("invalid {name} JSON").
using orvik_core::stock::costing_change_method_json;
using orvik_core::stock::costing_line_costs_json;
using orvik_core::stock::costing_overview_json;
using orvik_core::stock::costing_preview_json;
using orvik_core::stock::costing_product_json;
using orvik_core::stock::costing_receive_json;
using orvik_core::stock::costing_stock_value_json;
using orvik_core::stock::costing_suggest_price;
using orvik_core::stock::CostingOperationError;

// Re-costs every movement of the workspace under its current settings and
// answers how many stored costs were rewritten. Blocks its calling thread (a
// bridge worker) while the job runs; "workspace {handle} is not open" for a
// handle that is not open, the store's sentence when the restatement fails.
std::int64_t costing_restate(Handle handle);

// costing_stock_value_json on the bridge's worker pool; the answer reaches
// reply on that worker.
void costing_stock_value_json_async(std::string settings, std::string movements, std::string products,
                                    std::string today, std::int64_t days,
                                    std::function<void(registry::Answer<std::string>)> reply);

}  // namespace orvik_bridge::api::costing
