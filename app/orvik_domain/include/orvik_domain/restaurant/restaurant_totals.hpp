#pragma once
// The money and kitchen front of the restaurant: money rounding, the totals
// of a sale under the tax settings, the totals of a restaurant order with its
// delivery fee, an order's status from its kitchen items, a table's service
// status, the next status of a kitchen item and one send to the kitchen. The
// core computes every figure, so the till, the restaurant service, the
// dashboards and the store agree.

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "orvik_domain/restaurant/restaurant_records.hpp"
#include "orvik_domain/restaurant/tax_settings.hpp"

namespace orvik_domain::restaurant {

struct ConfiguredSaleTotals {
    double discountAmount = 0;  // never above the line subtotal
    double lineSubtotal = 0;    // before the discount
    double orderSubtotal = 0;   // after the discount, less the tax when prices hold it
    double taxAmount = 0;
    bool taxIncluded = false;
    double total = 0;

    nlohmann::ordered_json toJson() const;
    bool operator==(const ConfiguredSaleTotals&) const = default;
};

struct RestaurantOrderTotals {
    double deliveryFee = 0;
    bool deliveryFeeTaxed = false;
    double deliveryFeeTax = 0;
    double deliveryFeeNet = 0;
    double discount = 0;
    std::vector<RestaurantOrderLine> lines;  // normalised, with their line totals
    double subtotal = 0;
    double tax = 0;
    double total = 0;

    nlohmann::ordered_json toJson() const;
    bool operator==(const RestaurantOrderTotals&) const = default;
};

struct DeliveryFeeTotals {
    bool taxed = false;
    double net = 0;
    double tax = 0;
    double total = 0;

    bool operator==(const DeliveryFeeTotals&) const = default;
};

// A kitchen item to create.
struct PlannedKitchenItem {
    std::string id;
    std::string restaurantOrderId;
    std::string restaurantOrderLineId;
    std::string productId;
    std::string channel;
    double quantity = 0;
    std::string note;
    std::string sentAt;
    std::optional<std::string> tableId;
    std::string status;  // "new"

    // The shape of a new kitchen item, its empty stamps included.
    nlohmann::ordered_json toJson() const;
    bool operator==(const PlannedKitchenItem&) const = default;
};

struct KitchenSendPlan {
    std::vector<PlannedKitchenItem> items;
    std::vector<RestaurantOrderLine> lines;  // every line; those sent with their sent quantity raised
    std::string sentAt;
    std::string status;  // "sent"

    nlohmann::ordered_json toJson() const;
    bool operator==(const KitchenSendPlan&) const = default;
};

// Cents after a nudge of a millionth towards the sign; "up", "down" or nearest.
double roundMoney(double amount, const std::string& rounding = "nearest");
ConfiguredSaleTotals calculateConfiguredSaleTotals(double lineSubtotal, const TaxSettings& settings,
                                                   double discountAmount = 0);
// Without settings, tax is off.
RestaurantOrderTotals calculateRestaurantOrderTotals(const std::vector<RestaurantOrderLine>& lines, double deliveryFee,
                                                     bool deliveryFeeTaxed, double orderDiscount,
                                                     const std::optional<TaxSettings>& settings);
DeliveryFeeTotals deliveryFeeTotals(const TaxSettings& settings, bool taxed, double fee);
std::string deriveRestaurantOrderStatus(const std::optional<std::string>& cancelledAt,
                                        const std::optional<std::string>& closedAt,
                                        const std::vector<RestaurantKitchenItem>& kitchenItems,
                                        const std::string& orderId, const std::string& storedStatus);
// A text status is read by the core; any other value reads as "available".
std::string readTableServiceStatus(const nlohmann::json& value);
// item: the kitchen item object. Fails with the core's sentence when it is
// not a JSON object.
nlohmann::json planKitchenItemStatus(const std::optional<std::string>& cancelReason, const nlohmann::json& item,
                                     const std::string& now, const std::string& newStatus);
double remainingToSend(double cancelledQuantity, double quantity, double sentQuantity);
// idMaker is called once per line, with the indices 0 to n-1 in order.
std::optional<KitchenSendPlan> planKitchenSend(const std::string& channel,
                                               const std::vector<RestaurantOrderLine>& lines,
                                               const std::function<std::string(std::size_t)>& idMaker,
                                               const std::string& now, const std::string& orderId,
                                               const std::optional<std::string>& currentSentAt,
                                               const std::optional<std::string>& tableId);

}  // namespace orvik_domain::restaurant
