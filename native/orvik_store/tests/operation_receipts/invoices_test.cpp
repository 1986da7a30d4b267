#include "orvik_store/operation_receipts/invoices.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "operation_receipts/order_ops_fixture.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"
#include "support/store_rows.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

json invoice_row(const std::string& id, const std::string& order_id, const std::string& status, double paid = 0,
                 int version = 2) {
    return {{"id", id},           {"company_id", kCompany},     {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", version}, {"number", "INV-0004"},       {"date", "2026-01-05"}, {"customer_id", "cust-1"},
            {"customer", "Ada"},  {"sales_order_id", order_id}, {"status", status},     {"total", 100.0},
            {"paid", paid}};
}

// Users and the open order "so-1" of 100.00 at version 3, numbered "SO-so-1".
void seed_invoicing_store(Store& store) {
    seed_order_ops_users(store);
    store.entity("sales_orders").save(open_sales_order("so-1"));
}

json issue_payload(json version = 3, const std::string& order = "so-1") {
    return {{"action", "issue"}, {"salesOrderId", order}, {"expectedVersion", std::move(version)}};
}

json run_issue(Store& store, const json& payload, const std::string& actor = "u-owner",
               const std::string& request = "req-1") {
    const json context = command_context("cmd-" + request);
    return dispatch(store,
                    [&](Store& s) { return execute_invoice_issue(s, actor, "dev-hub", request, payload, context); });
}

json void_payload(json version = 2, const std::string& invoice = "inv-1") {
    return {{"action", "void"}, {"invoiceId", invoice}, {"expectedVersion", std::move(version)}};
}

json run_void(Store& store, const json& payload, const std::string& actor = "u-owner",
              const std::string& request = "req-void") {
    const json context = command_context("cmd-" + request);
    return dispatch(store,
                    [&](Store& s) { return execute_invoice_void(s, actor, "dev-hub", request, payload, context); });
}

TEST(InvoiceIssueTest, InvoicesTheOrderByThePlanAndRecordsItOnce) {
    auto store = Store::open_memory(kCompany);
    seed_invoicing_store(*store);
    const json order_before = stored_row(*store, "sales_orders", "so-1");

    const json result = run_issue(*store, issue_payload());

    const json invoice = stored_row(*store, "invoices", "cloud-invoice-req-1");
    ASSERT_TRUE(invoice.is_object());
    const std::string now = invoice["created_at"];
    EXPECT_EQ(invoice, json({{"id", "cloud-invoice-req-1"},
                             {"company_id", kCompany},
                             {"created_at", now},
                             {"updated_at", now},
                             {"version", 1},
                             {"deleted_at", nullptr},
                             {"number", "SO-so-1"},
                             {"date", local_document_date(now)},
                             {"customer_id", "cust-1"},
                             {"customer", "Ada"},
                             {"sales_order_id", "so-1"},
                             {"status", "open"},
                             {"total", 100.0},
                             {"paid", 0.0}}));
    const json order = stored_row(*store, "sales_orders", "so-1");
    json expected_order = order_before;
    expected_order.update({{"invoiced", 100.0}, {"updated_at", now}, {"version", 4}});
    EXPECT_EQ(order, expected_order);

    EXPECT_EQ(result["action"], "invoice.issue");
    EXPECT_EQ(result["writes"], json::array({write_entry("invoices", std::nullopt, invoice),
                                             write_entry("sales_orders", order_before, order)}));
    const json receipt = stored_row(*store, kReceiptsTable, "op-req-1");
    EXPECT_EQ(receipt["command"], "invoice.issue");
    EXPECT_EQ(receipt["created_at"], now);

    // Sent again by someone who lost the permission, after the order changed.
    store->connection().exec("UPDATE sales_orders SET total=500");
    const auto counts = manifest_counts(*store, "invoice.issue");
    EXPECT_EQ(run_issue(*store, issue_payload(7), "u-viewer"), result);
    EXPECT_EQ(manifest_counts(*store, "invoice.issue"), counts);
}

TEST(InvoiceIssueTest, AReceiptReplaysAlikeOnAnotherDevice) {
    auto store = Store::open_memory(kCompany);
    seed_invoicing_store(*store);
    run_issue(*store, issue_payload());
    expect_admitted_alike(*store, seed_invoicing_store, "req-1");
}

TEST(InvoiceIssueTest, TheInvoiceTakesTheOrdersNumberOrTheNextInvoiceNumber) {
    auto store = Store::open_memory(kCompany);
    seed_invoicing_store(*store);
    json unnumbered = open_sales_order("so-2");
    unnumbered["number"] = "";
    store->entity("sales_orders").save(unnumbered);
    store->entity("invoices").save(invoice_row("inv-old", "so-x", "paid"));
    run_issue(*store, issue_payload(3, "so-2"), "u-owner", "req-2");
    EXPECT_EQ(stored_row(*store, "invoices", "cloud-invoice-req-2")["number"], "INV-0005");
    run_issue(*store, issue_payload(3, "so-1"), "u-owner", "req-1");
    EXPECT_EQ(stored_row(*store, "invoices", "cloud-invoice-req-1")["number"], "SO-so-1");
}

TEST(InvoiceIssueTest, PaymentsAlreadyTakenDecideTheInvoiceStatus) {
    const struct {
        const char* paid;  // SQL value
        const char* status;
        double invoice_paid;
    } cases[] = {{"80", "open", 80}, {"100", "paid", 100}, {"120", "paid", 120}, {"'TZS 80'", "open", 80}};
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_invoicing_store(*store);
        store->connection().exec(std::string("UPDATE sales_orders SET paid=") + c.paid);
        run_issue(*store, issue_payload());
        const json invoice = stored_row(*store, "invoices", "cloud-invoice-req-1");
        EXPECT_EQ(invoice["status"], c.status) << c.paid;
        EXPECT_EQ(invoice["paid"], c.invoice_paid) << c.paid;
        EXPECT_EQ(invoice["total"], 100.0) << c.paid;
    }
}

