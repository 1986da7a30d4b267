#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/accounts/statements.hpp"

namespace accounts = orvik_core::accounts;
using nlohmann::json;

namespace {

std::vector<std::string> numbers(const std::vector<accounts::StatementRow>& rows) {
    std::vector<std::string> out;
    for (const auto& r : rows) out.push_back(r.number);
    return out;
}
using V = std::vector<std::string>;

struct CustomerBook {
    std::vector<accounts::StatementSalesOrder> orders = {
        accounts::StatementSalesOrder::from_json({{"id", "so1"},
                                                  {"number", "SO-1"},
                                                  {"date", "2024-05-01"},
                                                  {"customerId", "c1"},
                                                  {"customer", "Amina"},
                                                  {"status", "open"},
                                                  {"total", 500},
                                                  {"paid", 200}}),
        accounts::StatementSalesOrder::from_json({{"id", "so2"},
                                                  {"number", "SO-2"},
                                                  {"date", "2024-05-02"},
                                                  {"customerId", "c1"},
                                                  {"customer", "Amina"},
                                                  {"status", "open"},
                                                  {"total", 100},
                                                  {"paid", 150}}),
        accounts::StatementSalesOrder::from_json({{"id", "so3"},
                                                  {"number", "SO-3"},
                                                  {"date", "2024-05-03"},
                                                  {"customerId", "c1"},
                                                  {"status", "draft"},
                                                  {"total", 999}})};
    std::vector<accounts::StatementInvoice> invoices = {
        accounts::StatementInvoice::from_json({{"id", "in1"},
                                               {"number", "INV-1"},
                                               {"date", "2024-05-01"},
                                               {"customerId", "c1"},
                                               {"status", "open"},
                                               {"total", 500},
                                               {"paid", 200},
                                               {"salesOrderId", "so1"}}),
        accounts::StatementInvoice::from_json({{"id", "in2"},
                                               {"number", "INV-2"},
                                               {"date", "2024-05-04"},
                                               {"customerId", "c1"},
                                               {"status", "draft"},
                                               {"total", 100},
                                               {"paid", 40}}),
        accounts::StatementInvoice::from_json({{"id", "in3"},
                                               {"number", "INV-3"},
                                               {"date", "2024-05-04"},
                                               {"customerId", "c1"},
                                               {"status", "void"},
                                               {"total", 70}})};
    std::vector<accounts::StatementCustomerPayment> payments = {
        accounts::StatementCustomerPayment::from_json({{"id", "p1"},
                                                       {"number", "CPAY-1"},
                                                       {"date", "2024-05-05"},
                                                       {"customerId", "c9"},
                                                       {"amount", 250},
                                                       {"method", "cash"}})};
    accounts::PartyNames names = {{"c1", "Amina"}, {"c2", ""}};
};

TEST(CustomerStatements, ReportTypesAndRows) {
    CustomerBook b;
    EXPECT_TRUE(accounts::is_customer_report_type("outstanding"));
    EXPECT_FALSE(accounts::is_customer_report_type("Payments"));
    EXPECT_EQ(accounts::customer_report_type_label("Payments"), "Account statement");
    EXPECT_EQ(accounts::customer_report_type_label("sales-volume"), "Sales volume");

    EXPECT_EQ(numbers(accounts::build_customer_report_rows(b.names, b.payments, b.invoices, "statement", b.orders)),
              (V{"CPAY-1", "SO-2", "SO-1"}));
    EXPECT_EQ(numbers(accounts::build_customer_report_rows(b.names, b.payments, b.invoices, "Payments", b.orders)),
              (V{"CPAY-1", "SO-2", "SO-1"}));
    const auto invoices = accounts::build_customer_report_rows(b.names, b.payments, b.invoices, "invoices", b.orders);
    EXPECT_EQ(numbers(invoices), (V{"INV-2", "INV-1"}));
    EXPECT_EQ(invoices[1].remarks, "Linked sales order");
    EXPECT_EQ(invoices[1].party, "Amina");
    const auto outstanding =
        accounts::build_customer_report_rows(b.names, b.payments, b.invoices, "outstanding", b.orders);
    EXPECT_EQ(numbers(outstanding), (V{"INV-2", "SO-1"}));
    EXPECT_EQ(outstanding[0].balance, 60);
    const auto pays = accounts::build_customer_report_rows(b.names, b.payments, b.invoices, "payments", b.orders);
    ASSERT_EQ(pays.size(), 1u);
    EXPECT_EQ(pays[0].party, "Customer");
    EXPECT_EQ(pays[0].status, "cash");
    EXPECT_EQ(pays[0].paid, 250);
    EXPECT_EQ(pays[0].total, 0);
}

TEST(CustomerStatements, AccountSummary) {
    CustomerBook b;
    // Orders paid 200 + 150 = 350 (INV-1 is linked to SO-1, INV-2 adds 40): 390 on documents vs 250 paid in.
    const auto s = accounts::summarize_customer_account("all", b.payments, "", b.invoices, b.orders, "");
    EXPECT_EQ(s.document_count, 2 + 2 + 1);
    EXPECT_EQ(s.total_sales, 600);
    EXPECT_EQ(s.outstanding_balance, 300);
    EXPECT_EQ(s.invoice_outstanding, 360);
    EXPECT_EQ(s.open_invoices, 2);
    EXPECT_EQ(s.payments_received, 390);

    b.payments[0].amount = 400;
    EXPECT_EQ(accounts::summarize_customer_account("all", b.payments, "", b.invoices, b.orders, "").payments_received,
              400);
    // Out of the date range the linked order no longer hides the invoice's paid amount.
    const auto late = accounts::summarize_customer_account("c1", b.payments, "2024-05-02", b.invoices, b.orders, "");
    EXPECT_EQ(late.document_count, 2);
    EXPECT_EQ(late.payments_received, 190);

    const auto empty = accounts::summarize_customer_account("all", {}, "", {}, {}, "");
    const auto lines = accounts::customer_account_summary_rows(empty, std::nullopt);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0], (std::pair<std::string, std::string>{"Total sales", "TSh 0"}));
    EXPECT_EQ(lines[4], (std::pair<std::string, std::string>{"Documents", "0"}));
    accounts::CustomerAccountSummary big;
    big.document_count = 1200;
    big.total_sales = 1234.5;
    const auto kes = accounts::customer_account_summary_rows(big, "KES");
    EXPECT_EQ(kes[0].second, "KSh 1,234.50");
    EXPECT_EQ(kes[4].second, "1,200");
}

