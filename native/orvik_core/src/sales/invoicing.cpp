#include "orvik_core/sales/invoicing.hpp"

#include "orvik_core/pos/pos_receipt.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::sales {

namespace {

double amount_of(const nlohmann::json& value) { return text::js_to_number(value, 0); }

bool is_till_receipt(const InvoiceableOrder& order) {
    return pos::is_pos_receipt(order.number, order.terms ? std::string_view(*order.terms) : std::string_view());
}

}  // namespace

bool can_void_invoice(std::string_view status, const nlohmann::json& paid) {
    return status != "void" && amount_of(paid) <= 0;
}

bool can_create_invoice_for_sales_order(const InvoiceableOrder& order) {
    if (order.status == "cancelled" || is_till_receipt(order)) return false;
    const double total = amount_of(order.total);
    if (!(total > 0)) return false;
    return amount_of(order.invoiced) < total;
}

InvoicePlan plan_invoice_from_sales_order(const std::optional<InvoiceableOrder>& order,
                                          std::span<const ExistingInvoice> invoices, std::string_view fallback_number) {
    InvoicePlan plan;
    if (!order || order->status == "cancelled" || is_till_receipt(*order)) return plan;
    for (const auto& invoice : invoices) {
        if (invoice.sales_order_id && *invoice.sales_order_id == order->id && invoice.status != "void") {
            plan.kind = InvoicePlan::Kind::AlreadyExists;
            plan.existing_invoice_id = invoice.id;
            return plan;
        }
    }
    if (!can_create_invoice_for_sales_order(*order)) return plan;
    plan.kind = InvoicePlan::Kind::Create;
    plan.number = order->number.empty() ? std::string(fallback_number) : order->number;
    plan.customer_id = order->customer_id;
    plan.sales_order_id = order->id;
    plan.total = amount_of(order->total);
    plan.paid = amount_of(order->paid);
    plan.status = plan.total <= plan.paid ? "paid" : "open";
    plan.invoiced = plan.total;
    return plan;
}

}  // namespace orvik_core::sales
