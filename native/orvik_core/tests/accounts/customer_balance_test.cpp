#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_core/accounts/customer_balance.hpp"
#include "accounts/customer_credit.hpp"
#include "reports/report_dataset.hpp"

namespace accounts = orvik_core::accounts;

namespace {

TEST(CustomerBalance, SmallRules) {
    EXPECT_TRUE(accounts::order_is_live("Void", false));
    EXPECT_FALSE(accounts::order_is_live("void", false));
    EXPECT_FALSE(accounts::order_is_live("open", true));
    EXPECT_TRUE(accounts::order_is_live("", false));
    EXPECT_EQ(accounts::order_owes("open", false, 100, 30), 70);
    EXPECT_EQ(accounts::order_owes("draft", false, 100, 30), 0);
    EXPECT_EQ(accounts::order_owes("open", false, 10, 30), 0);
    EXPECT_EQ(accounts::order_owes("open", false, std::nan(""), -5), 5);
    EXPECT_EQ(accounts::order_credit_draw("open", false, 40, 25), 25);
    EXPECT_EQ(accounts::order_credit_draw("open", false, -1, 25), 0);
    EXPECT_EQ(accounts::order_credit_draw("cancelled", false, 40, 25), 0);
    EXPECT_EQ(accounts::invoice_owes("open", std::string(""), false, 50, 10), 40);
    EXPECT_EQ(accounts::invoice_owes("open", std::string("so-1"), false, 50, 10), 0);
    EXPECT_EQ(accounts::invoice_owes("open", std::nullopt, true, 50, 10), 0);
    EXPECT_EQ(accounts::opening_balance(std::string("inflow"), 500), 0);
    EXPECT_EQ(accounts::opening_balance(std::string("frappe_books"), 500), 0);
    EXPECT_EQ(accounts::opening_balance(std::string("Inflow"), 500), 500);
    EXPECT_EQ(accounts::opening_balance(std::nullopt, std::nan("")), 0);
}

TEST(CustomerBalance, PaymentUnapplied) {
    const struct {
        std::optional<std::string> record;
        bool removed;
        std::optional<std::string> lifecycle;
        double amount;
        double unapplied;
    } cases[] = {
        {std::nullopt, false, std::nullopt, 100, 0},
        {"[]", false, std::nullopt, 100, 100},
        {R"([{"documentId":"a","applied":-20}])", false, std::nullopt, 100, 120},
        {R"([{"documentId":"a","applied":30},{"applied":"5"},7,{"applied":15}])", false, std::nullopt, 100, 55},
        {R"([{"applied":300}])", false, std::nullopt, 100, 0},
        {"[]", true, std::nullopt, 100, 0},
        {"[]", false, std::string("voided"), 100, 0},
        {"[]", false, std::string("void_adjustment"), 100, 0},
        {"[]", false, std::string("posted"), -100, 0},
        {"{}", false, std::nullopt, 100, 100},
        {"nope", false, std::nullopt, 100, 100},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accounts::payment_unapplied(c.record, c.removed, c.lifecycle, c.amount), c.unapplied)
            << c.record.value_or("<none>");
}

TEST(CustomerBalance, CreditAppliedByOrder) {
    const std::vector<accounts::CreditRow> rows{
        {R"([{"documentId":"so-1","applied":0},{"documentId":"so-1","applied":30},{"documentId":"","applied":5},7])",
         std::nullopt, "c1", "customer_credit", false, false},
        {R"([{"documentId":"so-2","applied":12.5},{"documentId":"so-1","applied":1}])", std::string("posted"), "c1",
         "customer_credit", false, false},
        {R"([{"documentId":"so-1","applied":100}])", std::nullopt, "c1", "cash", false, false},
        {R"([{"documentId":"so-1","applied":100}])", std::nullopt, "c1", "customer_credit", true, false},
        {R"([{"documentId":"so-1","applied":100}])", std::string("voided"), "c1", "customer_credit", false, false},
    };
    const auto applied = accounts::credit_applied_by_order(rows);
    EXPECT_EQ(applied.entries(), (std::vector<std::pair<std::string, double>>{{"so-1", 31}, {"so-2", 12.5}}));
}

accounts::BalanceOrder order(const char* id, const char* customer, const char* status, double total, double paid,
                             std::vector<accounts::BalanceLine> lines = {}) {
    return {id, customer, status, std::move(lines), std::nullopt, total, paid};
}

TEST(CustomerBalance, ReturnCreditAndBalance) {
    const accounts::BalanceCustomer customer{"c1", std::nullopt, 20};
    const std::vector<accounts::BalanceOrder> orders{
        order("so-1", "c1", "complete", 100, 100, {{"p1", 4, 1, 60}, {"p2", 2, 2, 40}}),
        order("so-2", "c1", "open", 80, 30),
        order("so-3", "c1", "void", 500, 0),
        order("so-4", "c2", "open", 999, 0),
        order("so-5", "c1", "open", 50, 50, {{"p1", 1, 0, 50}}),
    };
    const std::vector<accounts::BalanceInvoice> invoices{
        {"c1", "open", std::nullopt, std::nullopt, 25, 5},
        {"c1", "open", std::string("so-2"), std::nullopt, 80, 0},
        {"c1", "open", std::nullopt, std::string("2026-01-01"), 25, 5},
    };
    const std::vector<accounts::BalancePayment> payments{
        {"c1", "cash", std::string("[]"), std::nullopt, std::nullopt, std::nullopt, std::nullopt, 15},
        {"c1", "customer_credit", std::string(R"([{"documentId":"so-2","applied":10}])"), std::nullopt, std::nullopt,
         std::nullopt, std::nullopt, 10},
        // A refund of 5 on so-5 by another customer's record still counts for the order.
        {"c2", "cash", std::nullopt, std::string("so-5"), std::nullopt, std::nullopt, std::nullopt, -5},
    };
    const std::vector<accounts::BalanceReturn> returns{
        {"so-1", "p1", 2}, {"so-1", "p2", 2}, {"so-5", "p1", 3}, {"so-3", "p1", 1}};
    const auto b = accounts::customer_balance(customer, orders, invoices, payments, returns);
    // so-1: p1 half of 60 (30) + p2 2 of 4 base (20) = 50; so-5: capped at the line (50) less refund 5 = 45.
    EXPECT_EQ(b.opening_balance, 20);
    EXPECT_EQ(b.orders_owed, 50);
    EXPECT_EQ(b.invoices_owed, 20);
    EXPECT_EQ(b.return_credits, 95);
    EXPECT_EQ(b.unapplied_payments, 15);
    EXPECT_EQ(b.credit_used, 10);
    EXPECT_EQ(b.return_credit_surplus, 95);
    EXPECT_EQ(b.balance, 20 + 50 + 20 - 95 - 15 + 10);
}

TEST(CustomerBalance, ReportFunctions) {
    accounts::BalanceDataset data;
    data.customers = {{"c1", std::nullopt, 0},
                      {"c2", std::nullopt, -10},
                      {"c3", std::string("inflow"), 99},
                      {"c4", std::nullopt, 5.25}};
    data.sales_orders = {order("so-1", "c1", "complete", 100, 100, {{"p1", 2, 1, 100}}),
                         order("so-2", "c1", "open", 80, 0), order("so-9", "ghost", "open", 1000, 0),
                         order("so-3", "c2", "open", 40, 40)};
    data.stock_movements = {{"sales_return", "p1", 1, std::string("so-1"), false},
                            {"sales_return", "p1", 1, std::string("so-1"), true},
                            {"sale", "p1", 5, std::string("so-1"), false}};
    data.invoices = {{"c3", "open", std::nullopt, std::nullopt, 7, 0}};
    data.customer_payments = {{"c2", "customer_credit", std::string(R"([{"documentId":"so-3","applied":25}])"),
                               std::nullopt, std::nullopt, std::nullopt, std::nullopt, 25}};
    EXPECT_EQ(accounts::report_return_credits(data).entries(),
              (std::vector<std::pair<std::string, double>>{{"so-1", 50}}));
    EXPECT_EQ(accounts::report_credit_used(data).entries(), (std::vector<std::pair<std::string, double>>{{"c2", 25}}));
    EXPECT_EQ(accounts::report_customer_balances(data).entries(),
              (std::vector<std::pair<std::string, double>>{{"c1", 30}, {"c2", 15}, {"c3", 7}, {"c4", 5.25}}));
    const auto parts = accounts::report_customer_balance_parts(data);
    EXPECT_EQ(parts.find("c1")->return_credit_surplus, 50);
    EXPECT_EQ(accounts::report_customers_owe(data), 57.25);
    accounts::BalanceDataset owe;
    owe.customers = {{"a", std::nullopt, 30}, {"b", std::nullopt, -10}, {"c", std::nullopt, 5.25}};
    EXPECT_EQ(accounts::report_customers_owe(owe), 35.25);
}

TEST(CustomerBalance, ReadsTheReportDataSet) {
    const auto data = accounts::balance_dataset_from_json(nlohmann::json::parse(R"({
        "customers":[{"id":"c1","balance":"10"},{"id":"c2","sourceSystem":"inflow","balance":99}],
        "salesOrders":[{"id":"so-1","customerId":"c1","status":"complete","total":100,"paid":100,
                        "lines":[{"productId":"p1","quantity":2,"unitFactor":0,"lineTotal":100}]},
                       {"id":"so-2","customerId":"c1","status":"open","total":30,"paid":0,"deletedAt":"2026-01-01"}],
        "invoices":[{"customerId":"c2","status":"open","total":8,"paid":1}],
        "customerPayments":[{"customerId":"c1","method":"cash","amount":5,"allocationsJson":"[]"}],
        "stockMovements":[{"type":"sales_return","productId":"p1","qty":1,"relatedDocumentId":"so-1"},
                          {"type":"sales_return","productId":"p1","qty":1,"relatedDocumentId":"so-1","deleted_at":"x"}]})"));
    ASSERT_EQ(data.sales_orders.size(), 2u);
    EXPECT_EQ(data.sales_orders[0].lines[0].unit_factor, 1);
    EXPECT_TRUE(data.stock_movements[1].deleted);
    // c1: opening 10, return credit 50, unapplied 5 -> -45; c2: imported opening 0, invoice 7.
    EXPECT_EQ(accounts::report_customer_balances(data).entries(),
              (std::vector<std::pair<std::string, double>>{{"c1", -45}, {"c2", 7}}));
    EXPECT_EQ(accounts::report_customers_owe(data), 7);

    // The report engine's reader is the same reader, invoices without a deletion mark.
    const auto report = orvik_core::reports::read_report_dataset(nlohmann::json::parse(
        R"({"invoices":[{"customerId":"c2","status":"open","total":8,"paid":1,"deletedAt":"2026-01-01"}]})"));
    ASSERT_EQ(report.invoices.size(), 1u);
    EXPECT_FALSE(report.invoices[0].deleted_at);
    EXPECT_TRUE(report.sales_orders.empty());
}

TEST(CustomerCredit, PlanCreditSpend) {
    const std::vector<accounts::CreditSpendOrder> orders{
        {"so-1", "c1", "open", "Net 30", 30, 10, false},
        {"so-2", "c1", "open", "POS credit, Net 7", 50, 0, false},
        {"so-3", "c1", "open", "", 100, 0, false},
        {"so-4", "c2", "open", "", 100, 0, false},
    };
    using Result = std::variant<accounts::CreditSpend, accounts::CreditRefusal>;
    auto refusal = [](const Result& r) {
        return std::holds_alternative<accounts::CreditRefusal>(r)
                   ? std::string(accounts::credit_refusal_code(std::get<accounts::CreditRefusal>(r)))
                   : std::string("plan");
    };
    EXPECT_EQ(refusal(accounts::plan_credit_spend({}, "c1", std::nullopt, 0, 100, std::nullopt)), "amount");
    EXPECT_EQ(refusal(accounts::plan_credit_spend(orders, "c1", std::string("so-2"), 5, 100, std::nullopt)),
              "posCreditSale");
    EXPECT_EQ(refusal(accounts::plan_credit_spend(orders, "c1", std::nullopt, 5, 0.004, std::nullopt)), "noCredit");
    EXPECT_EQ(refusal(accounts::plan_credit_spend(orders, "c1", std::nullopt, 5, 100, std::vector<std::string>{})),
              "nothingOwed");
    EXPECT_EQ(refusal(accounts::plan_credit_spend(orders, "c3", std::nullopt, 5, 100, std::nullopt)), "nothingOwed");
    // Only the till credit sale owes: the refusal names it.
    EXPECT_EQ(
        refusal(accounts::plan_credit_spend(orders, "c1", std::nullopt, 5, 100, std::vector<std::string>{"so-2"})),
        "posCreditSale");

    const auto plan = std::get<accounts::CreditSpend>(
        accounts::plan_credit_spend(orders, "c1", std::nullopt, 50, 10.004, std::nullopt));
    ASSERT_EQ(plan.allocations.size(), 1u);
    EXPECT_EQ(plan.allocations[0].document_id, "so-1");
    EXPECT_EQ(plan.allocations[0].applied, 10);
    EXPECT_EQ(plan.allocations[0].paid_after, 20);
    EXPECT_EQ(plan.total, 10);

    const auto both = std::get<accounts::CreditSpend>(
        accounts::plan_credit_spend(orders, "c1", std::nullopt, 45.555, 1000, std::nullopt));
    ASSERT_EQ(both.allocations.size(), 2u);
    EXPECT_EQ(both.allocations[0].applied, 20);
    EXPECT_EQ(both.allocations[1].document_id, "so-3");
    EXPECT_EQ(both.allocations[1].applied, 25.56);
    EXPECT_EQ(both.total, 45.56);
}

}  // namespace
