#include "api/domain/domain_rules_records.hpp"

#include "api/domain/domain_rules_reading.hpp"

#include <utility>

namespace orvik_bridge::api::domain {

namespace stock = orvik_core::stock;
using orvik_core::stock::OnHandMovement;

std::vector<OnHandMovement> on_hand_movements(std::string_view text) {
    return parse_list(text, "movements", [](const Record& r) {
        auto product_id = r.text("product_id");
        auto location_id = r.text("location_id");
        auto quantity = r.json_text("quantity_json");
        return OnHandMovement::from(std::move(product_id), std::move(location_id), r.optional_text("sublocation_id"),
                                    quantity);
    });
}

std::vector<stock::InventoryProduct> inventory_products(std::string_view text) {
    return parse_list(text, "products", [](const Record& r) {
        stock::InventoryProduct p;
        p.id = r.text("id");
        p.sku = r.text("sku");
        p.name = r.text("name");
        p.type = r.text("product_type");
        p.on_hand = r.number("on_hand");
        p.unit_cost = r.number("unit_cost");
        p.active = r.flag("is_active");
        return p;
    });
}

}  // namespace orvik_bridge::api::domain
