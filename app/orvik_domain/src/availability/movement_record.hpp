#pragma once
// The core's record of a stock movement as the order rules read it; shared by
// the availability and fulfilment fronts.

#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_domain/availability/stock_availability.hpp"

namespace orvik_domain::availability {

orvik_bridge::api::domain::DomainFulfillmentStockMovement toDomainMovement(const FulfillmentStockMovement& movement);
std::vector<orvik_bridge::api::domain::DomainFulfillmentStockMovement> toDomainMovements(
    const std::vector<FulfillmentStockMovement>& movements);

}  // namespace orvik_domain::availability
