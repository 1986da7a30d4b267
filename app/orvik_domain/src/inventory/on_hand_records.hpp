#pragma once
// The core's shape of the movements the on-hand and planning rules read. A
// quantity that is not a finite number cannot be written as JSON and fails
// the conversion with std::invalid_argument.

#include <vector>

#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_domain/inventory/on_hand.hpp"

namespace orvik_domain::inventory {

std::vector<orvik_bridge::api::domain::DomainOnHandMovement> toDomainOnHandMovements(
    const std::vector<OnHandMovement>& movements);

}  // namespace orvik_domain::inventory
