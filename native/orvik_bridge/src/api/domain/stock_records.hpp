#pragma once
// The stock records that the on-hand, stock count and assembly operations
// share, turned into the core's own.

#include <vector>

#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_core/stock/inventory_onhand.hpp"
#include "orvik_core/stock/inventory_operations.hpp"

namespace orvik_bridge::api::domain {

// Reads every quantity_json before anything is summed; the first that is not
// JSON throws the reader's ParseError.
std::vector<orvik_core::stock::OnHandMovement> core_on_hand_movements(
    const std::vector<DomainOnHandMovement>& movements);

std::vector<orvik_core::stock::InventoryProduct> core_inventory_products(
    const std::vector<DomainInventoryProduct>& products);

}  // namespace orvik_bridge::api::domain
