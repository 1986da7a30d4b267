#pragma once
// The steps customer and supplier payments and their reversals share: which
// orders a payment may touch, whether the balances the user saw still hold,
// and which documents the allocation walks. Pure functions over rows already
// read (snake_case columns) and the command's payload (camelCase keys).

#include <map>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "orvik_core/accounts/payment_allocation.hpp"

namespace orvik_store::operation_receipts {

// The payload's "date" when it is a real "YYYY-MM-DD" day, kept as given;
// else the local date of the operation time.
std::string payment_date(const nlohmann::json& payload, const std::string& operation_time);

// Some order has the id and the party ("customer_id" or "supplier_id").
bool order_of_party(std::span<const nlohmann::json> orders, std::string_view order_id, std::string_view party_key,
                    std::string_view party_id);

// The party's order, not cancelled, whose total is above its paid.
bool open_for_payment(const nlohmann::json& order, std::string_view party_key, std::string_view party_id);

// Order id to paid of the party's open orders: what the user must have seen.
std::map<std::string, double> paid_by_order(std::span<const nlohmann::json> orders, std::string_view party_key,
                                            std::string_view party_id);

// "expectedPaid" names exactly the open orders, each with a JSON number
// within 1e-9 of the stored paid.
bool balances_unchanged(const nlohmann::json& payload, const std::map<std::string, double>& paid);

// The first live invoice of the order whose status is not "void".
const nlohmann::json* live_invoice_of_order(std::span<const nlohmann::json> invoices, std::string_view order_id);
// The same for every order at once, and the first row of every id: a payment
// over a thousand orders must not walk the lists a thousand times.
std::unordered_map<std::string, const nlohmann::json*> live_invoices_by_order(std::span<const nlohmann::json> invoices);
// Position of the first row of every id.
std::unordered_map<std::string, std::size_t> rows_by_id(std::span<const nlohmann::json> rows);

// One payable document per sales order, fields as stored.
std::vector<orvik_core::accounts::PayableDocument> payable_sales_orders(std::span<const nlohmann::json> orders);

// One payable document per purchase order; the credit for goods returned to
// the supplier (order id to credit) lowers what is still owed, never below
// nothing and never by more than the order's total.
std::vector<orvik_core::accounts::PayableDocument> payable_purchase_orders(
    std::span<const nlohmann::json> orders, const std::map<std::string, double>& credits);

}  // namespace orvik_store::operation_receipts
