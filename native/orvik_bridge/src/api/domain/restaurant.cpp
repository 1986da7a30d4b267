// Restaurant, kitchen and online-order operations over the core's restaurant
// rules.

#include "orvik_bridge/api/domain/restaurant.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "api/domain/tax_settings_core.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/restaurant/kitchen.hpp"
#include "orvik_core/restaurant/online_orders.hpp"
#include "orvik_core/restaurant/order_status.hpp"
#include "orvik_core/restaurant/order_totals.hpp"

namespace orvik_bridge::api::domain {

namespace {

namespace restaurant = orvik_core::restaurant;

std::vector<restaurant::RestaurantOrderLine> restaurant_core_lines(
    const std::vector<DomainRestaurantOrderLine>& lines) {
    std::vector<restaurant::RestaurantOrderLine> out;
    out.reserve(lines.size());
    for (const auto& l : lines)
        out.push_back({l.id, l.product_id, l.description, l.sku, l.quantity.into_json(), l.unit_price.into_json(),
                       l.cancelled_quantity.into_json(), l.sent_quantity.into_json(), l.note, l.line_number,
                       l.line_total});
    return out;
}

std::vector<DomainRestaurantOrderLine> restaurant_domain_lines(
    const std::vector<restaurant::RestaurantOrderLine>& lines) {
    std::vector<DomainRestaurantOrderLine> out;
    out.reserve(lines.size());
    for (const auto& l : lines)
        out.push_back({l.id, l.product_id, l.description, l.sku, DomainJsValue::from(l.quantity),
                       DomainJsValue::from(l.unit_price), DomainJsValue::from(l.cancelled_quantity),
                       DomainJsValue::from(l.sent_quantity), l.note, l.line_number, l.line_total});
    return out;
}

std::vector<restaurant::KitchenItem> restaurant_core_items(const std::vector<DomainRestaurantKitchenItem>& items) {
    std::vector<restaurant::KitchenItem> out;
    out.reserve(items.size());
    for (const auto& i : items) out.push_back({i.id, i.restaurant_order_id, i.status, i.cancelled_at});
    return out;
}

}  // namespace

DomainRestaurantOrderTotals domain_calculate_restaurant_order_totals(
    const std::vector<DomainRestaurantOrderLine>& lines, double delivery_fee, double discount,
    const std::optional<DomainTaxSettings>& settings, bool delivery_fee_taxed) {
    return infallible([&] {
        std::optional<restaurant::TaxSettings> tax;
        if (settings) tax = core_tax_settings(*settings);
        const auto t = restaurant::calculate_restaurant_order_totals(restaurant_core_lines(lines), tax,
                                                                     delivery_fee_taxed, delivery_fee, discount);
        return DomainRestaurantOrderTotals{t.delivery_fee,
                                           t.delivery_fee_taxed,
                                           t.delivery_fee_tax,
                                           t.delivery_fee_net,
                                           t.discount,
                                           restaurant_domain_lines(t.lines),
                                           t.subtotal,
                                           t.tax,
                                           t.total};
    });
}

DomainDeliveryFeeTotals domain_delivery_fee_totals(double fee, const DomainTaxSettings& settings, bool taxed) {
    return infallible([&] {
        const auto t = restaurant::delivery_fee_totals(core_tax_settings(settings), taxed, fee);
        return DomainDeliveryFeeTotals{t.taxed, t.net, t.tax, t.total};
    });
}

std::optional<DomainKitchenSendPlan> domain_plan_kitchen_send(const std::string& order_id, const std::string& channel,
                                                              const std::vector<DomainRestaurantOrderLine>& lines,
                                                              const std::string& now,
                                                              const std::vector<std::string>& item_ids,
                                                              const std::optional<std::string>& sent_at,
                                                              const std::optional<std::string>& table_id) {
    return infallible([&]() -> std::optional<DomainKitchenSendPlan> {
        const auto plan = restaurant::plan_kitchen_send(order_id, channel, restaurant_core_lines(lines), now, item_ids,
                                                        sent_at, table_id);
        if (!plan) return std::nullopt;
        DomainKitchenSendPlan out{{}, restaurant_domain_lines(plan->lines), plan->sent_at, plan->status};
        for (const auto& i : plan->items)
            out.items.push_back({i.id, i.restaurant_order_id, i.restaurant_order_line_id, i.product_id, i.channel,
                                 i.quantity, i.note, i.sent_at, i.table_id, i.status});
        return out;
    });
}

double domain_remaining_to_send(double quantity, double sent_quantity, double cancelled_quantity) {
    return infallible([&] { return restaurant::remaining_to_send(quantity, sent_quantity, cancelled_quantity); });
}

std::string domain_plan_kitchen_item_status_json(const std::string& item_json, const std::string& status,
                                                 const std::string& now, const std::optional<std::string>& reason) {
    return fallible([&] {
        const nlohmann::json item = orvik_common::json::parse(item_json);
        // Worded as the reader words a value of the wrong shape.
        if (!item.is_object())
            throw DomainError("invalid type: " + std::string(item.type_name()) + ", expected a kitchen item object");
        return orvik_common::json::write_json(restaurant::plan_kitchen_item_status(item, status, now, reason));
    });
}

std::string domain_derive_restaurant_order_status(const std::string& order_id, const std::string& status,
                                                  const std::optional<std::string>& closed_at,
                                                  const std::optional<std::string>& cancelled_at,
                                                  const std::vector<DomainRestaurantKitchenItem>& items) {
    return infallible([&] {
        return restaurant::derive_restaurant_order_status(order_id, status, closed_at, cancelled_at,
                                                          restaurant_core_items(items));
    });
}

std::string domain_online_order_stage(const std::string& order_id, const std::string& channel,
                                      const std::string& status, const std::optional<std::string>& sent_at,
                                      const std::optional<std::string>& closed_at,
                                      const std::optional<std::string>& cancelled_at,
                                      const std::vector<DomainRestaurantKitchenItem>& items) {
    return infallible([&] {
        return restaurant::online_order_stage(order_id, channel, status, sent_at, closed_at, cancelled_at,
                                              restaurant_core_items(items));
    });
}

bool domain_online_order_matches_filter(const std::string& filter, const std::string& kind,
                                        const std::string& payment_status, const std::string& status) {
    return infallible([&] { return restaurant::online_order_matches_filter(filter, kind, payment_status, status); });
}

bool domain_is_online_retail_order(const std::string& number, const std::string& payment_terms,
                                   const std::optional<std::string>& customer_reference) {
    return infallible([&] { return restaurant::is_online_retail_order(number, payment_terms, customer_reference); });
}

bool domain_is_online_restaurant_order(const std::string& number, const std::string& server_name) {
    return infallible([&] { return restaurant::is_online_restaurant_order(number, server_name); });
}

std::string domain_read_table_service_status(const std::optional<std::string>& status) {
    return infallible([&]() -> std::string {
        if (status && (*status == "needs_cleaning" || *status == "unavailable")) return *status;
        return "available";
    });
}

}  // namespace orvik_bridge::api::domain