accounts::StatementPurchaseOrder po(const char* id, const char* number, double total, double paid,
                                    json returns = json::array(), const char* status = "open",
                                    const char* date = "2024-05-01") {
    return accounts::StatementPurchaseOrder::from_json({{"id", id},
                                                        {"number", number},
                                                        {"date", date},
                                                        {"supplierId", "s1"},
                                                        {"supplier", "Mills Ltd"},
                                                        {"status", status},
                                                        {"total", total},
                                                        {"paid", paid},
                                                        {"returns", std::move(returns)}});
}

json ret(const char* number, double amount, const char* date = "2024-05-10") {
    return {{"id", number}, {"number", number}, {"date", date}, {"amount", amount}};
}

TEST(SupplierStatements, Owed) {
    struct Case {
        double total, paid, returns;
        double credit, owed, owes;
    };
    const Case cases[] = {{100, 50, 30, 30, 20, 0}, {100, 100, 30, 30, 0, 30},       {100, 120, 0, 0, 0, 0},
                          {100, 0, 150, 100, 0, 0}, {100, 0, 0.125, 0.13, 99.87, 0}, {-5, 0, 10, 0, 0, 0}};
    for (const auto& c : cases) {
        const auto w = accounts::owed(po("p", "PO-1", c.total, c.paid, json::array({ret("R", c.returns)})));
        EXPECT_DOUBLE_EQ(w.credit_applied, c.credit) << c.total << "/" << c.paid << "/" << c.returns;
        EXPECT_DOUBLE_EQ(w.amount_owed, c.owed);
        EXPECT_DOUBLE_EQ(w.supplier_owes, c.owes);
    }
    const auto draft = accounts::owed(po("p", "PO-1", 100, 0, json::array(), "draft"));
    EXPECT_EQ(draft.amount_owed, 0);
    EXPECT_DOUBLE_EQ(po("p", "PO-1", 0, 0, json::array({ret("a", 1.5), ret("b", 2)})).credit(), 3.5);
}

