#pragma once
// Orders that arrive from the online shop page: how they are recognised, the
// stage the queue shows for a restaurant order, and the queue's filters.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "orvik_core/restaurant/order_status.hpp"

namespace orvik_core::restaurant {

// A retail order the shop page wrote ("WEB-SO-" numbers, "WEB-" references,
// or the terms "online inquiry").
bool is_online_retail_order(std::string_view number, std::string_view payment_terms,
                            const std::optional<std::string>& customer_reference);
// "Online" is the server name the shop page writes its restaurant orders under.
bool is_online_restaurant_order(std::string_view number, std::string_view server_name);

// "all", "retail", "restaurant", "pending", "done"; any other filter is the
// opposite of "done". Comparisons are exact.
bool online_order_matches_filter(std::string_view filter, std::string_view kind, std::string_view payment_status,
                                 std::string_view status);

// "new", "accepted", "ready", "out_for_delivery", "done" or "rejected".
std::string online_order_stage(std::string_view order_id, std::string_view channel, std::string_view status,
                               const std::optional<std::string>& sent_at, const std::optional<std::string>& closed_at,
                               const std::optional<std::string>& cancelled_at, std::span<const KitchenItem> items);

}  // namespace orvik_core::restaurant
