#pragma once
// The core's records of the planning fronts, built field by field.

#include <vector>

#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_domain/inventory_planning/inventory_planning.hpp"

namespace orvik_domain::inventory_planning {

orvik_bridge::api::domain::DomainInventoryProduct toDomainProduct(const InventoryProduct& product);
std::vector<orvik_bridge::api::domain::DomainInventoryProduct> toDomainProducts(
    const std::vector<InventoryProduct>& products);
orvik_bridge::api::domain::DomainStockCountRow toDomainCountRow(const StockCountRow& row);
StockCountRow fromDomainCountRow(const orvik_bridge::api::domain::DomainStockCountRow& row);
std::vector<StockCountRow> fromDomainCountRows(const std::vector<orvik_bridge::api::domain::DomainStockCountRow>& rows);

}  // namespace orvik_domain::inventory_planning
