#pragma once
// Restaurant orders: pricing with tax and a delivery fee, sending to the
// kitchen, kitchen item status, order status, and the online-order queue.
// Only domain_plan_kitchen_item_status_json can fail (its item text must be a
// JSON object).

#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_bridge/api/domain/tax_settings.hpp"

namespace orvik_bridge::api::domain {

// A row of "restaurant_order_lines".
struct DomainRestaurantOrderLine {
    std::string id;
    std::string product_id;
    std::string description;
    std::string sku;
    DomainJsValue quantity;
    DomainJsValue unit_price;
    DomainJsValue cancelled_quantity;
    DomainJsValue sent_quantity;  // already sent to the kitchen
    std::string note;             // for the kitchen
    std::optional<double> line_number;
    double line_total = 0;

    bool operator==(const DomainRestaurantOrderLine&) const = default;
};

struct DomainRestaurantOrderTotals {
    double delivery_fee = 0;  // 0 when not finite or not positive
    bool delivery_fee_taxed = false;
    double delivery_fee_tax = 0;
    double delivery_fee_net = 0;
    double discount = 0;                           // on the items
    std::vector<DomainRestaurantOrderLine> lines;  // normalised, with their line totals
    double subtotal = 0;                           // the items before tax, after discount
    double tax = 0;                                // items and fee
    double total = 0;

    bool operator==(const DomainRestaurantOrderTotals&) const = default;
};

struct DomainDeliveryFeeTotals {
    bool taxed = false;
    double net = 0;  // before tax
    double tax = 0;
    double total = 0;

    bool operator==(const DomainDeliveryFeeTotals&) const = default;
};

// A kitchen item to create.
struct DomainPlannedKitchenItem {
    std::string id;
    std::string restaurant_order_id;
    std::string restaurant_order_line_id;
    std::string product_id;
    std::string channel;  // "dine_in", "takeaway" or "delivery"
    double quantity = 0;
    std::string note;
    std::string sent_at;
    std::optional<std::string> table_id;
    std::string status;  // "new"

    bool operator==(const DomainPlannedKitchenItem&) const = default;
};

struct DomainKitchenSendPlan {
    std::vector<DomainPlannedKitchenItem> items;
    std::vector<DomainRestaurantOrderLine> lines;  // every line; those sent with their sent quantity raised
    std::string sent_at;                           // the order's sent time to store
    std::string status;                            // "sent"

    bool operator==(const DomainKitchenSendPlan&) const = default;
};

// A kitchen item as the status rules see it.
struct DomainRestaurantKitchenItem {
    std::string id;
    std::string restaurant_order_id;
    std::string status;  // "new", "preparing", "ready", "served" or "cancelled"
    std::optional<std::string> cancelled_at;

    bool operator==(const DomainRestaurantKitchenItem&) const = default;
};

// Without settings, tax is off.
DomainRestaurantOrderTotals domain_calculate_restaurant_order_totals(
    const std::vector<DomainRestaurantOrderLine>& lines, double delivery_fee, double discount,
    const std::optional<DomainTaxSettings>& settings, bool delivery_fee_taxed);
DomainDeliveryFeeTotals domain_delivery_fee_totals(double fee, const DomainTaxSettings& settings, bool taxed);
// item_ids: one fresh id per line, taken by the planned items in turn. None
// when nothing is left to send.
std::optional<DomainKitchenSendPlan> domain_plan_kitchen_send(const std::string& order_id, const std::string& channel,
                                                              const std::vector<DomainRestaurantOrderLine>& lines,
                                                              const std::string& now,
                                                              const std::vector<std::string>& item_ids,
                                                              const std::optional<std::string>& sent_at,
                                                              const std::optional<std::string>& table_id);
double domain_remaining_to_send(double quantity, double sent_quantity, double cancelled_quantity);
// The item object with its new status and times, as compact JSON.
std::string domain_plan_kitchen_item_status_json(const std::string& item_json, const std::string& status,
                                                 const std::string& now, const std::optional<std::string>& reason);
std::string domain_derive_restaurant_order_status(const std::string& order_id, const std::string& status,
                                                  const std::optional<std::string>& closed_at,
                                                  const std::optional<std::string>& cancelled_at,
                                                  const std::vector<DomainRestaurantKitchenItem>& items);
std::string domain_online_order_stage(const std::string& order_id, const std::string& channel,
                                      const std::string& status, const std::optional<std::string>& sent_at,
                                      const std::optional<std::string>& closed_at,
                                      const std::optional<std::string>& cancelled_at,
                                      const std::vector<DomainRestaurantKitchenItem>& items);
bool domain_online_order_matches_filter(const std::string& filter, const std::string& kind,
                                        const std::string& payment_status, const std::string& status);
bool domain_is_online_retail_order(const std::string& number, const std::string& payment_terms,
                                   const std::optional<std::string>& customer_reference);
bool domain_is_online_restaurant_order(const std::string& number, const std::string& server_name);
// "needs_cleaning" and "unavailable" as they are; anything else "available".
std::string domain_read_table_service_status(const std::optional<std::string>& status);

}  // namespace orvik_bridge::api::domain
