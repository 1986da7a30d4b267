// On-hand sums, stock counts, transfers, low stock and reservations.

#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "api/domain/domain_rules_reading.hpp"
#include "api/domain/domain_rules_records.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/stock/inventory_onhand.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/stock/low_stock_alert.hpp"
#include "orvik_core/stock/stock_adjustment.hpp"
#include "orvik_core/stock/stock_availability.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace stock = orvik_core::stock;

namespace {

std::string totals_text(const stock::OrderedQuantities& totals) {
    json out = json::array();
    for (const auto& [key, quantity] : totals) out.push_back({{"key", key}, {"quantity", quantity}});
    return write(out);
}

std::vector<stock::LowStockProduct> low_stock_input(const std::string& text) {
    return parse_list(text, "products", [](const Record& r) {
        stock::LowStockProduct p;
        p.product_id = r.text("id");
        p.sku = r.text("sku");
        p.name = r.text("name");
        p.active = r.flag("is_active");
        p.product_type = r.text("product_type");
        p.on_hand = r.number("on_hand");
        p.reorder_point = r.number("reorder_point");
        p.deleted_at = r.optional_text("deleted_at");
        p.tracks_inventory = r.optional_flag("tracks_stock");
        return p;
    });
}

json low_stock_value(const std::vector<stock::LowStockProduct>& products) {
    json out = json::array();
    for (const auto& p : products)
        out.push_back({{"id", p.product_id},
                       {"sku", p.sku},
                       {"name", p.name},
                       {"is_active", p.active},
                       {"product_type", p.product_type},
                       {"on_hand", p.on_hand},
                       {"reorder_point", p.reorder_point},
                       {"deleted_at", optional_value(p.deleted_at)},
                       {"tracks_stock", p.tracks_inventory ? json(*p.tracks_inventory) : json(nullptr)}});
    return out;
}

double stock_figure(const json& value) { return orvik_core::text::js_to_number(value, 0); }

}  // namespace

double domain_compute_product_on_hand(const std::string& product_id, const std::string& movements) {
    return stock::compute_product_on_hand(product_id, on_hand_movements(movements));
}

double domain_compute_location_on_hand(const std::string& product_id, const std::string& location_id,
                                       const std::string& movements) {
    return stock::compute_location_on_hand(product_id, location_id, on_hand_movements(movements));
}

double domain_compute_sublocation_on_hand(const std::string& product_id, const std::string& location_id,
                                          const std::optional<std::string>& sublocation_id,
                                          const std::string& movements) {
    return stock::compute_sublocation_on_hand(product_id, location_id, sublocation_id, on_hand_movements(movements));
}

std::string domain_compute_on_hand_by_product(const std::string& movements) {
    return totals_text(stock::compute_on_hand_by_product(on_hand_movements(movements)));
}

std::string domain_compute_on_hand_by_product_location(const std::string& movements) {
    return totals_text(stock::compute_on_hand_by_product_location(on_hand_movements(movements)));
}

std::string domain_on_hand_by_product_location_key(const std::string& product_id, const std::string& location_id) {
    return stock::on_hand_by_product_location_key(product_id, location_id);
}

std::string domain_build_stock_count_rows(const std::string& counted, const std::string& location_id,
                                          const std::string& products, const std::string& movements) {
    const auto figures = text_map(counted, "counted");
    const auto product_list = inventory_products(products);
    const auto movement_list = on_hand_movements(movements);
    return sheet_text(stock::build_stock_count_rows(figures, location_id, product_list, movement_list), kCountFigures);
}

void domain_build_stock_count_rows_async(std::string counted, std::string location_id, std::string products,
                                         std::string movements,
                                         std::function<void(registry::Answer<std::string>)> reply) {
    registry::answer_async(
        [counted = std::move(counted), location_id = std::move(location_id), products = std::move(products),
         movements = std::move(movements)] {
            return domain_build_stock_count_rows(counted, location_id, products, movements);
        },
        std::move(reply));
}

std::string domain_stock_count_adjustments(const std::string& rows) {
    return sheet_text(stock::stock_count_adjustments(sheet_rows(rows, kCountFigures)), kCountFigures);
}

bool domain_is_countable_product(const std::string& product) {
    return parse_object(product, "product", [](const Record& r) {
        const bool active = r.flag("is_active");
        return orvik_core::stock::can_add_stock(active, r.text("product_type"));
    });
}

std::string domain_plan_stock_transfer(double available, const std::string& from_location_id,
                                       const std::string& from_location_name, const std::string& product_id,
                                       double quantity, const std::string& to_location_id,
                                       const std::string& to_location_name, double unit_cost,
                                       const std::optional<std::string>& note) {
    const auto plan = stock::plan_stock_transfer(from_location_id, from_location_name, product_id, to_location_id,
                                                 to_location_name, available, quantity, unit_cost, note);
    json movements = json::array();
    for (const auto& m : plan.movements)
        movements.push_back({{"product_id", m.product_id},
                             {"location_id", m.location_id},
                             {"qty", m.qty},
                             {"type", m.type},
                             {"note", m.note},
                             {"unit_cost", m.unit_cost}});
    return write({{"movements", std::move(movements)}, {"refused", optional_value(plan.error)}});
}

std::string domain_low_stock_products(const std::string& products) {
    return write(low_stock_value(stock::low_stock_products(low_stock_input(products))));
}

std::string domain_build_low_stock_alert(const std::string& products) {
    const auto alert = stock::build_low_stock_alert(low_stock_input(products));
    if (!alert) return write(nullptr);
    return write(
        {{"products", low_stock_value(alert->products)}, {"count", alert->count}, {"message", alert->message}});
}

bool domain_should_notify_low_stock(const std::optional<std::string>& last_notified, const std::string& current) {
    return !(last_notified && *last_notified == current);
}

std::string domain_stock_availability(double on_hand, double reserved) {
    // fmax, not std::max: a reservation that is not a number counts as none.
    const double held = std::fmax(reserved, 0.0);
    const double on_shelf = std::fmax(on_hand, 0.0);
    const double free = on_hand - held;
    const bool covered = free >= 0;
    return write({{"available", covered ? free : 0.0}, {"short", covered ? 0.0 : held - on_shelf}});
}

std::string domain_reserved_quantity_by_product(const std::string& product_id, const std::string& orders,
                                                const std::string& lines, const std::string& movements) {
    namespace stock = orvik_core::stock;
    const auto order_list = parse_list(orders, "orders", [](const Record& r) {
        stock::AvailabilityOrder o;
        o.id = r.text("id");
        o.status = r.text("status");
        o.number = r.text("number");
        o.terms = r.text("notes");
        return o;
    });
    const auto line_list = parse_list(lines, "lines", [](const Record& r) {
        stock::AvailabilityLine l;
        l.order_id = r.text("order_id");
        l.product_id = r.text("product_id");
        l.quantity = stock_figure(r.value("quantity"));
        return l;
    });
    const auto movement_list = parse_list(movements, "movements", [](const Record& r) {
        orvik_core::sales::FulfillmentStockMovement m;
        m.location_id = r.text("location_id");
        m.product_id = r.text("product_id");
        m.qty = stock_figure(r.value("quantity"));
        m.type = r.text("kind");
        m.related_document_id = r.optional_text("reference_id");
        m.note = r.text("note");
        return m;
    });
    json out = json::array();
    for (const auto& row : stock::reserved_quantity_by_product(product_id, order_list, line_list, movement_list))
        out.push_back({{"order_id", row.order_id}, {"product_id", row.product_id}, {"quantity", row.reserved}});
    return write(out);
}

}  // namespace orvik_bridge::api::domain
