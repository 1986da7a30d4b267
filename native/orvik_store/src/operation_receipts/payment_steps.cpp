#include "operation_receipts/payment_steps.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_common/time/time_text.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;
using orvik_core::accounts::PayableDocument;

namespace {

json payment_stored_or_null(const json& row, const char* key) {
    const auto found = row.find(key);
    return found != row.end() ? *found : json(nullptr);
}

double payment_finite_or_zero(double value) { return std::isfinite(value) ? value : 0.0; }

// A void or deleted invoice no longer follows its order's payments.
bool payment_invoice_counts(const json& invoice) { return text_of(invoice, "status") != "void" && is_live(invoice); }

}  // namespace

std::string payment_date(const json& payload, const std::string& operation_time) {
    const std::string date = text_of(payload, "date");
    if (orvik_common::time::parse_date(date)) return date;
    return local_document_date(operation_time);
}

bool order_of_party(std::span<const json> orders, std::string_view order_id, std::string_view party_key,
                    std::string_view party_id) {
    return std::any_of(orders.begin(), orders.end(), [&](const json& order) {
        return text_of(order, "id") == order_id && text_of(order, party_key) == party_id;
    });
}

bool open_for_payment(const json& order, std::string_view party_key, std::string_view party_id) {
    return text_of(order, party_key) == party_id && text_of(order, "status") != "cancelled" &&
           number_of(order, "total") > number_of(order, "paid");
}

std::map<std::string, double> paid_by_order(std::span<const json> orders, std::string_view party_key,
                                            std::string_view party_id) {
    std::map<std::string, double> paid;
    for (const auto& order : orders)
        if (open_for_payment(order, party_key, party_id)) paid[text_of(order, "id")] = number_of(order, "paid");
    return paid;
}

bool balances_unchanged(const json& payload, const std::map<std::string, double>& paid) {
    const auto found = payload.is_object() ? payload.find("expectedPaid") : payload.end();
    const json expected = payload.is_object() && found != payload.end() && found->is_object() ? *found : json::object();
    if (expected.size() != paid.size()) return false;
    for (const auto& [order_id, stored] : paid) {
        const auto seen = expected.find(order_id);
        // A value that is not a number was not seen on any screen: a change.
        if (seen == expected.end() || !seen->is_number()) return false;
        if (!(std::fabs(seen->get<double>() - stored) < 1e-9)) return false;
    }
    return true;
}

const json* live_invoice_of_order(std::span<const json> invoices, std::string_view order_id) {
    for (const auto& invoice : invoices)
        if (text_of(invoice, "sales_order_id") == order_id && payment_invoice_counts(invoice)) return &invoice;
    return nullptr;
}

std::unordered_map<std::string, const json*> live_invoices_by_order(std::span<const json> invoices) {
    std::unordered_map<std::string, const json*> index;
    for (const auto& invoice : invoices)
        if (payment_invoice_counts(invoice)) index.emplace(text_of(invoice, "sales_order_id"), &invoice);
    return index;
}

std::unordered_map<std::string, std::size_t> rows_by_id(std::span<const json> rows) {
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t i = 0; i < rows.size(); ++i) index.emplace(text_of(rows[i], "id"), i);
    return index;
}

std::vector<PayableDocument> payable_sales_orders(std::span<const json> orders) {
    std::vector<PayableDocument> documents;
    documents.reserve(orders.size());
    for (const auto& order : orders)
        documents.push_back({text_of(order, "id"), text_of(order, "customer_id"), text_of(order, "status"),
                             payment_stored_or_null(order, "total"), payment_stored_or_null(order, "paid")});
    return documents;
}

std::vector<PayableDocument> payable_purchase_orders(std::span<const json> orders,
                                                     const std::map<std::string, double>& credits) {
    std::vector<PayableDocument> documents;
    documents.reserve(orders.size());
    for (const auto& order : orders) {
        PayableDocument document{text_of(order, "id"), text_of(order, "supplier_id"), text_of(order, "status"),
                                 payment_stored_or_null(order, "total"), payment_stored_or_null(order, "paid")};
        const auto credit_found = credits.find(document.id);
        const double credit = credit_found != credits.end() ? payment_finite_or_zero(credit_found->second) : 0.0;
        if (credit > 0) {
            const double paid = payment_finite_or_zero(number_of(order, "paid"));
            if (document.status == "cancelled" || document.status == "draft") {
                document.total = paid;
            } else {
                const double total = payment_finite_or_zero(number_of(order, "total"));
                const double owed = round2(total - paid - round2(std::min(credit, std::max(total, 0.0))));
                document.total = paid + (std::isfinite(owed) ? std::max(owed, 0.0) : 0.0);
            }
        }
        documents.push_back(std::move(document));
    }
    return documents;
}

}  // namespace orvik_store::operation_receipts
