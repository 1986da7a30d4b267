#pragma once
// The stock records that the on-hand, stock count and assembly operations
// share, turned into the core's own.

#include <vector>

#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_core/stock/inventory_onhand.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/sales/sales_order_fulfillment.hpp"

namespace orvik_bridge::api::domain {

// Reads every quantity_json before anything is summed; the first that is not
// JSON throws the reader's ParseError.
std::vector<orvik_core::stock::OnHandMovement> core_on_hand_movements(
    const std::vector<DomainOnHandMovement>& movements);

std::vector<orvik_core::stock::InventoryProduct> core_inventory_products(
    const std::vector<DomainInventoryProduct>& products);

// On-hand totals as the fulfilment rules read them; a repeated key keeps its
// first place and its last quantity.
orvik_core::sales::ShelfTable on_hand_map(const std::vector<DomainOnHandTotal>& on_hand);

}  // namespace orvik_bridge::api::domain
