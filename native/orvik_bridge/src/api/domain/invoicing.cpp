// Balances, payment statuses, invoicing a sales order, voiding an invoice,
// spreading a payment and converting a quote.

#include "orvik_bridge/api/domain/invoicing.hpp"

#include <nlohmann/json.hpp>
#include <utility>
#include <variant>

#include "api/domain/frame_guard.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"
#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/sales/document_list_filters.hpp"
#include "orvik_core/sales/invoicing.hpp"
#include "orvik_core/sales/quote_conversion.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace accounts = orvik_core::accounts;
namespace sales = orvik_core::sales;

namespace {

// An amount the App sent as JSON text: refused only when it does not parse;
// the rule reads any other value leniently.
json invoicing_amount(const std::string& text) { return orvik_common::json::parse(text); }

sales::InvoiceableOrder invoicing_order(const DomainInvoiceableOrder& order) {
    return {order.id,
            order.number,
            order.terms,
            order.status,
            order.customer_id,
            invoicing_amount(order.total_json),
            invoicing_amount(order.paid_json),
            invoicing_amount(order.invoiced_json)};
}

DomainInvoicePlan invoicing_plan(const sales::InvoicePlan& plan) {
    switch (plan.kind) {
        case sales::InvoicePlan::Kind::AlreadyExists:
            return {.kind = "alreadyExists", .existing_invoice_id = plan.existing_invoice_id};
        case sales::InvoicePlan::Kind::Create:
            return {.kind = "create",
                    .number = plan.number,
                    .customer_id = plan.customer_id,
                    .sales_order_id = plan.sales_order_id,
                    .status = plan.status,
                    .total = plan.total,
                    .paid = plan.paid,
                    .invoiced = plan.invoiced};
        case sales::InvoicePlan::Kind::Refused:
            break;
    }
    return {.kind = "refused"};
}

std::string invoicing_payment_status(double paid, double total, bool settled) {
    if (settled || paid >= total) return "paid";
    return paid > 0 ? "partial" : "unpaid";
}

double invoicing_quote_amount(const DomainJsValue& value) {
    return orvik_core::text::js_to_number(value.into_json(), 0);
}

DomainQuoteConversionPlan invoicing_conversion(const sales::QuoteConversionPlan& plan) {
    if (const auto* refused = std::get_if<sales::Refused>(&plan)) return {.kind = "refused", .reason = refused->reason};
    if (const auto* done = std::get_if<sales::AlreadyConverted>(&plan))
        return {.kind = "already_converted", .existing_order_id = done->order_id};
    const auto& convert = std::get<sales::ToConvert>(plan);
    return {.kind = "convert",
            .customer_id = convert.customer_id,
            .customer = convert.customer,
            .notes = convert.remarks,
            .subtotal = convert.subtotal,
            .tax = convert.tax,
            .freight = convert.freight,
            .total = convert.total,
            .quote_status = convert.quote_status,
            .order_status = convert.order_status,
            .terms = convert.terms};
}

}  // namespace

double domain_invoice_balance(double paid, const std::string& status, double total) {
    return infallible([&] {
        if (status == "void") return 0.0;
        const double owed = total - paid;
        return owed > 0 ? owed : 0.0;
    });
}

double domain_sales_order_balance(double paid, const std::string& status, double total) {
    return infallible([&] { return sales::sales_order_balance(status, paid, total); });
}

std::string domain_payment_status_for_amounts(double paid, double total, bool settled) {
    return infallible([&] { return invoicing_payment_status(paid, total, settled); });
}

bool domain_matches_payment_status(double paid, double total, bool settled, const std::string& filter) {
    return infallible([&] { return filter == "all" || invoicing_payment_status(paid, total, settled) == filter; });
}

bool domain_matches_balance_status(double balance, const std::string& filter) {
    return infallible([&] {
        if (filter == "all") return true;
        if (filter == "open") return balance > 0;
        return balance <= 0;
    });
}

bool domain_can_create_invoice_for_sales_order(const DomainInvoiceableOrder& order) {
    return fallible([&] { return sales::can_create_invoice_for_sales_order(invoicing_order(order)); });
}

DomainInvoicePlan domain_plan_invoice_from_sales_order(const std::optional<DomainInvoiceableOrder>& order,
                                                       const std::vector<DomainExistingInvoice>& existing,
                                                       const std::string& next_number) {
    return fallible([&] {
        std::optional<sales::InvoiceableOrder> core_order;
        if (order) core_order = invoicing_order(*order);
        std::vector<sales::ExistingInvoice> invoices;
        invoices.reserve(existing.size());
        for (const auto& invoice : existing) invoices.push_back({invoice.id, invoice.sales_order_id, invoice.status});
        return invoicing_plan(sales::plan_invoice_from_sales_order(core_order, invoices, next_number));
    });
}

bool domain_can_void_invoice(const std::string& status, const std::string& paid_json) {
    return fallible([&] { return sales::can_void_invoice(status, invoicing_amount(paid_json)); });
}

DomainAllocationResult domain_allocate_payment(const std::vector<DomainPayableDocument>& documents,
                                               const std::string& party_id,
                                               const std::optional<std::string>& document_id,
                                               const std::string& amount_json) {
    return fallible([&] {
        std::vector<accounts::PayableDocument> payable;
        payable.reserve(documents.size());
        for (const auto& d : documents)
            payable.push_back(
                {d.id, d.party_id, d.status, invoicing_amount(d.total_json), invoicing_amount(d.paid_json)});
        const json amount = invoicing_amount(amount_json);
        const auto result = accounts::allocate_payment(payable, party_id, document_id, amount);
        DomainAllocationResult out;
        out.allocations.reserve(result.allocations.size());
        for (const auto& a : result.allocations) out.allocations.push_back({a.document_id, a.applied, a.paid_after});
        out.unallocated = result.remaining;
        return out;
    });
}

DomainQuoteConversionPlan domain_plan_quote_conversion(const std::optional<DomainConvertibleQuote>& quote,
                                                       const std::vector<DomainOrderRemarks>& orders) {
    return infallible([&] {
        std::optional<sales::ConvertibleQuote> core_quote;
        if (quote)
            core_quote = sales::ConvertibleQuote{quote->id,
                                                 quote->number,
                                                 quote->status,
                                                 quote->customer_id,
                                                 quote->customer,
                                                 quote->remarks,
                                                 invoicing_quote_amount(quote->subtotal),
                                                 invoicing_quote_amount(quote->tax),
                                                 invoicing_quote_amount(quote->freight),
                                                 invoicing_quote_amount(quote->total),
                                                 static_cast<std::size_t>(quote->line_count)};
        std::vector<sales::OrderRemarks> remarks;
        remarks.reserve(orders.size());
        for (const auto& o : orders) remarks.push_back({o.id, o.remarks});
        return invoicing_conversion(sales::plan_quote_conversion(core_quote, remarks));
    });
}

std::string domain_quote_conversion_note(const std::string& quote_number) {
    return infallible([&] { return sales::quote_conversion_note(quote_number); });
}

std::int64_t domain_count_outside_quotes(const std::string& text, const std::string& delimiter) {
    return infallible([&] {
        const auto points = orvik_core::text::code_points(delimiter);
        return orvik_core::imports::count_outside_quotes(text, points.empty() ? U',' : points.front());
    });
}

}  // namespace orvik_bridge::api::domain
