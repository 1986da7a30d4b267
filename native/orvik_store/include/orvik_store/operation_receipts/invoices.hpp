#pragma once
// Invoices run for cloud commands: "invoice.issue" invoices a sales order by
// the shared invoice plan (the App's preview asks the same rule);
// "invoice.correct" voids an invoice nothing has been paid on and gives its
// order back the uninvoiced state, so it can be invoiced again.
//
// Both run once per request id inside the dispatcher's transaction and leave
// the receipt "op-" + request id; a later call with the same id answers the
// first result. Refusals are WriteRefused errors whose text is the sentence.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace orvik_store::store {
class Store;
}

namespace orvik_store::operation_receipts {

// Payload: "salesOrderId", "expectedVersion". Writes the invoice
// "cloud-invoice-" + request id and raises the order's "invoiced".
nlohmann::json execute_invoice_issue(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                     std::string_view request_id, const nlohmann::json& payload,
                                     const nlohmann::json& context);

// Payload: "invoiceId", "expectedVersion". Never reverses money: an invoice
// with anything paid is refused.
nlohmann::json execute_invoice_void(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                    std::string_view request_id, const nlohmann::json& payload,
                                    const nlohmann::json& context);

}  // namespace orvik_store::operation_receipts
