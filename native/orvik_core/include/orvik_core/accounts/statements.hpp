#pragma once
// Customer and supplier statements: the records read from and written to the
// app, row order and filtering, and the account summaries.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_core::accounts {

// A text field: null/missing "", booleans and numbers as their text, containers as compact JSON.
std::string text(const nlohmann::json& object, std::string_view key);

struct StatementRow {
    double amount = 0;
    double balance = 0;
    std::string date;
    std::string id;
    std::string number;
    double paid = 0;
    std::string party;
    std::string party_id;
    std::string remarks;
    std::string status;
    double total = 0;
    std::string type;

    static StatementRow from_json(const nlohmann::json& value);
    nlohmann::json to_json() const;
    bool operator==(const StatementRow&) const = default;
};

struct StatementTotals {
    double balance = 0;
    double paid = 0;
    double total = 0;
    nlohmann::json to_json() const;
};

struct StatementInvoice {
    std::string id, number, date, customer_id, status;
    double total = 0, paid = 0;
    std::optional<std::string> sales_order_id;
    static StatementInvoice from_json(const nlohmann::json& value);
};

struct StatementSalesOrder {
    std::string id, number, date, customer_id, customer, status;
    double total = 0, paid = 0;
    std::string remarks;
    static StatementSalesOrder from_json(const nlohmann::json& value);
};

struct StatementCustomerPayment {
    std::string id, number, date, customer_id;
    double amount = 0;
    std::string method, reference;
    static StatementCustomerPayment from_json(const nlohmann::json& value);
};

struct StatementPurchaseReturn {
    std::string id, number, date;
    double amount = 0;
    static StatementPurchaseReturn from_json(const nlohmann::json& value);
};

struct StatementPurchaseOrder {
    std::string id, number, date, supplier_id, supplier, status;
    double total = 0, paid = 0;
    std::string remarks;
    std::vector<StatementPurchaseReturn> returns;
    static StatementPurchaseOrder from_json(const nlohmann::json& value);
    // Plain sum of the returns' amounts.
    double credit() const;
};

struct StatementSupplierPayment {
    std::string id, number, date, supplier_id;
    double amount = 0;
    std::string method, reference;
    std::optional<std::string> purchase_order_id;
    static StatementSupplierPayment from_json(const nlohmann::json& value);
};

struct CustomerAccountSummary {
    std::int64_t document_count = 0;
    double invoice_outstanding = 0;
    std::int64_t open_invoices = 0;
    double outstanding_balance = 0;
    double payments_received = 0;
    double total_sales = 0;
    nlohmann::json to_json() const;
};

struct SupplierAccountSummary {
    std::int64_t document_count = 0;
    std::int64_t open_purchase_orders = 0;
    double outstanding_balance = 0;
    double payments_made = 0;
    double total_purchases = 0;
    double returns_credited = 0;
    double supplier_owes = 0;
    static SupplierAccountSummary from_json(const nlohmann::json& value);
    nlohmann::json to_json() const;
};

// Newest first: date, then number (both descending), then input order.
std::vector<StatementRow> sort_statement_rows(std::vector<StatementRow> rows);
std::vector<StatementRow> filter_statement_rows(const std::vector<StatementRow>& rows, std::string_view from,
                                                std::string_view min_amount, std::string_view party_filter,
                                                std::string_view search, std::string_view to);
bool in_scope(std::string_view party_filter, std::string_view party_id, std::string_view from, std::string_view to,
              std::string_view date);
std::string date_range_label(std::string_view from, std::string_view to);

// (party id, display name) pairs.
using PartyNames = std::vector<std::pair<std::string, std::string>>;
using SummaryLines = std::vector<std::pair<std::string, std::string>>;

bool is_customer_report_type(std::string_view type);
std::string customer_report_type_label(std::string_view type);
std::vector<StatementRow> build_customer_report_rows(const PartyNames& customer_names,
                                                     const std::vector<StatementCustomerPayment>& payments,
                                                     const std::vector<StatementInvoice>& invoices,
                                                     std::string_view report_type,
                                                     const std::vector<StatementSalesOrder>& sales_orders);
CustomerAccountSummary summarize_customer_account(std::string_view party_filter,
                                                  const std::vector<StatementCustomerPayment>& payments,
                                                  std::string_view from, const std::vector<StatementInvoice>& invoices,
                                                  const std::vector<StatementSalesOrder>& sales_orders,
                                                  std::string_view to);
SummaryLines customer_account_summary_rows(const CustomerAccountSummary& summary,
                                           std::optional<std::string_view> currency);

struct PurchaseOrderOwed {
    double credit_applied = 0;
    double amount_owed = 0;
    double supplier_owes = 0;
};
PurchaseOrderOwed owed(const StatementPurchaseOrder& order);
std::vector<StatementRow> build_supplier_statement_rows(const std::vector<StatementPurchaseOrder>& orders,
                                                        const PartyNames& supplier_names,
                                                        const std::vector<StatementSupplierPayment>& payments);
SupplierAccountSummary summarize_supplier_account(std::string_view from,
                                                  const std::vector<StatementPurchaseOrder>& orders,
                                                  std::string_view party_filter,
                                                  const std::vector<StatementSupplierPayment>& payments,
                                                  std::string_view to);
SummaryLines supplier_account_summary_rows(const SupplierAccountSummary& summary,
                                           std::optional<std::string_view> currency);

}  // namespace orvik_core::accounts
