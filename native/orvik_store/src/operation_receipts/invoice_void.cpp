#include <nlohmann/json.hpp>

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

json execute_invoice_void(store::Store& store, std::string_view actor_id, std::string_view device_id,
                          std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    if (!stock::allowed(store, actor_id, "sales.write"))
        throw cloud_commands::fail("Sales permission is required to void an invoice.");
    const std::string invoice_id = text_of(payload, "invoiceId");
    const auto invoice = live_owned_row(store.entity("invoices").by_id(invoice_id), store.company_id());
    if (!invoice) throw cloud_commands::fail("This invoice is no longer available.");
    if (integer_of(payload, "expectedVersion") != integer_of(*invoice, "version"))
        throw cloud_commands::fail("This invoice changed. Review it again before voiding.");
    const std::string status = text_of(*invoice, "status");
    const auto paid = invoice->find("paid");
    if (!orvik_core::sales::can_void_invoice(status, paid != invoice->end() ? *paid : json(nullptr)))
        throw cloud_commands::fail(status == "void"
                                       ? "This invoice is already void."
                                       : "Money has been taken against this invoice, so it cannot be voided. Refund "
                                         "it instead.");

    const std::string now = operation_time();
    json voided = *invoice;
    voided["status"] = "void";
    voided["updated_at"] = now;
    voided["version"] = next_version(*invoice);
    store.entity("invoices").save(voided);
    json writes = json::array(
        {write_entry("invoices", *invoice, read_back(store, "invoices", invoice_id, "The invoice was not saved."))});

    // The order's company is not compared: the invoice already was.
    const std::string order_id = text_of(*invoice, "sales_order_id");
    if (const auto order = live_row(store.entity("sales_orders").by_id(order_id))) {
        json released = *order;
        released["invoiced"] = 0;
        released["updated_at"] = now;
        released["version"] = next_version(*order);
        store.entity("sales_orders").save(released);
        writes.push_back(write_entry("sales_orders", *order,
                                     read_back(store, "sales_orders", order_id, "The order was not saved.")));
    }

    return sales_receipt(store, "invoice.correct",
                         {std::string(actor_id), std::string(device_id), std::string(request_id), &context}, writes,
                         now);
}

}  // namespace orvik_store::operation_receipts
