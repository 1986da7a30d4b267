#include "orvik_domain/invoicing/invoice_plan.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/invoicing.hpp"
#include "orvik_domain/availability/native_value.hpp"

namespace orvik_domain::invoicing {

namespace core = orvik_bridge::api::domain;
using availability::nativeJsValue;

namespace {

std::string invoice_amount_text(double amount) { return nlohmann::json(amount).dump(); }

}  // namespace

nlohmann::json InvoiceToCreate::toJson() const {
    return {{"kind", "create"},
            {"number", number},
            {"customerId", customerId},
            {"salesOrderId", salesOrderId},
            {"status", status},
            {"total", total},
            {"paid", paid},
            {"invoiced", invoiced}};
}

nlohmann::json InvoiceAlreadyExists::toJson() const { return {{"kind", "alreadyExists"}, {"invoiceId", invoiceId}}; }

nlohmann::json InvoiceRefused::toJson() const { return {{"kind", "refused"}}; }

nlohmann::json QuoteToConvert::toJson() const {
    return {{"kind", "convert"},
            {"customerId", customerId},
            {"customer", customer},
            {"remarks", remarks},
            {"subtotal", subtotal},
            {"tax", tax},
            {"freight", freight},
            {"total", total},
            {"quoteStatus", quoteStatus},
            {"orderStatus", orderStatus},
            {"terms", terms}};
}

nlohmann::json QuoteAlreadyConverted::toJson() const { return {{"kind", "already_converted"}, {"orderId", orderId}}; }

nlohmann::json QuoteConversionRefused::toJson() const { return {{"kind", "refused"}, {"reason", reason}}; }

nlohmann::json toJson(const InvoicePlan& plan) {
    return std::visit([](const auto& alternative) { return alternative.toJson(); }, plan);
}

nlohmann::json toJson(const QuoteConversionPlan& plan) {
    return std::visit([](const auto& alternative) { return alternative.toJson(); }, plan);
}

InvoicePlan planInvoiceFromSalesOrder(const std::string& nextInvoiceNumber,
                                      const std::vector<ExistingInvoice>& existing,
                                      const std::optional<InvoiceableOrder>& order) {
    std::optional<core::DomainInvoiceableOrder> coreOrder;
    if (order)
        coreOrder = core::DomainInvoiceableOrder{order->id,
                                                 order->number,
                                                 order->terms.value_or(""),
                                                 order->status,
                                                 order->customerId,
                                                 invoice_amount_text(order->total),
                                                 invoice_amount_text(order->paid),
                                                 invoice_amount_text(order->invoiced)};
    std::vector<core::DomainExistingInvoice> coreExisting;
    coreExisting.reserve(existing.size());
    for (const ExistingInvoice& invoice : existing)
        coreExisting.push_back({invoice.id, invoice.salesOrderId, invoice.status});
    const core::DomainInvoicePlan plan =
        core::domain_plan_invoice_from_sales_order(coreOrder, coreExisting, nextInvoiceNumber);
    if (plan.kind == "alreadyExists") return InvoiceAlreadyExists{plan.existing_invoice_id.value_or("")};
    if (plan.kind == "create")
        return InvoiceToCreate{plan.number.value_or(""),         plan.customer_id.value_or(""),
                               plan.sales_order_id.value_or(""), plan.status.value_or(""),
                               plan.total.value_or(0),           plan.paid.value_or(0),
                               plan.invoiced.value_or(0)};
    return kInvoiceRefused;
}

bool canVoidInvoice(const std::string& status, double paid) {
    return core::domain_can_void_invoice(status, invoice_amount_text(paid));
}

QuoteConversionPlan planQuoteConversion(const std::vector<OrderRemarks>& orders,
                                        const std::optional<ConvertibleQuote>& quote) {
    std::optional<core::DomainConvertibleQuote> coreQuote;
    if (quote)
        coreQuote = core::DomainConvertibleQuote{quote->id,
                                                 quote->number.value_or(""),
                                                 quote->status.value_or(""),
                                                 quote->customerId,
                                                 quote->customer,
                                                 quote->remarks.value_or(""),
                                                 nativeJsValue(quote->subtotal),
                                                 nativeJsValue(quote->tax),
                                                 nativeJsValue(quote->freight),
                                                 nativeJsValue(quote->total),
                                                 quote->lineCount};
    std::vector<core::DomainOrderRemarks> coreOrders;
    coreOrders.reserve(orders.size());
    for (const OrderRemarks& order : orders) coreOrders.push_back({order.id, order.remarks});
    const core::DomainQuoteConversionPlan plan = core::domain_plan_quote_conversion(coreQuote, coreOrders);
    if (plan.kind == "refused") return QuoteConversionRefused{plan.reason.value_or("")};
    if (plan.kind == "already_converted") return QuoteAlreadyConverted{plan.existing_order_id.value_or("")};
    return QuoteToConvert{plan.customer_id.value_or(""), plan.customer.value_or(""),     plan.notes.value_or(""),
                          plan.subtotal.value_or(0),     plan.tax.value_or(0),           plan.freight.value_or(0),
                          plan.total.value_or(0),        plan.quote_status.value_or(""), plan.order_status.value_or(""),
                          plan.terms.value_or("")};
}

}  // namespace orvik_domain::invoicing
