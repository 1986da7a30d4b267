#include "api/domain/stock_records.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_parse.hpp"

namespace orvik_bridge::api::domain {

std::vector<orvik_core::stock::OnHandMovement> core_on_hand_movements(
    const std::vector<DomainOnHandMovement>& movements) {
    std::vector<orvik_core::stock::OnHandMovement> out;
    out.reserve(movements.size());
    for (const auto& m : movements)
        out.push_back(orvik_core::stock::OnHandMovement::from(m.product_id, m.location_id, m.sublocation_id,
                                                              orvik_common::json::parse(m.quantity_json)));
    return out;
}

std::vector<orvik_core::stock::InventoryProduct> core_inventory_products(
    const std::vector<DomainInventoryProduct>& products) {
    std::vector<orvik_core::stock::InventoryProduct> out;
    out.reserve(products.size());
    for (const auto& p : products) {
        orvik_core::stock::InventoryProduct core;
        core.id = p.id;
        core.sku = p.sku;
        core.name = p.name;
        core.type = p.product_type;
        core.on_hand = p.on_hand;
        core.unit_cost = p.unit_cost;
        core.active = p.is_active;
        out.push_back(std::move(core));
    }
    return out;
}

orvik_core::sales::ShelfTable on_hand_map(const std::vector<DomainOnHandTotal>& on_hand) {
    orvik_core::sales::ShelfTable shelf;
    for (const auto& total : on_hand) shelf.set(total.key, total.quantity);
    return shelf;
}

}  // namespace orvik_bridge::api::domain
