#pragma once
// Facts about a purchase order that every screen must compute alike: how far
// it has been received, whether it can still be received, whether a payment
// can be recorded and how much is owed, a line's total after its discount,
// and the landed-cost line of a purchase-order line. Receiving and payment
// permission are decided here; the rest is the core's.

#include <QVariant>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/purchasing.hpp"

namespace orvik_domain::purchasing {

struct PurchaseOrderLineProgress {
    std::string productId;
    double ordered = 0;
    double received = 0;  // held between 0 and ordered by the caller

    bool operator==(const PurchaseOrderLineProgress&) const = default;
};

struct PurchaseOrderMovement {
    std::optional<std::string> relatedDocumentId;
    std::string type;

    bool operator==(const PurchaseOrderMovement&) const = default;
};

struct PurchaseOrderHeader {
    std::string status;
    double total = 0;
    double paid = 0;

    bool operator==(const PurchaseOrderHeader&) const = default;
};

// A purchase-order line as landed costing sees it.
struct PurchaseCostLine {
    std::string lineId;
    double quantity = 0;
    double unitPrice = 0;

    bool operator==(const PurchaseCostLine&) const = default;
};

// "returned", "received", "partial" or "unreceived".
std::string purchaseOrderFulfillmentStatus(const std::vector<PurchaseOrderLineProgress>& lines,
                                           const std::vector<PurchaseOrderMovement>& movements,
                                           const std::string& orderId);
// Not "cancelled" or "received", and some line is short.
bool canReceivePurchaseOrder(const std::vector<PurchaseOrderLineProgress>& lines, const std::string& status);
// Not "cancelled", and something is still owed.
bool canMarkPurchaseOrderPayment(const PurchaseOrderHeader& header);
double purchaseOrderPaymentBalance(const PurchaseOrderHeader& header);
// discountType: "amount", "percent" or none; discountValue: a number or typed text.
double calculateDiscountedLineTotal(const std::optional<std::string>& discountType, double gross,
                                    const QVariant& discountValue);
// The core's landed-cost line: undiscounted, so freight is spread over the
// line's full value.
orvik_bridge::api::domain::DomainPurchaseCostLine toLandedCostLine(const PurchaseCostLine& line);

}  // namespace orvik_domain::purchasing
