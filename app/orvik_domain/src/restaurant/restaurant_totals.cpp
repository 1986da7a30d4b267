#include "orvik_domain/restaurant/restaurant_totals.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/money.hpp"
#include "orvik_bridge/api/domain/restaurant.hpp"
#include "orvik_bridge/api/domain/till.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/json/json_writer.hpp"

namespace orvik_domain::restaurant {

namespace {

namespace core = orvik_bridge::api::domain;

core::DomainTaxSettings taxToCore(const TaxSettings& s) {
    return {s.enabled, s.label, s.mode, s.ratePercent, s.registrationNumber, s.rounding};
}

ConfiguredSaleTotals saleTotalsFromCore(const core::DomainConfiguredSaleTotals& t) {
    return {t.discount_amount, t.line_subtotal, t.order_subtotal, t.tax_amount, t.tax_included, t.total};
}

core::DomainRestaurantOrderLine lineToCore(const RestaurantOrderLine& line) {
    return {line.id,
            line.productId,
            line.description.value_or(""),
            line.sku.value_or(""),
            availability::nativeJsValue(line.quantity),
            availability::nativeJsValue(line.unitPrice),
            availability::nativeJsValue(line.cancelledQuantity),
            availability::nativeJsValue(line.sentQuantity),
            line.note.value_or(""),
            line.lineNumber,
            line.lineTotal};
}

std::vector<core::DomainRestaurantOrderLine> linesToCore(const std::vector<RestaurantOrderLine>& lines) {
    std::vector<core::DomainRestaurantOrderLine> converted;
    converted.reserve(lines.size());
    for (const auto& line : lines) converted.push_back(lineToCore(line));
    return converted;
}

// The core's lines hold plain texts: an absent text of the line it came from
// stays absent when the core left it empty.
std::optional<std::string> restoredLineText(const std::optional<std::string>* original, const std::string& answer) {
    if (answer.empty() && (!original || !original->has_value())) return std::nullopt;
    return answer;
}

// The core answers one line per line given, in order.
std::vector<RestaurantOrderLine> linesFromCore(const std::vector<core::DomainRestaurantOrderLine>& answer,
                                               const std::vector<RestaurantOrderLine>& given) {
    std::vector<RestaurantOrderLine> lines;
    lines.reserve(answer.size());
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const auto& a = answer[i];
        const RestaurantOrderLine* original = i < given.size() ? &given[i] : nullptr;
        lines.push_back({a.id, a.product_id,
                         restoredLineText(original ? &original->description : nullptr, a.description),
                         restoredLineText(original ? &original->sku : nullptr, a.sku),
                         availability::looseValueOf(a.quantity), availability::looseValueOf(a.unit_price),
                         availability::looseValueOf(a.cancelled_quantity), availability::looseValueOf(a.sent_quantity),
                         restoredLineText(original ? &original->note : nullptr, a.note), a.line_number, a.line_total});
    }
    return lines;
}

nlohmann::ordered_json linesJson(const std::vector<RestaurantOrderLine>& lines) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& line : lines) list.push_back(line.toJson());
    return list;
}

}  // namespace

nlohmann::ordered_json ConfiguredSaleTotals::toJson() const {
    return {{"discountAmount", discountAmount}, {"lineSubtotal", lineSubtotal}, {"orderSubtotal", orderSubtotal},
            {"taxAmount", taxAmount},           {"taxIncluded", taxIncluded},   {"total", total}};
}

nlohmann::ordered_json RestaurantOrderTotals::toJson() const {
    return {{"deliveryFee", deliveryFee},
            {"deliveryFeeNet", deliveryFeeNet},
            {"deliveryFeeTax", deliveryFeeTax},
            {"deliveryFeeTaxed", deliveryFeeTaxed},
            {"discount", discount},
            {"lines", linesJson(lines)},
            {"subtotal", subtotal},
            {"tax", tax},
            {"total", total}};
}

nlohmann::ordered_json PlannedKitchenItem::toJson() const {
    return {{"cancelReason", ""},
            {"cancelledAt", nullptr},
            {"channel", channel},
            {"id", id},
            {"note", note},
            {"productId", productId},
            {"quantity", quantity},
            {"readyAt", nullptr},
            {"restaurantOrderId", restaurantOrderId},
            {"restaurantOrderLineId", restaurantOrderLineId},
            {"servedAt", nullptr},
            {"sentAt", sentAt},
            {"startedAt", nullptr},
            {"status", status},
            {"tableId", tableId ? nlohmann::ordered_json(*tableId) : nlohmann::ordered_json(nullptr)}};
}

