#include "orvik_core/purchasing/purchase_order_actions.hpp"

#include <algorithm>

namespace orvik_core::purchasing {

bool can_receive_purchase_order(const std::string& status, const std::vector<PurchaseOrderLineProgress>& lines) {
    if (status == "received" || status == "cancelled") return false;
    return std::any_of(lines.begin(), lines.end(), [](const auto& l) { return l.ordered > l.received; });
}

bool can_return_purchase_order(const std::string& status, const std::vector<PurchaseOrderLineProgress>& lines,
                               const std::map<std::string, std::string>& product_types,
                               const std::optional<std::vector<stock::OnHandMovement>>& movements) {
    if (status == "cancelled" || lines.empty() || product_types.empty()) return false;
    for (const auto& line : lines) {
        if (!(line.received > 0)) continue;
        auto type = product_types.find(line.product_id);
        if (type == product_types.end() || type->second == "non_stocked" || type->second == "service") continue;
        if (!movements) return true;
        const double sum = stock::compute_product_on_hand(line.product_id, *movements);
        const double stock = sum < 0 ? 0.0 : sum;
        if (std::min(line.received, stock) > 0) return true;
    }
    return false;
}

bool can_mark_purchase_order_payment(const PurchaseOrderHeader& header) {
    return header.status != "cancelled" && header.total > header.paid;
}

bool purchase_order_has_return(const std::string& order_id, const std::vector<PurchaseOrderMovement>& movements) {
    return std::any_of(movements.begin(), movements.end(), [&](const PurchaseOrderMovement& m) {
        return m.type == "purchase_unstock" && m.related_document_id && *m.related_document_id == order_id;
    });
}

std::string purchase_order_fulfillment_status(const std::string& order_id,
                                              const std::vector<PurchaseOrderLineProgress>& lines,
                                              const std::vector<PurchaseOrderMovement>& movements) {
    if (purchase_order_has_return(order_id, movements)) return "returned";
    double ordered = 0;
    double received = 0;
    for (const auto& l : lines) {
        ordered += l.ordered;
        received += l.received;
    }
    if (ordered > 0 && !(ordered > received)) return "received";
    if (received > 0) return "partial";
    return "unreceived";
}

}  // namespace orvik_core::purchasing
