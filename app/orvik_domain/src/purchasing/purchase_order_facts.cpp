#include "orvik_domain/purchasing/purchase_order_facts.hpp"

#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_domain/availability/native_value.hpp"

namespace orvik_domain::purchasing {

namespace core = orvik_bridge::api::domain;
using availability::nativeJsValue;

std::string purchaseOrderFulfillmentStatus(const std::vector<PurchaseOrderLineProgress>& lines,
                                           const std::vector<PurchaseOrderMovement>& movements,
                                           const std::string& orderId) {
    std::vector<core::DomainPurchaseOrderLineProgress> coreLines;
    coreLines.reserve(lines.size());
    for (const PurchaseOrderLineProgress& line : lines)
        coreLines.push_back({line.productId, line.ordered, line.received});
    std::vector<core::DomainPurchaseOrderMovement> coreMovements;
    coreMovements.reserve(movements.size());
    for (const PurchaseOrderMovement& movement : movements)
        coreMovements.push_back({movement.relatedDocumentId, movement.type});
    return core::domain_purchase_order_fulfillment_status(orderId, coreLines, coreMovements);
}

bool canReceivePurchaseOrder(const std::vector<PurchaseOrderLineProgress>& lines, const std::string& status) {
    if (status == "cancelled" || status == "received") return false;
    for (const PurchaseOrderLineProgress& line : lines)
        if (line.received < line.ordered) return true;
    return false;
}

bool canMarkPurchaseOrderPayment(const PurchaseOrderHeader& header) {
    if (header.status == "cancelled") return false;
    return purchaseOrderPaymentBalance(header) > 0;
}

double purchaseOrderPaymentBalance(const PurchaseOrderHeader& header) {
    return core::domain_purchase_order_payment_balance({header.status, header.total, header.paid});
}

double calculateDiscountedLineTotal(const std::optional<std::string>& discountType, double gross,
                                    const QVariant& discountValue) {
    return core::domain_calculate_discounted_line_total(nativeJsValue(gross), discountType,
                                                        nativeJsValue(discountValue));
}

core::DomainPurchaseCostLine toLandedCostLine(const PurchaseCostLine& line) {
    return {line.lineId, nativeJsValue(line.quantity), nativeJsValue(line.unitPrice), std::nullopt,
            core::DomainJsValue{}};
}

}  // namespace orvik_domain::purchasing
