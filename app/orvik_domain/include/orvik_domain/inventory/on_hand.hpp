#pragma once
// Stock on hand is never stored by the App: it is the sum of the signed
// quantities of the stock movements, per product, per product and location,
// or for one product at one location. The sums are the core's.

#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/inventory/quantity_map.hpp"

namespace orvik_domain::inventory {

struct OnHandMovement {
    std::string productId;
    std::string locationId;
    double qty = 0;  // signed, base units; must be finite to be sent
    std::optional<std::string> sublocationId;

    bool operator==(const OnHandMovement&) const = default;
};

// Product id to on-hand, in order of first appearance.
QuantityMap computeOnHandByProduct(const std::vector<OnHandMovement>& movements);
// On-hand key (product, U+001F, location) to on-hand; bins are not part of the key.
QuantityMap computeOnHandByProductLocation(const std::vector<OnHandMovement>& movements);
double computeLocationOnHand(const std::string& productId, const std::string& locationId,
                             const std::vector<OnHandMovement>& movements);

}  // namespace orvik_domain::inventory