TEST(SupplierStatements, RowsAndSummary) {
    const std::vector<accounts::StatementPurchaseOrder> orders = {
        po("o1", "PO-1", 100, 50, json::array({ret("RTS-1", 30)})),
        po("o2", "PO-2", 100, 100, json::array({ret("RTS-2", 0.125, "2024-05-11")})),
        po("o3", "PO-3", 80, 0, json::array({ret("RTS-3", 5)}), "draft"),
        po("o4", "PO-4", 10, 0, json::array(), "void", "2024-04-01")};
    const std::vector<accounts::StatementSupplierPayment> payments = {
        accounts::StatementSupplierPayment::from_json({{"id", "sp1"},
                                                       {"number", "SPAY-1"},
                                                       {"date", "2024-05-02"},
                                                       {"supplierId", "s1"},
                                                       {"amount", 60},
                                                       {"reference", "TT 77"},
                                                       {"purchaseOrderId", "o1"},
                                                       {"method", "bank"}}),
        accounts::StatementSupplierPayment::from_json({{"id", "sp2"},
                                                       {"number", "SPAY-2"},
                                                       {"date", "2024-05-02"},
                                                       {"supplierId", "s2"},
                                                       {"amount", 5},
                                                       {"purchaseOrderId", "o2"}}),
        accounts::StatementSupplierPayment::from_json({{"id", "sp3"},
                                                       {"number", "SPAY-3"},
                                                       {"date", "2024-05-02"},
                                                       {"supplierId", "s1"},
                                                       {"amount", 1},
                                                       {"reference", "cash"},
                                                       {"purchaseOrderId", "nope"}})};
    const auto rows = accounts::build_supplier_statement_rows(orders, {{"s1", "Mills"}}, payments);
    EXPECT_EQ(numbers(rows), (V{"RTS-2", "RTS-1", "SPAY-3", "SPAY-2", "SPAY-1", "PO-2", "PO-1", "PO-4"}));
    EXPECT_EQ(rows[0].amount, -0.13);
    EXPECT_EQ(rows[0].remarks, "Purchase order PO-2");
    EXPECT_EQ(rows[0].status, "returned");
    EXPECT_EQ(rows[1].total, -30);
    EXPECT_EQ(rows[2].remarks, "cash");
    EXPECT_EQ(rows[3].remarks, "Purchase order PO-2");
    EXPECT_EQ(rows[3].party, "Supplier");
    EXPECT_EQ(rows[4].remarks, "TT 77 \xC2\xB7 Purchase order PO-1");
    EXPECT_EQ(rows[6].balance, 20);

    const auto s = accounts::summarize_supplier_account("2024-05-01", orders, "s1", payments, "2024-05-31");
    EXPECT_EQ(s.document_count, 2 + 2 + 2);  // PO-1, PO-2, SPAY-1, SPAY-3, RTS-1, RTS-2
    EXPECT_EQ(s.open_purchase_orders, 1);
    EXPECT_DOUBLE_EQ(s.outstanding_balance, 20);
    EXPECT_DOUBLE_EQ(s.returns_credited, 30.13);
    EXPECT_DOUBLE_EQ(s.supplier_owes, 0.13);
    EXPECT_DOUBLE_EQ(s.total_purchases, 200);
    EXPECT_DOUBLE_EQ(s.payments_made, 150);

    // A return dated inside the range counts although its order is dated outside it.
    const std::vector<accounts::StatementPurchaseOrder> early = {
        po("o9", "PO-9", 50, 0, json::array({ret("RTS-9", 5, "2024-06-02")}), "open", "2024-01-01")};
    EXPECT_EQ(accounts::summarize_supplier_account("2024-06-01", early, "all", {}, "").document_count, 1);

    const auto lines = accounts::supplier_account_summary_rows(s, "USD");
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[2], (std::pair<std::string, std::string>{"Returns credited", "USD 30.13"}));
    EXPECT_EQ(lines[4], (std::pair<std::string, std::string>{"Supplier owes you", "USD 0.13"}));
    accounts::SupplierAccountSummary plain;
    plain.document_count = 1200;
    const auto five = accounts::supplier_account_summary_rows(plain, std::nullopt);
    ASSERT_EQ(five.size(), 5u);
    EXPECT_EQ(five[4].second, "1200");
}

}  // namespace
