#pragma once
// Sending an order's new quantities to the kitchen, and moving a kitchen item
// through preparation.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_core/restaurant/order_totals.hpp"

namespace orvik_core::restaurant {

// A row of "restaurant_kitchen_items" to create.
struct PlannedKitchenItem {
    std::string id;
    std::string restaurant_order_id;
    std::string restaurant_order_line_id;
    std::string product_id;
    std::string channel;  // "dine_in", "takeaway" or "delivery"
    double quantity = 0;  // what the kitchen has not been asked for yet
    std::string note;
    std::string sent_at;
    std::optional<std::string> table_id;
    std::string status;  // "new"

    bool operator==(const PlannedKitchenItem&) const = default;
};

struct KitchenSendPlan {
    std::vector<PlannedKitchenItem> items;
    std::vector<RestaurantOrderLine> lines;  // every line; the sent ones with their sent quantity raised
    std::string sent_at;                     // the order's first send time is kept
    std::string status;                      // "sent"

    bool operator==(const KitchenSendPlan&) const = default;
};

// Quantity minus sent minus cancelled, 0 when not positive.
double remaining_to_send(double quantity, double sent_quantity, double cancelled_quantity);

// One item per line with something left to send, taking item_ids in turn (""
// once they run out); none when nothing is left on any line.
std::optional<KitchenSendPlan> plan_kitchen_send(std::string_view order_id, std::string_view channel,
                                                 std::span<const RestaurantOrderLine> lines, std::string_view now,
                                                 std::span<const std::string> item_ids,
                                                 const std::optional<std::string>& sent_at,
                                                 const std::optional<std::string>& table_id);

// The item object with its new status, the time of each status stamped the
// first time it is reached, "updatedAt" and a raised "version". Other members
// are kept as they are.
nlohmann::json plan_kitchen_item_status(const nlohmann::json& item, std::string_view status, std::string_view now,
                                        const std::optional<std::string>& reason);

}  // namespace orvik_core::restaurant
