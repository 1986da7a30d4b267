#include <nlohmann/json.hpp>
#include <vector>

#include "operation_receipts/order_invoice_steps.hpp"
#include "orvik_core/sales/invoicing.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/invoices.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

json issue_value_of(const json& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() ? *found : json(nullptr);
}

orvik_core::sales::InvoiceableOrder issue_invoiceable(const json& order, const std::string& order_id) {
    return {order_id,
            text_of(order, "number"),
            text_of(order, "terms"),
            text_of(order, "status"),
            text_of(order, "customer_id"),
            issue_value_of(order, "total"),
            issue_value_of(order, "paid"),
            issue_value_of(order, "invoiced")};
}

}  // namespace

json execute_invoice_issue(store::Store& store, std::string_view actor_id, std::string_view device_id,
                           std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    if (!stock::allowed(store, actor_id, "sales.write"))
        throw cloud_commands::fail("Sales permission is required to invoice an order.");
    const std::string order_id = text_of(payload, "salesOrderId");
    const auto order = live_owned_row(store.entity("sales_orders").by_id(order_id), store.company_id());
    if (!order) throw cloud_commands::fail("This sales order is no longer available.");
    if (integer_of(payload, "expectedVersion") != integer_of(*order, "version"))
        throw cloud_commands::fail("This sales order changed. Review it again before invoicing.");

    const auto existing = invoice_refs(store.entity("invoices").all());
    // Computed every time so the plan sees the same inputs as the App's
    // preview; it is used only when the order has no number.
    const std::string fallback = stock::next_number(store, "invoices", "INV");
    const auto plan =
        orvik_core::sales::plan_invoice_from_sales_order(issue_invoiceable(*order, order_id), existing, fallback);
    if (plan.kind == orvik_core::sales::InvoicePlan::Kind::Refused)
        throw cloud_commands::fail("This order cannot be invoiced.");
    if (plan.kind == orvik_core::sales::InvoicePlan::Kind::AlreadyExists)
        throw cloud_commands::fail("This order already has an invoice.");

    const std::string now = operation_time();
    const std::string invoice_id = "cloud-invoice-" + std::string(request_id);
    const json invoice = {{"id", invoice_id},
                          {"company_id", store.company_id()},
                          {"created_at", now},
                          {"updated_at", now},
                          {"version", 1},
                          {"number", plan.number},
                          {"date", local_document_date(now)},
                          {"customer_id", plan.customer_id},
                          {"customer", issue_value_of(*order, "customer")},
                          {"sales_order_id", order_id},
                          {"status", plan.status},
                          {"total", plan.total},
                          {"paid", plan.paid}};
    store.entity("invoices").save(invoice);
    json writes = json::array({write_entry("invoices", std::nullopt,
                                           read_back(store, "invoices", invoice_id, "The invoice was not saved."))});

    json invoiced = *order;
    invoiced["invoiced"] = plan.invoiced;
    invoiced["updated_at"] = now;
    invoiced["version"] = next_version(*order);
    store.entity("sales_orders").save(invoiced);
    writes.push_back(
        write_entry("sales_orders", *order, read_back(store, "sales_orders", order_id, "The order was not saved.")));

    return sales_receipt(store, "invoice.issue",
                         {std::string(actor_id), std::string(device_id), std::string(request_id), &context}, writes,
                         now);
}

}  // namespace orvik_store::operation_receipts
