// Checks of stock adjustments and direct additions, and the reason codes.

#include "orvik_bridge/api/domain/adjustments.hpp"

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_core/sales/sales_order_returns.hpp"
#include "orvik_core/stock/stock_adjustment.hpp"
#include "orvik_core/stock/stock_adjustment_reasons.hpp"

namespace orvik_bridge::api::domain {

namespace core = orvik_core::stock;

bool domain_can_add_stock(bool is_active, const std::string& product_type) {
    return infallible([&] { return core::can_add_stock(is_active, product_type); });
}

std::optional<std::string> domain_validate_stock_adjustment(const std::string& location_id,
                                                            std::optional<bool> is_active,
                                                            const std::optional<std::string>& product_type,
                                                            const std::string& counted) {
    return infallible([&] { return core::validate_stock_adjustment(location_id, is_active, product_type, counted); });
}

std::optional<std::string> domain_validate_direct_stock_addition(const std::string& location_id,
                                                                 std::optional<bool> is_active,
                                                                 const std::optional<std::string>& product_type,
                                                                 const std::string& quantity,
                                                                 const std::string& unit_cost) {
    return infallible([&] {
        return core::validate_direct_stock_addition(location_id, is_active, product_type, quantity, unit_cost);
    });
}

std::optional<std::string> domain_validate_stock_adjustment_reason(const std::string& reason, const std::string& note) {
    return infallible([&]() -> std::optional<std::string> {
        const auto refusal = core::validate_manual_adjustment_reason(reason, note);
        if (!refusal) return std::nullopt;
        return std::string(core::refusal_text(*refusal));
    });
}

std::vector<std::string> domain_stock_adjustment_manual_reasons() {
    return infallible([] { return core::manual_reason_codes(); });
}

std::vector<std::string> domain_stock_adjustment_system_reasons() {
    return infallible([] { return core::system_reason_codes(); });
}

std::optional<std::string> domain_stock_adjustment_reason_label_key(const std::string& reason) {
    return infallible([&] { return core::reason_label_key(reason); });
}

std::string domain_web_stock_adjustment_reason(const std::optional<std::string>& reason, const std::string& note) {
    return infallible([&] { return core::web_adjustment_reason(reason, note); });
}

bool domain_is_discard_write_off(const DomainReturnStockMovement& movement) {
    return infallible([&] {
        orvik_core::sales::ReturnStockMovement m;
        m.note = movement.note;
        m.product_id = movement.product_id;
        m.type = movement.type;
        m.related_document_id = movement.related_document_id;
        m.related_document_line_id = movement.related_document_line_id;
        m.quantity = movement.quantity.into_json();
        return orvik_core::sales::is_discard_write_off(m);
    });
}

}  // namespace orvik_bridge::api::domain
