#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_core/stock/stock_adjustment.hpp"
#include "orvik_core/stock/stock_adjustment_reasons.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kStockAdjustCommand = "stock.adjust";
constexpr const char* kStockAdjustQuantity = "Enter a quantity other than zero.";
constexpr const char* kStockAdjustReason = "A reason is required for a stock adjustment.";
constexpr const char* kStockAdjustProductGone = "This product is no longer available.";
constexpr const char* kStockAdjustNotStockable = "This product cannot receive stock.";
// A larger change is a typing slip, not an adjustment.
constexpr double kStockAdjustLimit = 1e9;

double stock_adjust_quantity(const json& payload) {
    const auto quantity = payload_number(payload, "quantity");
    if (!quantity || *quantity == 0 || !std::isfinite(*quantity) || std::fabs(*quantity) > kStockAdjustLimit)
        throw cloud_commands::fail(kStockAdjustQuantity);
    return *quantity;
}

// The reason code to store; the note alone may carry the reason.
std::string stock_adjust_reason(const json& payload, const std::string& note) {
    std::optional<std::string> code;
    if (payload.is_object() && payload.contains("reasonCode") && payload["reasonCode"].is_string())
        code = payload["reasonCode"].get<std::string>();
    if (note.empty() && !(code && orvik_core::stock::is_manual_reason(*code)))
        throw cloud_commands::fail(kStockAdjustReason);
    std::string resolved = orvik_core::stock::web_adjustment_reason(code, note);
    if (orvik_core::stock::validate_manual_adjustment_reason(resolved, note))
        throw cloud_commands::fail(kStockAdjustReason);
    return resolved;
}

void stock_adjust_require_stockable(const json& product) {
    const auto type = product.find("type");
    const std::string kind = type != product.end() && type->is_string() ? type->get<std::string>() : "stock";
    const auto active = product.find("is_active");
    const bool is_active = active != product.end() && active->is_boolean() && active->get<bool>();
    const auto tracked = product.find("track_inventory");
    const bool untracked = tracked != product.end() && tracked->is_boolean() && !tracked->get<bool>();
    if (!orvik_core::stock::can_add_stock(is_active, kind) || untracked)
        throw cloud_commands::fail(kStockAdjustNotStockable);
}

}  // namespace

json execute_stock_adjust(store::Store& store, std::string_view actor_id, std::string_view device_id,
                          std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return *stored;
    require_stock_permission(store, kStockAdjustCommand, actor_id);

    const std::string product_id = text_of(payload, "productId");
    const std::string location_id = text_of(payload, "locationId");
    const double quantity = stock_adjust_quantity(payload);
    const std::string note = orvik_core::text::trim_white_space(text_of(payload, "reason"));
    const std::string reason_code = stock_adjust_reason(payload, note);

    const auto product = live_owned_row(store.entity("products").by_id(product_id), store.company_id());
    if (!product) throw cloud_commands::fail(kStockAdjustProductGone);
    stock_adjust_require_stockable(*product);
    const json location = require_active_location(store, location_id);

    const StockMoment moment = stock_moment(store, actor_id);
    const double before = stock::on_hand_at(store, product_id, location_id);
    json row = {{"id", "cloud-adjust-" + std::string(request_id)},
                {"product_id", product_id},
                {"product", copied(*product, "name")},
                {"type", "adjustment"},
                {"qty", quantity},
                {"location_id", location_id},
                {"location", copied(location, "name")},
                {"unit_cost", copied(*product, "unit_cost")},
                {"note", note},
                {"reason_code", reason_code},
                {"quantity_before", before},
                {"quantity_after", before + quantity}};
    const json entries = json::array({write_movement(store, moment, actor_id, std::move(row), location_id)});
    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return finish_stock_operation(store, kStockAdjustCommand, call, std::move(entries), moment);
}

}  // namespace orvik_store::operation_receipts
