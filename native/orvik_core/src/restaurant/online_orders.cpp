#include "orvik_core/restaurant/online_orders.hpp"

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::restaurant {

bool is_online_retail_order(std::string_view number, std::string_view payment_terms,
                            const std::optional<std::string>& customer_reference) {
    return number.starts_with("WEB-SO-") || (customer_reference && customer_reference->starts_with("WEB-")) ||
           text::lower(text::trim_ecma(payment_terms)) == "online inquiry";
}

bool is_online_restaurant_order(std::string_view number, std::string_view server_name) {
    return number.starts_with("WEB-RST-") || server_name == "Online";
}

bool online_order_matches_filter(std::string_view filter, std::string_view kind, std::string_view payment_status,
                                 std::string_view status) {
    if (filter == "all") return true;
    if (filter == "retail" || filter == "restaurant") return kind == filter;
    if (filter == "pending") return payment_status == "pending_payment";
    const bool done = status == "closed" || status == "fulfilled" || status == "cancelled";
    return filter == "done" ? done : !done;
}

std::string online_order_stage(std::string_view order_id, std::string_view channel, std::string_view status,
                               const std::optional<std::string>& sent_at, const std::optional<std::string>& closed_at,
                               const std::optional<std::string>& cancelled_at, std::span<const KitchenItem> items) {
    const std::string derived = derive_restaurant_order_status(order_id, status, closed_at, cancelled_at, items);
    if (derived == "closed") return "done";
    if (derived == "cancelled") return "rejected";
    if (!sent_at || sent_at->empty()) return "new";
    if (derived == "ready") return "ready";
    if (derived == "served") return channel == "delivery" ? "out_for_delivery" : "ready";
    return "accepted";
}

}  // namespace orvik_core::restaurant
