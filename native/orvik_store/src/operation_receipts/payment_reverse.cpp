// Reversing a recorded payment: the payment is voided (kept, not deleted)
// and every order it paid gives back what the payment applied there.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "operation_receipts/payment_steps.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kReverseOrderMissing = "An order this payment paid is not on this device yet.";

std::vector<orvik_core::accounts::PayableDocument> reverse_documents(const std::vector<json>& rows) {
    std::vector<orvik_core::accounts::PayableDocument> documents;
    documents.reserve(rows.size());
    for (const auto& row : rows)
        documents.push_back({text_of(row, "id"), "", text_of(row, "status"), row.value("total", json(nullptr)),
                             row.value("paid", json(nullptr))});
    return documents;
}

}  // namespace

json execute_payment_reverse(store::Store& store, const PaymentSide& side, std::string_view actor_id,
                             std::string_view device_id, std::string_view request_id, const json& payload,
                             const json& context) {
    if (auto stored = replay(store, request_id)) return std::move(*stored);
    if (!stock::allowed(store, actor_id, side.permission))
        throw cloud_commands::fail("Payment permission is required to reverse a payment.");

    const std::string payment_id = text_of(payload, "paymentId");
    const auto payment = live_owned_row(store.entity(side.payments_table).by_id(payment_id), store.company_id());
    if (!payment) throw cloud_commands::fail("This payment is no longer available.");
    if (integer_of(payload, "expectedVersion") != integer_of(*payment, "version"))
        throw cloud_commands::fail("This payment changed. Review it again before reversing it.");
    const auto voided = payment->find("voided_at");
    if ((voided != payment->end() && !voided->is_null()) || text_of(*payment, "lifecycle_status") == "voided")
        throw cloud_commands::fail("This payment has already been reversed.");
    const auto reason = payload.is_object() ? payload.find("reason") : payload.end();
    if (!payload.is_object() || reason == payload.end() || !reason->is_string() ||
        orvik_core::text::is_blank(reason->get_ref<const std::string&>()))
        throw cloud_commands::fail("Give a reason for the reversal.");

    const auto record = reversal_record(*payment, side.document_key);
    const std::vector<json> documents = store.entity(side.documents_table).all();
    const auto plan = orvik_core::accounts::plan_payment_reversal(record, reverse_documents(documents));
    if (plan.size() < record.size()) throw cloud_commands::fail(kReverseOrderMissing);

    const std::string now = operation_time();
    const auto user = store.entity("app_users").by_id(actor_id);
    json voided_payment = *payment;
    voided_payment["voided_at"] = now;
    voided_payment["voided_by_user_id"] = std::string(actor_id);
    voided_payment["voided_by"] = user ? text_of(*user, "name") : "";
    if (payment->contains("lifecycle_status") || std::string_view(side.payments_table) == "customer_payments")
        voided_payment["lifecycle_status"] = "voided";
    voided_payment["updated_at"] = now;
    voided_payment["version"] = next_version(*payment);
    store.entity(side.payments_table).save(voided_payment);
    json writes = json::array();
    writes.push_back(write_entry(side.payments_table, *payment,
                                 read_back(store, side.payments_table, payment_id, "The payment was not saved.")));

    std::vector<json> invoices;
    if (std::string_view(side.documents_table) == "sales_orders") invoices = store.entity("invoices").all();
    const auto invoice_of = live_invoices_by_order(invoices);
    const auto document_of = rows_by_id(documents);
    for (const auto& entry : plan) {
        const auto document = document_of.find(entry.document_id);
        if (document == document_of.end()) throw cloud_commands::fail(kReverseOrderMissing);
        const json& before = documents[document->second];
        json changed = before;
        changed["paid"] = entry.paid_after;
        changed["updated_at"] = now;
        changed["version"] = next_version(before);
        store.entity(side.documents_table).save(changed);
        writes.push_back(
            write_entry(side.documents_table, before,
                        read_back(store, side.documents_table, entry.document_id, "The order was not saved.")));

        const auto invoice = invoice_of.find(entry.document_id);
        if (invoice == invoice_of.end()) continue;
        json billed = *invoice->second;
        const double total = number_of(billed, "total");
        billed["paid"] = entry.paid_after;
        // Unlike a payment, a reversal leaves an invoice without a positive total open.
        billed["status"] = total > 0 && entry.paid_after >= total ? "paid" : "open";
        billed["updated_at"] = now;
        billed["version"] = next_version(*invoice->second);
        store.entity("invoices").save(billed);
        writes.push_back(
            write_entry("invoices", *invoice->second,
                        read_back(store, "invoices", text_of(billed, "id"), "The invoice was not saved.")));
    }

    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return sales_receipt(store, side.command, call, std::move(writes), now);
}

json execute_customer_payment_reverse(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                      std::string_view request_id, const json& payload, const json& context) {
    return execute_payment_reverse(store, kCustomerPaymentSide, actor_id, device_id, request_id, payload, context);
}

json execute_supplier_payment_reverse(store::Store& store, std::string_view actor_id, std::string_view device_id,
                                      std::string_view request_id, const json& payload, const json& context) {
    return execute_payment_reverse(store, kSupplierPaymentSide, actor_id, device_id, request_id, payload, context);
}

}  // namespace orvik_store::operation_receipts
