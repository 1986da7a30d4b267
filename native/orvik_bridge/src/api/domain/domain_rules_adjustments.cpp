// Checks of stock adjustments and direct additions, and the reason codes.

#include <nlohmann/json.hpp>

#include "api/domain/domain_rules_reading.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/sales/sales_order_returns.hpp"
#include "orvik_core/stock/stock_adjustment.hpp"
#include "orvik_core/stock/stock_adjustment_reasons.hpp"

namespace orvik_bridge::api::domain {

namespace stock = orvik_core::stock;
namespace stock = orvik_core::stock;

bool domain_can_add_stock(bool is_active, const std::string& product_type) {
    return stock::can_add_stock(is_active, product_type);
}

std::optional<std::string> domain_validate_stock_adjustment(const std::string& location_id,
                                                            std::optional<bool> is_active,
                                                            const std::optional<std::string>& product_type,
                                                            const std::string& counted) {
    return stock::validate_stock_adjustment(location_id, is_active, product_type, counted);
}

std::optional<std::string> domain_validate_direct_stock_addition(const std::string& location_id,
                                                                 std::optional<bool> is_active,
                                                                 const std::optional<std::string>& product_type,
                                                                 const std::string& quantity,
                                                                 const std::string& unit_cost) {
    return stock::validate_direct_stock_addition(location_id, is_active, product_type, quantity, unit_cost);
}

std::optional<std::string> domain_validate_stock_adjustment_reason(const std::string& reason, const std::string& note) {
    const auto refusal = stock::validate_manual_adjustment_reason(reason, note);
    if (!refusal) return std::nullopt;
    return std::string(stock::refusal_text(*refusal));
}

std::string domain_stock_adjustment_manual_reasons() { return write(nlohmann::json(stock::manual_reason_codes())); }

std::string domain_stock_adjustment_system_reasons() { return write(nlohmann::json(stock::system_reason_codes())); }

std::optional<std::string> domain_stock_adjustment_reason_label_key(const std::string& reason) {
    return stock::reason_label_key(reason);
}

std::string domain_web_stock_adjustment_reason(const std::optional<std::string>& reason, const std::string& note) {
    return stock::web_adjustment_reason(reason, note);
}

bool domain_is_discard_write_off(const std::string& movement) {
    return parse_object(movement, "movement", [](const Record& r) {
        orvik_core::sales::ReturnStockMovement m;
        m.note = r.text("note");
        m.product_id = r.text("product_id");
        m.quantity = r.value("quantity");
        m.related_document_id = r.optional_text("related_document_id");
        m.type = r.text("type");
        m.related_document_line_id = r.optional_text("related_document_line_id");
        return orvik_core::sales::is_discard_write_off(m);
    });
}

}  // namespace orvik_bridge::api::domain
