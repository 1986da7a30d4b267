#pragma once
// Goods sent back to the supplier against a purchase order ("stock.return"):
// one outgoing "purchase_unstock" movement per returned line, at the line's
// landed unit cost, so stock, stock value and the supplier's return credit
// follow from the movements alone. No purchase order, line or supplier row
// changes.
//
// A line gives back at most what it received less what earlier returns took,
// and silently no more than the location still holds; lines that cannot move
// stock are skipped, and a request that moves nothing is refused.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

inline constexpr const char* kPurchaseReturnCommand = "stock.return";

// One purchase order line that will move stock in this request.
struct PurchaseReturnEntry {
    const nlohmann::json* line = nullptr;     // the purchase order line row
    const nlohmann::json* product = nullptr;  // the line's product row
    double quantity = 0;                      // purchase units to return, above 0
    double factor = 1;                        // base units per purchase unit (line_factor)
};

// The purchase order when it is live and not "cancelled".
std::optional<nlohmann::json> returnable_purchase_order(const std::optional<nlohmann::json>& order);
// The location when it is live and its "is_active" is the JSON true.
std::optional<nlohmann::json> active_location(const std::optional<nlohmann::json>& location);
// One of the accepted entries is for that purchase order line.
bool line_already_requested(std::span<const PurchaseReturnEntry> accepted, std::string_view line_id);
// Base units of the line that live "purchase_unstock" movements took back.
double returned_quantity(std::span<const nlohmann::json> movements, std::string_view purchase_order_id,
                         std::string_view line_id);

nlohmann::json execute_purchase_return(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                       std::string_view request_id, const nlohmann::json& payload,
                                       const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