TEST(InvoiceIssueTest, OrdersTheRuleDoesNotInvoiceAreRefusedWithoutAnyWrite) {
    const char* const kCannot = "This order cannot be invoiced.";
    const auto set = [](const std::string& sql) { return [sql](Store& s) { s.connection().exec(sql); }; };
    const struct {
        const char* name;
        std::function<void(Store&)> prepare;
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {"no sales permission", nullptr, issue_payload(), "u-viewer",
         "Sales permission is required to invoice an order."},
        {"not a user here", nullptr, issue_payload(), "u-nobody", "This record is unavailable in this business."},
        {"missing order", nullptr, issue_payload(3, "so-9"), "u-owner", "This sales order is no longer available."},
        {"deleted order", set("UPDATE sales_orders SET deleted_at='2026-01-06T00:00:00.000Z'"), issue_payload(),
         "u-owner", "This sales order is no longer available."},
        {"another business's order", set("UPDATE sales_orders SET company_id='co-2'"), issue_payload(), "u-owner",
         "This sales order is no longer available."},
        {"older version", nullptr, issue_payload(2), "u-owner",
         "This sales order changed. Review it again before invoicing."},
        {"version as a fraction", nullptr, issue_payload(3.0), "u-owner",
         "This sales order changed. Review it again before invoicing."},
        {"no version",
         nullptr,
         {{"salesOrderId", "so-1"}},
         "u-owner",
         "This sales order changed. Review it again before invoicing."},
        {"cancelled", set("UPDATE sales_orders SET status='cancelled'"), issue_payload(), "u-owner", kCannot},
        {"till receipt terms", set("UPDATE sales_orders SET terms='  pos RECEIPT '"), issue_payload(), "u-owner",
         kCannot},
        {"till number", set("UPDATE sales_orders SET number='POS-17'"), issue_payload(), "u-owner", kCannot},
        {"nothing to invoice", set("UPDATE sales_orders SET total=0"), issue_payload(), "u-owner", kCannot},
        {"fully invoiced, invoice void",
         [](Store& s) {
             s.connection().exec("UPDATE sales_orders SET invoiced=100");
             s.entity("invoices").save(invoice_row("inv-1", "so-1", "void"));
         },
         issue_payload(), "u-owner", kCannot},
        {"open invoice", [](Store& s) { s.entity("invoices").save(invoice_row("inv-1", "so-1", "open")); },
         issue_payload(), "u-owner", "This order already has an invoice."},
    };
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_invoicing_store(*store);
        if (c.prepare) c.prepare(*store);
        const json order = stored_row(*store, "sales_orders", "so-1");
        const auto counts = manifest_counts(*store, "invoice.issue");
        EXPECT_EQ(refusal_of([&] { run_issue(*store, c.payload, c.actor); }), c.refusal) << c.name;
        EXPECT_EQ(manifest_counts(*store, "invoice.issue"), counts) << c.name;
        EXPECT_EQ(stored_row(*store, "sales_orders", "so-1"), order) << c.name;
    }
}

