#include "orvik_core/restaurant/order_status.hpp"

namespace orvik_core::restaurant {

namespace {

bool order_status_set(const std::optional<std::string>& time) { return time && !time->empty(); }

}  // namespace

std::string derive_restaurant_order_status(std::string_view order_id, std::string_view status,
                                           const std::optional<std::string>& closed_at,
                                           const std::optional<std::string>& cancelled_at,
                                           std::span<const KitchenItem> items) {
    if (status == "cancelled" || order_status_set(cancelled_at)) return "cancelled";
    if (status == "closed" || order_status_set(closed_at)) return "closed";
    bool any_live = false, all_served = true, all_ready = true, any_ready = false;
    for (const auto& item : items) {
        if (item.restaurant_order_id != order_id || item.status == "cancelled" || order_status_set(item.cancelled_at))
            continue;
        any_live = true;
        const bool served = item.status == "served";
        const bool ready = served || item.status == "ready";
        all_served = all_served && served;
        all_ready = all_ready && ready;
        any_ready = any_ready || ready;
    }
    if (!any_live) return "open";
    if (all_served) return "served";
    if (all_ready) return "ready";
    if (any_ready) return "partially_ready";
    return "sent";
}

}  // namespace orvik_core::restaurant