nlohmann::ordered_json KitchenSendPlan::toJson() const {
    auto itemList = nlohmann::ordered_json::array();
    for (const auto& item : items) itemList.push_back(item.toJson());
    return {{"items", std::move(itemList)}, {"lines", linesJson(lines)}, {"sentAt", sentAt}, {"status", status}};
}

double roundMoney(double amount, const std::string& rounding) { return core::domain_round_money(amount, rounding); }

ConfiguredSaleTotals calculateConfiguredSaleTotals(double lineSubtotal, const TaxSettings& settings,
                                                   double discountAmount) {
    return saleTotalsFromCore(
        core::domain_calculate_configured_sale_totals(lineSubtotal, taxToCore(settings), discountAmount));
}

RestaurantOrderTotals calculateRestaurantOrderTotals(const std::vector<RestaurantOrderLine>& lines, double deliveryFee,
                                                     bool deliveryFeeTaxed, double orderDiscount,
                                                     const std::optional<TaxSettings>& settings) {
    std::optional<core::DomainTaxSettings> tax;
    if (settings) tax = taxToCore(*settings);
    const auto t = core::domain_calculate_restaurant_order_totals(linesToCore(lines), deliveryFee, orderDiscount, tax,
                                                                  deliveryFeeTaxed);
    return {t.delivery_fee, t.delivery_fee_taxed,          t.delivery_fee_tax, t.delivery_fee_net,
            t.discount,     linesFromCore(t.lines, lines), t.subtotal,         t.tax,
            t.total};
}

DeliveryFeeTotals deliveryFeeTotals(const TaxSettings& settings, bool taxed, double fee) {
    const auto t = core::domain_delivery_fee_totals(fee, taxToCore(settings), taxed);
    return {t.taxed, t.net, t.tax, t.total};
}

std::string deriveRestaurantOrderStatus(const std::optional<std::string>& cancelledAt,
                                        const std::optional<std::string>& closedAt,
                                        const std::vector<RestaurantKitchenItem>& kitchenItems,
                                        const std::string& orderId, const std::string& storedStatus) {
    std::vector<core::DomainRestaurantKitchenItem> items;
    items.reserve(kitchenItems.size());
    for (const auto& item : kitchenItems)
        items.push_back({item.id, item.restaurantOrderId, item.status, item.cancelledAt});
    return core::domain_derive_restaurant_order_status(orderId, storedStatus, closedAt, cancelledAt, items);
}

std::string readTableServiceStatus(const nlohmann::json& value) {
    return core::domain_read_table_service_status(value.is_string() ? std::optional(value.get<std::string>())
                                                                    : std::nullopt);
}

nlohmann::json planKitchenItemStatus(const std::optional<std::string>& cancelReason, const nlohmann::json& item,
                                     const std::string& now, const std::string& newStatus) {
    return orvik_common::json::parse(
        core::domain_plan_kitchen_item_status_json(orvik_common::json::write_json(item), newStatus, now, cancelReason));
}

double remainingToSend(double cancelledQuantity, double quantity, double sentQuantity) {
    return core::domain_remaining_to_send(quantity, sentQuantity, cancelledQuantity);
}

std::optional<KitchenSendPlan> planKitchenSend(const std::string& channel,
                                               const std::vector<RestaurantOrderLine>& lines,
                                               const std::function<std::string(std::size_t)>& idMaker,
                                               const std::string& now, const std::string& orderId,
                                               const std::optional<std::string>& currentSentAt,
                                               const std::optional<std::string>& tableId) {
    std::vector<std::string> ids;
    ids.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) ids.push_back(idMaker(i));
    const auto plan =
        core::domain_plan_kitchen_send(orderId, channel, linesToCore(lines), now, ids, currentSentAt, tableId);
    if (!plan) return std::nullopt;
    KitchenSendPlan out{{}, linesFromCore(plan->lines, lines), plan->sent_at, plan->status};
    out.items.reserve(plan->items.size());
    for (const auto& i : plan->items)
        out.items.push_back({i.id, i.restaurant_order_id, i.restaurant_order_line_id, i.product_id, i.channel,
                             i.quantity, i.note, i.sent_at, i.table_id, i.status});
    return out;
}

}  // namespace orvik_domain::restaurant
