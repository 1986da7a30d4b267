// An order's return facts: the return rules of the core run once over the
// order's live lines and every live stock movement, exactly as the App's
// previews run them over the same rows.

#include <nlohmann/json.hpp>

#include "orvik_core/text/js_number.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/stock/sale_return_location.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;
namespace sales = orvik_core::sales;

namespace {

// A product row that keeps stock: not a service or non-stocked item, and not
// switched off by a "track_inventory" of false or 0. A missing product keeps none.
bool return_facts_tracked(const json* product) {
    if (product == nullptr) return false;
    const std::string type = text_of(*product, "type");
    if (type == "non_stocked" || type == "service") return false;
    const auto track = product->find("track_inventory");
    if (track == product->end()) return true;
    if (track->is_boolean()) return track->get<bool>();
    if (track->is_number()) return track->get<double>() != 0;
    return true;
}

double return_facts_factor(const json& line) {
    const auto factor = line.find("unit_factor");
    if (factor != line.end() && factor->is_number() && factor->get<double>() > 0) return factor->get<double>();
    return 1;
}

}  // namespace

std::vector<orvik_core::stock::LocatedMovement> located_movements(store::Store& store) {
    return stock::located_movements(store);
}

ReturnFacts order_returns(store::Store& store, const json& order) {
    const std::string order_id = text_of(order, "id");
    const auto movement_rows = store.entity("stock_movements").all();
    const auto movements = order_return_movement(movement_rows);
    const auto paid = order.find("paid");
    const sales::ReturnSalesOrder return_order{order_id, paid == order.end() ? json(nullptr) : *paid};

    const auto products = store.entity("products").all();
    std::vector<sales::ReturnOrderLine> lines;
    for (const auto& row : store.entity("sales_order_lines").all()) {
        const auto owner = row.find("sales_order_id");
        if (owner == row.end() || !owner->is_string() || *owner != order_id || !is_live(row)) continue;
        const auto quantity = row.find("quantity");
        lines.push_back({text_of(row, "id"), text_of(row, "product_id"),
                         quantity == row.end() ? 0.0 : orvik_core::text::js_to_number(*quantity, 0),
                         return_facts_factor(row),
                         return_facts_tracked(row_by_id(products, text_of(row, "product_id")))});
    }
    const std::string status = text_of(order, "status");

    ReturnFacts facts;
    facts.returned_totals = sales::returned_totals_by_product(return_order, movements);
    facts.returnable_by_product = sales::returnable_by_product(return_order, status, lines, movements);
    LineProducts line_products;
    for (const auto& line : lines) line_products.set(line.id, line.product_id);
    for (const auto& [line_id, quantity] : sales::returnable_by_line(return_order, status, lines, movements))
        facts.returnable_by_line.set(line_id, {line_products.value_or_default(line_id), quantity});
    facts.line_room = sales::line_room(return_order, status, lines, movements);
    facts.line_products = std::move(line_products);
    return facts;
}

}  // namespace orvik_store::operation_receipts
