#include "orvik_domain/inventory/on_hand.hpp"

#include "inventory/on_hand_records.hpp"
#include "support/json_answer.hpp"

namespace orvik_domain::inventory {

namespace core = orvik_bridge::api::domain;

namespace {

QuantityMap on_hand_map_of(const std::vector<core::DomainOnHandTotal>& totals) {
    QuantityMap out;
    out.reserve(totals.size());
    for (const core::DomainOnHandTotal& total : totals) out.emplace_back(total.key, total.quantity);
    return out;
}

}  // namespace

std::vector<core::DomainOnHandMovement> toDomainOnHandMovements(const std::vector<OnHandMovement>& movements) {
    std::vector<core::DomainOnHandMovement> out;
    out.reserve(movements.size());
    for (const OnHandMovement& movement : movements)
        out.push_back(
            {movement.productId, movement.locationId, support::numberText(movement.qty), movement.sublocationId});
    return out;
}

QuantityMap computeOnHandByProduct(const std::vector<OnHandMovement>& movements) {
    return on_hand_map_of(core::domain_compute_on_hand_by_product(toDomainOnHandMovements(movements)));
}

QuantityMap computeOnHandByProductLocation(const std::vector<OnHandMovement>& movements) {
    return on_hand_map_of(core::domain_compute_on_hand_by_product_location(toDomainOnHandMovements(movements)));
}

double computeLocationOnHand(const std::string& productId, const std::string& locationId,
                             const std::vector<OnHandMovement>& movements) {
    return core::domain_compute_location_on_hand(productId, locationId, toDomainOnHandMovements(movements));
}

}  // namespace orvik_domain::inventory
