#include "orvik_domain/inventory/quantity_map.hpp"

#include "orvik_bridge/api/domain/stock.hpp"

namespace orvik_domain::inventory {

std::string onHandKey(const std::string& productId, const std::string& locationId) {
    return orvik_bridge::api::domain::domain_on_hand_by_product_location_key(productId, locationId);
}

}  // namespace orvik_domain::inventory
