#include "operation_receipts/order_invoice_steps.hpp"

#include <nlohmann/json.hpp>

#include "orvik_store/operation_receipts/row_reading.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

bool order_picked(std::span<const json> movements, const json& order) {
    const auto id = order.find("id");
    if (id == order.end()) return false;
    for (const auto& movement : movements) {
        if (!is_live(movement) || text_of(movement, "type") != "sale") continue;
        const auto related = movement.find("related_document_id");
        if (related != movement.end() && *related == *id) return true;
    }
    return false;
}

const json* line_by_line_id(std::span<const json> lines, const json& request) {
    const auto line_id = request.is_object() ? request.find("lineId") : request.end();
    if (!request.is_object() || line_id == request.end() || !line_id->is_string()) return nullptr;
    return row_by_id(lines, line_id->get<std::string>());
}

double repriced_subtotal(std::span<const json> lines, const std::map<std::string, double>& repriced) {
    double subtotal = 0;
    for (const auto& line : lines) {
        const auto found = repriced.find(text_of(line, "id"));
        subtotal += found != repriced.end() ? found->second : number_of(line, "line_total");
    }
    return subtotal;
}

std::vector<orvik_core::sales::ExistingInvoice> invoice_refs(std::span<const json> invoices) {
    std::vector<orvik_core::sales::ExistingInvoice> refs;
    for (const auto& invoice : invoices) {
        if (!is_live(invoice)) continue;
        const auto order = invoice.find("sales_order_id");
        refs.push_back(
            {text_of(invoice, "id"),
             order != invoice.end() && order->is_string() ? std::optional(order->get<std::string>()) : std::nullopt,
             text_of(invoice, "status")});
    }
    return refs;
}

}  // namespace orvik_store::operation_receipts
