#include <nlohmann/json.hpp>

#include "orvik_store/operation_receipts/purchase_return.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

std::optional<json> returnable_purchase_order(const std::optional<json>& order) {
    if (!order || !is_live(*order) || text_of(*order, "status") == "cancelled") return std::nullopt;
    return order;
}

std::optional<json> active_location(const std::optional<json>& location) {
    if (!location || !is_live(*location)) return std::nullopt;
    const auto active = location->find("is_active");
    // Only the boolean counts: 1 or "true" from a foreign writer is not a promise.
    if (active == location->end() || !active->is_boolean() || !active->get<bool>()) return std::nullopt;
    return location;
}

bool line_already_requested(std::span<const PurchaseReturnEntry> accepted, std::string_view line_id) {
    for (const auto& entry : accepted)
        if (entry.line != nullptr && text_of(*entry.line, "id") == line_id) return true;
    return false;
}

double returned_quantity(std::span<const json> movements, std::string_view purchase_order_id,
                         std::string_view line_id) {
    double returned = 0;
    for (const auto& movement : movements) {
        if (!is_live(movement) || text_of(movement, "type") != "purchase_unstock") continue;
        if (text_of(movement, "related_document_id") != purchase_order_id) continue;
        if (text_of(movement, "related_document_line_id") != line_id) continue;
        const auto qty = movement.find("qty");
        if (qty == movement.end() || !qty->is_number() || !(qty->get<double>() < 0)) continue;
        returned -= qty->get<double>();
    }
    return returned;
}

}  // namespace orvik_store::operation_receipts
