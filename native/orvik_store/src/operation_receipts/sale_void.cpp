// "sale.void": a sale undone on the settlement hub. Every good still out
// comes back to stock, every payment still holding money is refunded once,
// and the order is cancelled; all of it commits with the receipt or not at all.

#include <nlohmann/json.hpp>

#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/sale_steps.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;
namespace sales = orvik_core::sales;

namespace {

constexpr const char* kSaleVoidPayments = "customer_payments";

// A payment of the order that still holds money a void gives back.
bool sale_void_refundable(const json& payment, const std::string& order_id) {
    const auto order = payment.find("sales_order_id");
    if (order == payment.end() || !order->is_string() || *order != order_id) return false;
    const auto amount = payment.find("amount");
    if (amount == payment.end() || !amount->is_number() || !(amount->get<double>() > 0)) return false;
    const auto voided = payment.find("voided_at");
    if (voided != payment.end() && !voided->is_null()) return false;
    const auto status = payment.find("lifecycle_status");
    return !(status != payment.end() && status->is_string() && *status == "voided");
}

json sale_void_copied(const json& row, const char* key) {
    const auto found = row.find(key);
    return found == row.end() ? json(nullptr) : *found;
}

void sale_void_return_goods(store::Store& store, std::string_view actor_id, const json& order,
                            std::string_view request_id, const std::string& now, json& writes) {
    const ReturnFacts facts = order_returns(store, order);
    sales::ReturnQuantities line_caps;
    for (const auto& [line_id, entry] : facts.returnable_by_line) line_caps.set(line_id, entry.quantity);
    const auto requests = void_return_lines(facts.returnable_by_line, facts.returnable_by_product);
    const auto plan = sales::plan_return_by_line(requests, facts.returnable_by_product, &line_caps);
    if (plan.empty()) return;
    for (auto& entry : write_sale_returns(store, actor_id, order, plan, "cloud-void-" + std::string(request_id), now))
        writes.push_back(std::move(entry));
}

}  // namespace

json execute_sale_void(store::Store& store, std::string_view actor_id, std::string_view device_id,
                       std::string_view request_id, const json& payload, const json& context) {
    if (auto done = replay(store, request_id)) return std::move(*done);
    for (const char* key : {"sales.write", "sales.payments", "sales.priceOverride"})
        if (!stock::allowed(store, actor_id, key))
            throw cloud_commands::fail("A manager's sales permission is required to void a sale.");
    const auto order =
        live_owned_row(store.entity("sales_orders").by_id(text_of(payload, "salesOrderId")), store.company_id());
    if (!order) throw cloud_commands::fail("This sale is no longer available.");
    if (text_of(*order, "status") == "cancelled") throw cloud_commands::fail("This sale has already been voided.");
    if (integer_of(payload, "expectedVersion") != integer_of(*order, "version"))
        throw cloud_commands::fail("This sale changed. Review it again before voiding it.");
    const auto reason = payload.is_object() ? payload.find("reason") : payload.end();
    if (reason == payload.end() || !reason->is_string() || orvik_core::text::is_blank(reason->get<std::string>()))
        throw cloud_commands::fail("Give a reason for the void.");

    const std::string now = operation_time();
    const std::string order_id = text_of(*order, "id");
    const std::string order_number = text_of(*order, "number");
    json writes = json::array();
    sale_void_return_goods(store, actor_id, *order, request_id, now, writes);

    const auto actor = store.entity("app_users").by_id(actor_id);
    const std::string recorder = actor ? text_of(*actor, "name") : "";
    const auto payments = store.entity(kSaleVoidPayments).all();
    const auto shifts = store.entity("pos_shifts").all();
    int number = 0;
    for (const auto& payment : payments) {
        if (!sale_void_refundable(payment, order_id)) continue;
        ++number;  // every refundable payment takes its number, refunded or not
        const double refund = round2(number_of(payment, "amount") - refunded_amount(payments, payment));
        if (!(refund > 0)) continue;
        const auto shift_id = payment.find("pos_shift_id");
        const auto shift = drawer_shift(shifts, shift_id != payment.end() && shift_id->is_string()
                                                    ? std::optional<std::string>(shift_id->get<std::string>())
                                                    : std::nullopt);
        const std::string id = "cloud-void-" + std::string(request_id) + "-pay-" + std::to_string(number);
        const json row = {
            {"id", id},
            {"company_id", store.company_id()},
            {"created_at", now},
            {"updated_at", now},
            {"version", 1},
            {"number", order_number + "-R"},
            // The UTC day of the void; the return movements carry the local day.
            {"date", now.substr(0, 10)},
            {"customer_id", sale_void_copied(payment, "customer_id")},
            {"customer", sale_void_copied(payment, "customer")},
            {"amount", -refund},
            {"method", sale_void_copied(payment, "method")},
            {"reference", "Void of " + order_number},
            {"sales_order_id", order_id},
            {"pos_shift_id", shift ? json(*shift) : json(nullptr)},
            {"currency", sale_void_copied(payment, "currency")},
            {"evidence_source", sale_void_copied(payment, "evidence_source")},
            {"provider_label", sale_void_copied(payment, "provider_label")},
            {"card_last_four", sale_void_copied(payment, "card_last_four")},
            {"lifecycle_status", "refunded"},
            {"recorded_by_user_id", std::string(actor_id)},
            {"recorded_by", recorder},
            {"original_payment_id", sale_void_copied(payment, "id")},
        };
        store.transaction([&](store::Store& s) { s.entity(kSaleVoidPayments).save(row); });
        writes.push_back(write_entry(kSaleVoidPayments, std::nullopt,
                                     read_back(store, kSaleVoidPayments, id, "The refund was not saved.")));
    }

    json voided = *order;
    voided["status"] = "cancelled";
    voided["updated_at"] = now;
    voided["version"] = next_version(*order);
    store.transaction([&](store::Store& s) { s.entity("sales_orders").save(voided); });
    writes.push_back(
        write_entry("sales_orders", *order, read_back(store, "sales_orders", order_id, "The sale was not saved.")));

    return sales_receipt(store, "sale.void",
                         {std::string(actor_id), std::string(device_id), std::string(request_id), &context}, writes,
                         now);
}

}  // namespace orvik_store::operation_receipts
