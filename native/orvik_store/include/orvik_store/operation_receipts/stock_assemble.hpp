#pragma once
// "stock.assemble": a quantity of a product built out of components, as the
// movements of one work order ("cloud-wo-" + request id): the components
// leave the component location, the built quantity enters the output
// location at the components' total cost. No work order row is written.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// Executed once per request id inside the dispatcher's transaction; answers
// the operation result and leaves the receipt "op-" + request id.
nlohmann::json execute_stock_assemble(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                      std::string_view request_id, const nlohmann::json& payload,
                                      const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
