// Recording a customer or supplier payment: one body, two sides. The sides
// differ in their tables and sentences, in the supplier's return credits and
// in the customer's invoices, which follow their orders' paid amounts.

#include <cmath>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "operation_receipts/payment_steps.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"
#include "orvik_core/purchasing/supplier_return_credit.hpp"
#include "orvik_core/stock/costing/stock_costing_records.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kRecordAmountRefused = "Enter an amount above zero.";
constexpr const char* kRecordPaymentNotSaved = "The payment was not saved.";
constexpr const char* kRecordOrderNotSaved = "The order was not saved.";
constexpr const char* kRecordInvoiceNotSaved = "The invoice was not saved.";
constexpr double kRecordLargestAmount = 1e12;

// A document row written by a payment, waiting to be read back.
struct RecordReadBack {
    bool invoice = false;  // else the side's order
    json before;
    std::string id;
};

struct RecordSide {
    const char* command;
    const char* permission;
    const char* permission_refused;
    const char* party_table;     // "customers", "suppliers"
    const char* party_field;     // the payload's party id key
    const char* party_key;       // the order's and payment's party column
    const char* party_name_key;  // the payment's party name column
    const char* unnamed_party;   // the name a party row without "name" gives
    const char* party_gone;
    const char* method_refused;
    const char* order_field;      // the payload's chosen order key
    const char* order_key;        // the payment's column naming the chosen order
    const char* documents_table;  // "sales_orders", "purchase_orders"
    const char* not_party_order;
    const char* balances_changed;
    const char* payments_table;
    const char* id_prefix;
    const char* number_prefix;
    bool customer;  // customers have invoices and an "invoice_id"; suppliers have return credits
};

constexpr RecordSide kRecordCustomer{
    "customer_payment.record",
    "sales.payments",
    "Payment permission is required to record a payment.",
    "customers",
    "customerId",
    "customer_id",
    "customer",
    "Walk-in",
    "This customer is no longer available.",
    "Choose how the customer paid.",
    "salesOrderId",
    "sales_order_id",
    "sales_orders",
    "That order does not belong to this customer.",
    "This customer's balances changed meanwhile. Review them again before recording.",
    "customer_payments",
    "cloud-payment-",
    "PAY",
    true,
};

constexpr RecordSide kRecordSupplier{
    "supplier_payment.record",
    "purchasing.payments",
    "Purchasing payment permission is required to pay a supplier.",
    "suppliers",
    "supplierId",
    "supplier_id",
    "supplier",
    "",
    "This supplier is no longer available.",
    "Choose how the payment was made.",
    "purchaseOrderId",
    "purchase_order_id",
    "purchase_orders",
    "That order does not belong to this supplier.",
    "This supplier's balances changed meanwhile. Review them again before recording.",
    "supplier_payments",
    "cloud-supplier-payment-",
    "SPAY",
    false,
};

json record_amount(const json& payload) {
    const auto found = payload.find("amount");
    if (found == payload.end() || !found->is_number()) throw cloud_commands::fail(kRecordAmountRefused);
    const double amount = found->get<double>();
    if (!std::isfinite(amount) || !(amount > 0) || amount > kRecordLargestAmount)
        throw cloud_commands::fail(kRecordAmountRefused);
    return *found;
}

std::map<std::string, double> record_return_credits(store::Store& store) {
    std::vector<orvik_core::stock::CostMovement> movements;
    for (const auto& row : store.entity("stock_movements").all())
        if (is_live(row) && text_of(row, "type") == "purchase_unstock")
            movements.push_back(orvik_core::stock::CostMovement::from_row(row));
    return orvik_core::purchasing::purchase_return_credits(movements);
}

