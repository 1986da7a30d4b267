#include "orvik_domain/availability/stock_availability.hpp"

#include <nlohmann/json.hpp>

#include "availability/movement_record.hpp"
#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_domain/availability/native_value.hpp"

namespace orvik_domain::availability {

namespace core = orvik_bridge::api::domain;

StockAvailability StockAvailability::of(double reserved, double onHand) {
    const core::DomainStockAvailability answer = core::domain_stock_availability(onHand, reserved);
    return StockAvailability{answer.available, answer.short_};
}

nlohmann::json ReservedOrderProduct::toJson() const {
    return nlohmann::json{{"orderId", orderId}, {"productId", productId}, {"reserved", reserved}};
}

core::DomainFulfillmentStockMovement toDomainMovement(const FulfillmentStockMovement& movement) {
    return core::DomainFulfillmentStockMovement{movement.locationId,         movement.productId,
                                                nativeJsValue(movement.qty), movement.type,
                                                movement.relatedDocumentId,  movement.note};
}

std::vector<core::DomainFulfillmentStockMovement> toDomainMovements(
    const std::vector<FulfillmentStockMovement>& movements) {
    std::vector<core::DomainFulfillmentStockMovement> out;
    out.reserve(movements.size());
    for (const FulfillmentStockMovement& movement : movements) out.push_back(toDomainMovement(movement));
    return out;
}

std::vector<ReservedOrderProduct> reservedQuantityByProduct(const std::vector<AvailabilityLine>& lines,
                                                            const std::vector<AvailabilityOrder>& orders,
                                                            const std::string& productId,
                                                            const std::vector<FulfillmentStockMovement>& movements) {
    std::vector<core::DomainAvailabilityOrder> coreOrders;
    coreOrders.reserve(orders.size());
    for (const AvailabilityOrder& order : orders)
        coreOrders.push_back({order.id, order.status, order.number, order.terms});
    std::vector<core::DomainAvailabilityLine> coreLines;
    coreLines.reserve(lines.size());
    for (const AvailabilityLine& line : lines)
        coreLines.push_back({line.orderId, line.productId, nativeJsValue(line.quantity)});
    std::vector<ReservedOrderProduct> out;
    for (const core::DomainReservedOrderProduct& held :
         core::domain_reserved_quantity_by_product(productId, coreOrders, coreLines, toDomainMovements(movements)))
        out.push_back({held.order_id, held.product_id, held.quantity});
    return out;
}

}  // namespace orvik_domain::availability
