#pragma once
// What a customer owes or holds: open orders and invoices, unapplied
// payments, credit for returned goods and store credit spent, per customer
// and over a whole data set.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orvik_core/text/ordered_map.hpp"

namespace orvik_core::accounts {

struct BalanceCustomer {
    std::string id;
    std::optional<std::string> source_system;
    double balance = 0;  // opening balance
};

struct BalanceLine {
    std::string product_id;
    double quantity = 0;
    double unit_factor = 1;
    double line_total = 0;
};

struct BalanceOrder {
    std::string id;
    std::string customer_id;
    std::string status;
    std::vector<BalanceLine> lines;
    std::optional<std::string> deleted_at;
    double total = 0;
    double paid = 0;
};

struct BalanceInvoice {
    std::string customer_id;
    std::string status;
    std::optional<std::string> sales_order_id;
    std::optional<std::string> deleted_at;
    double total = 0;
    double paid = 0;
};

struct BalancePayment {
    std::string customer_id;
    std::string method;
    std::optional<std::string> allocations_json;
    std::optional<std::string> sales_order_id;
    std::optional<std::string> deleted_at;
    std::optional<std::string> voided_at;
    std::optional<std::string> lifecycle_status;
    double amount = 0;
};

// Goods returned against an order, in base units.
struct BalanceReturn {
    std::string sales_order_id;
    std::string product_id;
    double quantity = 0;
};

// A stock movement as the data-set reckoning reads it.
struct BalanceStockMovement {
    std::string type;
    std::string product_id;
    double qty = 0;
    std::optional<std::string> related_document_id;
    bool deleted = false;
};

// The report data set's collections, in data-set order.
struct BalanceDataset {
    std::vector<BalanceOrder> sales_orders;
    std::vector<BalanceInvoice> invoices;
    std::vector<BalancePayment> customer_payments;
    std::vector<BalanceStockMovement> stock_movements;
    std::vector<BalanceCustomer> customers;
};

// Reads the report data set's JSON form: "salesOrders", "invoices",
// "customerPayments", "stockMovements" and "customers" with camelCase keys.
// Numbers are read with js_to_number (fallback 0); missing lists are empty.
BalanceDataset balance_dataset_from_json(const nlohmann::json& data_set);

// Each part in cents; balance > 0 means the customer owes.
struct CustomerBalance {
    double opening_balance = 0;
    double orders_owed = 0;
    double invoices_owed = 0;
    double return_credits = 0;
    double unapplied_payments = 0;
    double credit_used = 0;
    double return_credit_surplus = 0;
    double balance = 0;

    bool operator==(const CustomerBalance&) const = default;
};

bool order_is_live(std::string_view status, bool deleted);
double order_credit_draw(std::string_view status, bool deleted, double applied, double paid);
double order_owes(std::string_view status, bool deleted, double total, double paid);
double invoice_owes(std::string_view status, const std::optional<std::string>& sales_order_id, bool deleted,
                    double total, double paid);
// Imported balances ("frappe_books", "inflow") are already in the documents.
double opening_balance(const std::optional<std::string>& source_system, double balance);
// What of a payment no document absorbed; a payment without a record is wholly applied.
double payment_unapplied(const std::optional<std::string>& allocations_json, bool removed,
                         const std::optional<std::string>& lifecycle_status, double amount);

CustomerBalance customer_balance(const BalanceCustomer& customer, std::span<const BalanceOrder> orders,
                                 std::span<const BalanceInvoice> invoices, std::span<const BalancePayment> payments,
                                 std::span<const BalanceReturn> returns);

text::InsertionOrderedMap<double> report_credit_used(const BalanceDataset& data);
text::InsertionOrderedMap<double> report_return_credits(const BalanceDataset& data);
text::InsertionOrderedMap<CustomerBalance> report_customer_balance_parts(const BalanceDataset& data);
text::InsertionOrderedMap<double> report_customer_balances(const BalanceDataset& data);
double report_customers_owe(const BalanceDataset& data);

}  // namespace orvik_core::accounts