json record_payment(store::Store& store, const RecordSide& side, const OperationCall& call, const json& payload) {
    if (auto stored = replay(store, call.request_id)) return std::move(*stored);
    if (!stock::allowed(store, call.actor_id, side.permission)) throw cloud_commands::fail(side.permission_refused);

    const std::string party_id = text_of(payload, side.party_field);
    const auto party = live_row(store.entity(side.party_table).by_id(party_id));
    if (!party) throw cloud_commands::fail(side.party_gone);
    const json amount = record_amount(payload);
    const auto method_found = payload.find("method");
    const std::string method = method_found != payload.end() && method_found->is_string()
                                   ? orvik_core::text::trim_white_space(method_found->get_ref<const std::string&>())
                                   : "";
    if (method.empty()) throw cloud_commands::fail(side.method_refused);

    std::optional<std::string> chosen;
    if (std::string order = text_of(payload, side.order_field); !order.empty()) chosen = std::move(order);
    auto documents_repository = store.entity(side.documents_table);
    std::vector<json> orders = documents_repository.all();
    if (chosen && !order_of_party(orders, *chosen, side.party_key, party_id))
        throw cloud_commands::fail(side.not_party_order);
    if (!balances_unchanged(payload, paid_by_order(orders, side.party_key, party_id)))
        throw cloud_commands::fail(side.balances_changed);

    const auto documents =
        side.customer ? payable_sales_orders(orders) : payable_purchase_orders(orders, record_return_credits(store));
    const auto allocation = orvik_core::accounts::allocate_payment(documents, party_id, chosen, amount);

    const std::string now = operation_time();
    const std::string payment_id = side.id_prefix + call.request_id;
    const auto party_name = party->find("name");
    json payment = {{"id", payment_id},
                    {"company_id", store.company_id()},
                    {"created_at", now},
                    {"updated_at", now},
                    {"version", 1},
                    {"number", stock::next_number(store, side.payments_table, side.number_prefix)},
                    {"date", payment_date(payload, now)},
                    {side.party_key, party_id},
                    {side.party_name_key,
                     party_name != party->end() && !party_name->is_null() ? *party_name : json(side.unnamed_party)},
                    {side.order_key, chosen ? json(*chosen) : json(nullptr)},
                    {"amount", amount},
                    {"method", method},
                    {"reference", orvik_core::text::trim_white_space(text_of(payload, "reference"))},
                    {"allocations_json", orvik_core::accounts::allocation_record_text(allocation.allocations)}};
    if (side.customer) {
        const auto invoice = payload.find("invoiceId");
        payment["invoice_id"] = invoice != payload.end() ? *invoice : json(nullptr);
    }
    store.entity(side.payments_table).save(payment);
    json writes = json::array();
    writes.push_back(write_entry(side.payments_table, std::nullopt,
                                 read_back(store, side.payments_table, payment_id, kRecordPaymentNotSaved)));

    std::vector<json> invoices;
    auto invoices_repository = store.entity("invoices");
    if (side.customer) invoices = invoices_repository.all();
    const auto invoice_of = live_invoices_by_order(invoices);
    const auto order_of = rows_by_id(orders);
    // Rows are read back once all are written, one query per table: a read
    // per row costs as much as its write. No row is written twice.
    std::vector<RecordReadBack> written;
    for (const auto& entry : allocation.allocations) {
        const auto order = order_of.find(entry.document_id);
        if (order == order_of.end()) continue;
        // Each order is paid once, so its row read before can move into the entry.
        json& before = orders[order->second];
        json changed = before;
        changed["paid"] = entry.paid_after;
        changed["updated_at"] = now;
        changed["version"] = next_version(before);
        // Only paid, updated_at and version change: the UPDATE sets no more.
        documents_repository.save_changed(before, changed);
        written.push_back({false, std::move(before), entry.document_id});

        const auto invoice = invoice_of.find(entry.document_id);
        if (invoice == invoice_of.end()) continue;
        // Each invoice follows one order, so its row read before can move too.
        json& billed_before = invoices[static_cast<std::size_t>(invoice->second - invoices.data())];
        json billed = billed_before;
        billed["paid"] = entry.paid_after;
        // A total of 0 or no number at all counts as settled.
        billed["status"] = entry.paid_after >= number_of(billed, "total") ? "paid" : "open";
        billed["updated_at"] = now;
        billed["version"] = next_version(billed_before);
        invoices_repository.save_changed(billed_before, billed);
        written.push_back({true, std::move(billed_before), text_of(billed, "id")});
    }
    std::vector<std::string> order_ids, invoice_ids;
    for (const auto& each : written) (each.invoice ? invoice_ids : order_ids).push_back(each.id);
    auto orders_back = documents_repository.by_ids(order_ids);
    auto invoices_back = invoices_repository.by_ids(invoice_ids);
    std::size_t next_order = 0, next_invoice = 0;
    for (auto& each : written) {
        auto& row = each.invoice ? invoices_back[next_invoice++] : orders_back[next_order++];
        if (!row) throw cloud_commands::fail(each.invoice ? kRecordInvoiceNotSaved : kRecordOrderNotSaved);
        writes.push_back(
            write_entry(each.invoice ? "invoices" : side.documents_table, std::move(each.before), std::move(*row)));
    }

    json result = json::object();
    result["protocolVersion"] = 1;
    result["action"] = side.command;
    result["writes"] = std::move(writes);
    result["unapplied"] = allocation.remaining;
    result["cloudCommand"] = *call.context;
    return save_receipt(store, side.command, call, std::move(result), now);
}

OperationCall record_call(std::string_view actor_id, std::string_view device_id, std::string_view request_id,
                          const json& context) {
    return {std::string(actor_id), std::string(device_id), std::string(request_id), &context};
}

}  // namespace

json execute_customer_payment(store::Store& store, std::string_view actor_id, std::string_view device_id,
                              std::string_view request_id, const json& payload, const json& context) {
    return record_payment(store, kRecordCustomer, record_call(actor_id, device_id, request_id, context), payload);
}

json execute_supplier_payment(store::Store& store, std::string_view actor_id, std::string_view device_id,
                              std::string_view request_id, const json& payload, const json& context) {
    return record_payment(store, kRecordSupplier, record_call(actor_id, device_id, request_id, context), payload);
}

}  // namespace orvik_store::operation_receipts
