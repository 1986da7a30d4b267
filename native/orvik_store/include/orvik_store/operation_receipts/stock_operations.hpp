#pragma once
// Stock adjustment, transfer between locations and count, each executed once
// per request id inside the dispatcher's transaction. Each answers the
// operation result ({"action", "cloudCommand", "protocolVersion", "writes"})
// and leaves the receipt "op-" + request id; a refusal is a WriteRefused
// store error carrying the sentence the user sees.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// "stock.adjust": one "adjustment" movement of a product at a location, with
// the quantities before and after and a reason.
nlohmann::json execute_stock_adjust(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                    std::string_view request_id, const nlohmann::json& payload,
                                    const nlohmann::json& context);

// "stock.transfer.dispatch": a movement out of the source and one into the
// destination, as one transfer document.
nlohmann::json execute_stock_transfer(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                      std::string_view request_id, const nlohmann::json& payload,
                                      const nlohmann::json& context);

// "stock.count": one "count_adjustment" movement per counted product whose
// count differs from what is on hand, refused when stock moved since the
// count sheet was opened.
nlohmann::json execute_stock_count(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                   std::string_view request_id, const nlohmann::json& payload,
                                   const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
