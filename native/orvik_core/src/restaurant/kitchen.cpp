#include "orvik_core/restaurant/kitchen.hpp"

#include <algorithm>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::restaurant {

using nlohmann::json;

double remaining_to_send(double quantity, double sent_quantity, double cancelled_quantity) {
    const double left = quantity - sent_quantity - cancelled_quantity;
    return left > 0 ? left : 0.0;
}

std::optional<KitchenSendPlan> plan_kitchen_send(std::string_view order_id, std::string_view channel,
                                                 std::span<const RestaurantOrderLine> lines, std::string_view now,
                                                 std::span<const std::string> item_ids,
                                                 const std::optional<std::string>& sent_at,
                                                 const std::optional<std::string>& table_id) {
    KitchenSendPlan plan;
    for (const auto& line : lines) {
        const double quantity = text::js_to_number(line.quantity, 0);
        const double sent = text::js_to_number(line.sent_quantity, 0);
        const double cancelled = text::js_to_number(line.cancelled_quantity, 0);
        const double left = remaining_to_send(quantity, sent, cancelled);
        if (!(left > 0)) {
            plan.lines.push_back(line);
            continue;
        }
        const std::size_t position = plan.items.size();
        plan.items.push_back({position < item_ids.size() ? item_ids[position] : std::string(), std::string(order_id),
                              line.id, line.product_id, std::string(channel), left, line.note, std::string(now),
                              table_id, "new"});
        plan.lines.push_back(
            line.normalized(quantity, text::js_to_number(line.unit_price, 0), cancelled, sent + left, line.line_total));
    }
    if (plan.items.empty()) return std::nullopt;
    plan.sent_at = sent_at && !sent_at->empty() ? *sent_at : std::string(now);
    plan.status = "sent";
    return plan;
}

json plan_kitchen_item_status(const json& item, std::string_view status, std::string_view now,
                              const std::optional<std::string>& reason) {
    json out = item.is_object() ? item : json::object();
    const std::string trimmed = reason ? text::trim_ecma(*reason) : std::string();
    if (status == "cancelled" && !trimmed.empty())
        out["cancelReason"] = trimmed;
    else
        out["cancelReason"] = item.contains("cancelReason") ? item["cancelReason"] : json(nullptr);

    // Each time is written once, when the item first reaches its status.
    static constexpr std::pair<const char*, std::string_view> kStamps[] = {
        {"cancelledAt", "cancelled"}, {"readyAt", "ready"}, {"servedAt", "served"}, {"startedAt", "preparing"}};
    for (const auto& [key, trigger] : kStamps) {
        const json* existing = item.contains(key) ? &item[key] : nullptr;
        const bool text = existing && existing->is_string();
        if (status == trigger)
            out[key] = text && !existing->get_ref<const std::string&>().empty() ? *existing : json(std::string(now));
        else
            out[key] = text ? *existing : json(nullptr);
    }

    out["status"] = std::string(status);
    out["updatedAt"] = std::string(now);
    const json* version = item.contains("version") ? &item["version"] : nullptr;
    out["version"] = version && version->is_number() ? version->get<double>() + 1 : 1.0;
    return out;
}

}  // namespace orvik_core::restaurant
