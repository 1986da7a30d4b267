#pragma once
// Which actions a purchase order allows, and how far it has been received.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_core/stock/inventory_onhand.hpp"

namespace orvik_core::purchasing {

struct PurchaseOrderLineProgress {
    std::string product_id;
    double ordered = 0;
    double received = 0;
};

struct PurchaseOrderMovement {
    std::string type;
    std::optional<std::string> related_document_id;
};

struct PurchaseOrderHeader {
    std::string status;
    double total = 0;
    double paid = 0;
};

bool can_receive_purchase_order(const std::string& status, const std::vector<PurchaseOrderLineProgress>& lines);
bool can_return_purchase_order(const std::string& status, const std::vector<PurchaseOrderLineProgress>& lines,
                               const std::map<std::string, std::string>& product_types,
                               const std::optional<std::vector<stock::OnHandMovement>>& movements);
bool can_mark_purchase_order_payment(const PurchaseOrderHeader& header);
bool purchase_order_has_return(const std::string& order_id, const std::vector<PurchaseOrderMovement>& movements);
// "returned", "received", "partial" or "unreceived".
std::string purchase_order_fulfillment_status(const std::string& order_id,
                                              const std::vector<PurchaseOrderLineProgress>& lines,
                                              const std::vector<PurchaseOrderMovement>& movements);

}  // namespace orvik_core::purchasing