TEST(InvoiceIssueTest, VoidDeletedAndCreditSalesDoNotBlockAnInvoice) {
    const auto set = [](const std::string& sql) { return [sql](Store& s) { s.connection().exec(sql); }; };
    const struct {
        const char* name;
        std::function<void(Store&)> prepare;
    } cases[] = {
        {"only a void invoice", [](Store& s) { s.entity("invoices").save(invoice_row("inv-1", "so-1", "void")); }},
        {"a deleted invoice",
         [](Store& s) {
             json gone = invoice_row("inv-1", "so-1", "open");
             gone["deleted_at"] = kStamp;
             s.entity("invoices").save(gone);
         }},
        {"till credit sale", set("UPDATE sales_orders SET number='POS-17', terms=' POS Credit 30 '")},
        {"totals as text", set("UPDATE sales_orders SET total='100.00 TZS', invoiced='none'")},
    };
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_invoicing_store(*store);
        c.prepare(*store);
        const json result = run_issue(*store, issue_payload());
        EXPECT_EQ(result["writes"][0]["row"]["total"], 100.0) << c.name;
        EXPECT_EQ(result["writes"][1]["row"]["invoiced"], 100.0) << c.name;
    }
}

TEST(InvoiceIssueTest, AnOrderVersionThatIsNotAnIntegerRestartsAtOne) {
    auto store = Store::open_memory(kCompany);
    seed_invoicing_store(*store);
    store->connection().exec("UPDATE sales_orders SET version=3.5");
    run_issue(*store, {{"salesOrderId", "so-1"}});
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["version"], 1);
}

// Users, order "so-1" invoiced for more than its invoice, and the open
// invoice "inv-1" at version 2.
void seed_void_store(Store& store) {
    seed_order_ops_users(store);
    json order = open_sales_order("so-1");
    order["invoiced"] = 150.0;
    store.entity("sales_orders").save(order);
    store.entity("invoices").save(invoice_row("inv-1", "so-1", "open"));
}

TEST(InvoiceVoidTest, VoidsTheInvoiceAndReleasesItsOrder) {
    auto store = Store::open_memory(kCompany);
    seed_void_store(*store);
    const json invoice_before = stored_row(*store, "invoices", "inv-1");
    const json order_before = stored_row(*store, "sales_orders", "so-1");

    const json result = run_void(*store, void_payload());

    const json invoice = stored_row(*store, "invoices", "inv-1");
    const std::string now = invoice["updated_at"];
    json expected_invoice = invoice_before;
    expected_invoice.update({{"status", "void"}, {"updated_at", now}, {"version", 3}});
    EXPECT_EQ(invoice, expected_invoice);
    const json order = stored_row(*store, "sales_orders", "so-1");
    json expected_order = order_before;
    expected_order.update({{"invoiced", 0.0}, {"updated_at", now}, {"version", 4}});
    EXPECT_EQ(order, expected_order);
    EXPECT_EQ(result["action"], "invoice.correct");
    EXPECT_EQ(result["writes"], json::array({write_entry("invoices", invoice_before, invoice),
                                             write_entry("sales_orders", order_before, order)}));
    const json receipt = stored_row(*store, kReceiptsTable, "op-req-void");
    EXPECT_EQ(receipt["command"], "invoice.correct");
    EXPECT_EQ(receipt["created_at"], now);

    const auto counts = manifest_counts(*store, "invoice.correct");
    EXPECT_EQ(run_void(*store, void_payload(3), "u-viewer"), result);
    EXPECT_EQ(manifest_counts(*store, "invoice.correct"), counts);

    expect_admitted_alike(*store, seed_void_store, "req-void");
}

