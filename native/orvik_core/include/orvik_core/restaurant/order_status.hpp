#pragma once
// A restaurant order's status follows from its own close or cancel and from
// the kitchen items made for it.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvik_core::restaurant {

// One row of "restaurant_kitchen_items" as the status rules see it.
struct KitchenItem {
    std::string id;
    std::string restaurant_order_id;
    std::string status;  // "new", "preparing", "ready", "served" or "cancelled"
    std::optional<std::string> cancelled_at;

    bool operator==(const KitchenItem&) const = default;
};

// "cancelled", "closed", then from the order's live items: "open" (none),
// "served", "ready", "partially_ready" or "sent". Items of other orders are
// passed over, so the caller may hand in every item it holds.
std::string derive_restaurant_order_status(std::string_view order_id, std::string_view status,
                                           const std::optional<std::string>& closed_at,
                                           const std::optional<std::string>& cancelled_at,
                                           std::span<const KitchenItem> items);

}  // namespace orvik_core::restaurant
