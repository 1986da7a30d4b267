#pragma once
// The core's records of the fulfilment fronts, built field by field.

#include "orvik_bridge/api/domain/fulfilment.hpp"
#include "orvik_domain/fulfilment/sales_order_fulfilment.hpp"

namespace orvik_domain::fulfilment {

namespace core = orvik_bridge::api::domain;

core::DomainFulfillmentSalesOrder toDomainOrder(const FulfillmentSalesOrder& order);
std::vector<core::DomainFulfillmentProduct> toDomainProducts(const std::vector<FulfillmentProduct>& products);
core::DomainFulfillmentRow toDomainRow(const FulfillmentRow& row);
FulfillmentRow fromDomainRow(const core::DomainFulfillmentRow& row);
core::DomainBackorderOrder toDomainBackorderOrder(const BackorderOrder& order);
std::vector<core::DomainBackorderLine> toDomainBackorderLines(const std::vector<BackorderLine>& lines);
std::vector<core::DomainOnHandTotal> toDomainOnHand(const QuantityMap& onHand);

}  // namespace orvik_domain::fulfilment