TEST(InvoiceVoidTest, RefusalsChangeNothing) {
    const auto set = [](const std::string& sql) { return [sql](Store& s) { s.connection().exec(sql); }; };
    const char* const kTaken = "Money has been taken against this invoice, so it cannot be voided. Refund it instead.";
    const struct {
        const char* name;
        std::function<void(Store&)> prepare;
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {"no sales permission", nullptr, void_payload(), "u-viewer",
         "Sales permission is required to void an invoice."},
        {"missing invoice", nullptr, void_payload(2, "inv-9"), "u-owner", "This invoice is no longer available."},
        {"deleted invoice", set("UPDATE invoices SET deleted_at='2026-01-06T00:00:00.000Z'"), void_payload(), "u-owner",
         "This invoice is no longer available."},
        {"another business's invoice", set("UPDATE invoices SET company_id='co-2'"), void_payload(), "u-owner",
         "This invoice is no longer available."},
        {"older version", nullptr, void_payload(1), "u-owner", "This invoice changed. Review it again before voiding."},
        {"no version",
         nullptr,
         {{"invoiceId", "inv-1"}},
         "u-owner",
         "This invoice changed. Review it again before voiding."},
        {"already void", set("UPDATE invoices SET status='void', paid=40"), void_payload(), "u-owner",
         "This invoice is already void."},
        {"a cent paid", set("UPDATE invoices SET paid=0.01"), void_payload(), "u-owner", kTaken},
        {"paid as text", set("UPDATE invoices SET paid='TZS 5'"), void_payload(), "u-owner", kTaken},
    };
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_void_store(*store);
        if (c.prepare) c.prepare(*store);
        const json invoice = stored_row(*store, "invoices", "inv-1");
        const json order = stored_row(*store, "sales_orders", "so-1");
        const auto counts = manifest_counts(*store, "invoice.correct");
        EXPECT_EQ(refusal_of([&] { run_void(*store, c.payload, c.actor); }), c.refusal) << c.name;
        EXPECT_EQ(manifest_counts(*store, "invoice.correct"), counts) << c.name;
        EXPECT_EQ(stored_row(*store, "invoices", "inv-1"), invoice) << c.name;
        EXPECT_EQ(stored_row(*store, "sales_orders", "so-1"), order) << c.name;
    }
}

TEST(InvoiceVoidTest, AnInvoiceWithoutALiveOrderIsVoidedAlone) {
    const auto set = [](const std::string& sql) { return [sql](Store& s) { s.connection().exec(sql); }; };
    const struct {
        const char* name;
        std::function<void(Store&)> prepare;
    } cases[] = {
        {"no order named", set("UPDATE invoices SET sales_order_id=NULL")},
        {"order missing", set("UPDATE invoices SET sales_order_id='so-9'")},
        {"order deleted", set("UPDATE sales_orders SET deleted_at='2026-01-06T00:00:00.000Z'")},
    };
    for (const auto& c : cases) {
        auto store = Store::open_memory(kCompany);
        seed_void_store(*store);
        c.prepare(*store);
        const json order = stored_row(*store, "sales_orders", "so-1");
        const json result = run_void(*store, void_payload());
        ASSERT_EQ(result["writes"].size(), 1u) << c.name;
        EXPECT_EQ(result["writes"][0]["row"]["status"], "void") << c.name;
        EXPECT_EQ(stored_row(*store, "sales_orders", "so-1"), order) << c.name;
    }
}

TEST(InvoiceVoidTest, AVoidedOrderCanBeInvoicedAgain) {
    auto store = Store::open_memory(kCompany);
    seed_invoicing_store(*store);
    run_issue(*store, issue_payload(3), "u-owner", "req-1");
    EXPECT_EQ(refusal_of([&] { run_issue(*store, issue_payload(4), "u-owner", "req-2"); }),
              "This order already has an invoice.");
    run_void(*store, void_payload(1, "cloud-invoice-req-1"), "u-owner", "req-3");
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["invoiced"], 0.0);
    const json again = run_issue(*store, issue_payload(5), "u-owner", "req-4");
    EXPECT_EQ(again["writes"][0]["row"]["id"], "cloud-invoice-req-4");
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["invoiced"], 100.0);
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["version"], 6);
}

}  // namespace
