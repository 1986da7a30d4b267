#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/payment_rows.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

constexpr const char* kCustomerRecord = "customer_payment.record";

// Ada owes on so-1 (invoiced) and so-2, has a draft so-3 and a paid so-4;
// Bo owes on so-5.
class CustomerPaymentTest : public ::testing::Test {
  protected:
    void SetUp() override { seed(*store); }

    static void seed(Store& s) {
        seed_payment_users(s);
        auto orders = s.entity("sales_orders");
        orders.save(paid_order("so-1", 100, 40));
        orders.save(paid_order("so-2", 50, 0));
        orders.save(paid_order("so-3", 30, 0, "draft"));
        orders.save(paid_order("so-4", 20, 20));
        orders.save(paid_order("so-5", 70, 0, "open", "cust-2"));
        s.entity("invoices").save(invoice("inv-1", "so-1", 100, 40));
    }

    static json payload(const json& amount, const json& changes = json::object()) {
        json p = {{"action", "record"},
                  {"customerId", "cust-1"},
                  {"amount", amount},
                  {"method", " cash "},
                  {"reference", "  R-9 "},
                  {"date", "2026-02-03"},
                  {"expectedPaid", {{"so-1", 40.0}, {"so-2", 0}, {"so-3", 0}}}};
        p.update(changes);
        return p;
    }

    json pay(const json& p, const std::string& request = "cmd-1", const std::string& actor = "u-sales") {
        return dispatch(*store, [&](Store& s) {
            return execute_customer_payment(s, actor, "dev-1", request, p, command_context(request));
        });
    }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(CustomerPaymentTest, PaysOpenOrdersOldestFirstAndTheirInvoices) {
    const json result = pay(payload(80));

    EXPECT_EQ(result["action"], kCustomerRecord);
    EXPECT_EQ(result["protocolVersion"], 1);
    EXPECT_EQ(result["unapplied"], 0.0);
    EXPECT_EQ(result["cloudCommand"], command_context("cmd-1"));
    const json& writes = result["writes"];
    ASSERT_EQ(writes.size(), 4u);

    const json& payment = writes[0]["row"];
    EXPECT_EQ(writes[0]["table"], "customer_payments");
    EXPECT_TRUE(writes[0]["before"].is_null());
    EXPECT_EQ(payment["id"], "cloud-payment-cmd-1");
    EXPECT_EQ(payment["number"], "PAY-0001");
    EXPECT_EQ(payment["customer"], "Ada");
    EXPECT_EQ(payment["method"], "cash");
    EXPECT_EQ(payment["reference"], "R-9");
    EXPECT_EQ(payment["date"], "2026-02-03");
    EXPECT_EQ(payment["amount"], 80.0);
    EXPECT_TRUE(payment["sales_order_id"].is_null());
    EXPECT_TRUE(payment["invoice_id"].is_null());
    EXPECT_TRUE(payment["lifecycle_status"].is_null());
    EXPECT_EQ(orvik_common::json::parse(payment["allocations_json"].get<std::string>()),
              json::parse(R"([{"applied":60.0,"documentId":"so-1"},{"applied":20.0,"documentId":"so-2"}])"));

    // so-1, then its invoice, then so-2; the draft and Bo's order are untouched.
    EXPECT_EQ(writes[1]["table"], "sales_orders");
    EXPECT_EQ(writes[1]["before"]["paid"], 40.0);
    EXPECT_EQ(writes[1]["row"]["paid"], 100.0);
    EXPECT_EQ(writes[1]["row"]["version"], 3);
    EXPECT_EQ(writes[1]["row"]["status"], "open");
    EXPECT_EQ(writes[2]["table"], "invoices");
    EXPECT_EQ(writes[2]["row"]["paid"], 100.0);
    EXPECT_EQ(writes[2]["row"]["status"], "paid");
    EXPECT_EQ(writes[2]["row"]["version"], 5);
    EXPECT_EQ(writes[3]["row"]["id"], "so-2");
    EXPECT_EQ(writes[3]["row"]["paid"], 20.0);
    EXPECT_EQ(paid_of(*store, "sales_orders", "so-3"), 0.0);
    EXPECT_EQ(paid_of(*store, "sales_orders", "so-5"), 0.0);

    // One time for every row and the receipt, which holds the result.
    const std::string now = payment["created_at"];
    for (const auto& entry : writes) EXPECT_EQ(entry["row"]["updated_at"], now);
    const auto receipt = for_request(*store, "cmd-1");
    ASSERT_TRUE(receipt);
    EXPECT_EQ((*receipt)["id"], "op-cmd-1");
    EXPECT_EQ((*receipt)["command"], kCustomerRecord);
    EXPECT_EQ((*receipt)["body_hash"], "hash-cmd-1");
    EXPECT_EQ((*receipt)["created_at"], now);
    EXPECT_EQ(orvik_common::json::parse((*receipt)["result_json"].get<std::string>()), result);
}

TEST_F(CustomerPaymentTest, ARepeatedRequestAnswersTheFirstResultAndWritesNothing) {
    const json first = pay(payload(10));
    const auto counts = manifest_counts(*store, kCustomerRecord);
    EXPECT_EQ(pay(payload(999, {{"method", ""}}), "cmd-1", "u-viewer"), first);
    EXPECT_EQ(manifest_counts(*store, kCustomerRecord), counts);
    EXPECT_EQ(paid_of(*store, "sales_orders", "so-1"), 50.0);
}

TEST_F(CustomerPaymentTest, RefusalsChangeNothing) {
    json gone = party("cust-9", "Gone");
    gone["deleted_at"] = kStamp;
    store->entity("customers").save(gone);
    const struct {
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {payload(10), "u-viewer", "Payment permission is required to record a payment."},
        {payload(10), "u-stranger", "This record is unavailable in this business."},
        {payload(10, {{"customerId", "cust-9"}}), "u-sales", "This customer is no longer available."},
        {payload(10, {{"customerId", nullptr}}), "u-sales", "This customer is no longer available."},
        {payload(0), "u-sales", "Enter an amount above zero."},
        {payload(-5), "u-sales", "Enter an amount above zero."},
        {payload("100"), "u-sales", "Enter an amount above zero."},
        {payload(nullptr), "u-sales", "Enter an amount above zero."},
        {payload(1e12 + 1), "u-sales", "Enter an amount above zero."},
        {payload(10, {{"method", "   "}}), "u-sales", "Choose how the customer paid."},
        {payload(10, {{"method", 4}}), "u-sales", "Choose how the customer paid."},
        {payload(10, {{"salesOrderId", "so-5"}}), "u-sales", "That order does not belong to this customer."},
        {payload(10, {{"salesOrderId", "so-404"}}), "u-sales", "That order does not belong to this customer."},
        {payload(10, {{"expectedPaid", {{"so-1", 40.0}, {"so-2", 0}}}}), "u-sales",
         "This customer's balances changed meanwhile. Review them again before recording."},
        {payload(10, {{"expectedPaid", {{"so-1", 40.0}, {"so-2", 0}, {"so-3", 0}, {"so-4", 20}}}}), "u-sales",
         "This customer's balances changed meanwhile. Review them again before recording."},
        {payload(10, {{"expectedPaid", {{"so-1", 40.000000002}, {"so-2", 0}, {"so-3", 0}}}}), "u-sales",
         "This customer's balances changed meanwhile. Review them again before recording."},
        {payload(10, {{"expectedPaid", {{"so-1", "40"}, {"so-2", 0}, {"so-3", 0}}}}), "u-sales",
         "This customer's balances changed meanwhile. Review them again before recording."},
        {payload(10, {{"expectedPaid", nullptr}}), "u-sales",
         "This customer's balances changed meanwhile. Review them again before recording."},
    };
    const auto counts = manifest_counts(*store, kCustomerRecord);
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { pay(c.payload, "cmd-r", c.actor); }), c.refusal) << c.payload.dump();
        EXPECT_EQ(manifest_counts(*store, kCustomerRecord), counts) << c.payload.dump();
    }
    EXPECT_EQ(paid_of(*store, "sales_orders", "so-1"), 40.0);
    EXPECT_EQ(paid_of(*store, "invoices", "inv-1"), 40.0);
}

TEST_F(CustomerPaymentTest, AFaultMidwayRollsBackEveryRowAndLeavesNoReceipt) {
    store->connection().exec(
        "CREATE TEMP TRIGGER invoices_fail BEFORE UPDATE ON invoices BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    const auto counts = manifest_counts(*store, kCustomerRecord);
    EXPECT_EQ(refusal_of([&] { pay(payload(80)); }), "fault: disk gone");
    EXPECT_EQ(manifest_counts(*store, kCustomerRecord), counts);
    EXPECT_EQ(paid_of(*store, "sales_orders", "so-1"), 40.0);
    EXPECT_FALSE(for_request(*store, "cmd-1"));
}

TEST_F(CustomerPaymentTest, EdgesOfAmountsDatesAndChosenOrders) {
    // Exactly 1e12 is taken; what no order can take stays unapplied.
    json result = pay(payload(1e12, {{"date", "2026-02-30"}, {"salesOrderId", ""}}));
    EXPECT_EQ(result["unapplied"], 1e12 - 110);
    EXPECT_EQ(result["writes"].size(), 4u);
    EXPECT_EQ(result["writes"][0]["row"]["date"],
              local_document_date(result["writes"][0]["row"]["created_at"].get<std::string>()));
    EXPECT_TRUE(result["writes"][0]["row"]["sales_order_id"].is_null());

    // A chosen order already paid in full: the payment keeps the order and
    // is all unapplied; no order is written.
    result =
        pay(payload(25, {{"salesOrderId", "so-4"}, {"expectedPaid", {{"so-3", 0}}}, {"invoiceId", "inv-x"}}), "cmd-2");
    EXPECT_EQ(result["unapplied"], 25.0);
    ASSERT_EQ(result["writes"].size(), 1u);
    EXPECT_EQ(result["writes"][0]["row"]["sales_order_id"], "so-4");
    EXPECT_EQ(result["writes"][0]["row"]["invoice_id"], "inv-x");
    EXPECT_EQ(result["writes"][0]["row"]["number"], "PAY-0002");
    EXPECT_EQ(result["writes"][0]["row"]["allocations_json"], "[]");
}

TEST_F(CustomerPaymentTest, OnlyTheFirstLiveInvoiceThatIsNotVoidFollowsItsOrder) {
    auto invoices = store->entity("invoices");
    invoices.save(invoice("inv-0", "so-2", 50, 0, "void"));
    json deleted = invoice("inv-d", "so-2", 50);
    deleted["deleted_at"] = kStamp;
    invoices.save(deleted);
    invoices.save(invoice("inv-2", "so-2", 0));
    invoices.save(invoice("inv-3", "so-2", 50));
    const json result = pay(payload(70));
    ASSERT_EQ(result["writes"].size(), 5u);
    EXPECT_EQ(result["writes"][4]["row"]["id"], "inv-2");
    EXPECT_EQ(result["writes"][4]["row"]["status"], "paid");  // a total of 0 counts as settled
    EXPECT_EQ(result["writes"][4]["row"]["paid"], 10.0);
    EXPECT_EQ(paid_of(*store, "invoices", "inv-3"), 0.0);
    EXPECT_EQ(store->entity("invoices").by_id("inv-0")->at("version"), 4);
}

TEST_F(CustomerPaymentTest, AnInvoicePaidInPartStaysOpen) {
    const json result = pay(payload(30));
    EXPECT_EQ(result["writes"][2]["row"]["status"], "open");
    EXPECT_EQ(result["writes"][2]["row"]["paid"], 70.0);
}

TEST_F(CustomerPaymentTest, ItsReceiptReproducesTheSameRowsOnAnotherDevice) {
    const json result = pay(payload(80));
    auto other = Store::open_memory(kCompany);
    seed(*other);
    const auto receipt = for_request(*store, "cmd-1");
    ASSERT_TRUE(receipt);
    accept(*other, *receipt);
    for (const auto& entry : result["writes"]) {
        const std::string table = entry["table"], id = entry["row"]["id"];
        EXPECT_EQ(other->entity(table).by_id(id), store->entity(table).by_id(id)) << table << " " << id;
    }
    EXPECT_EQ(other->entity("backoffice_operation_receipts").by_id("op-cmd-1"), receipt);
    EXPECT_EQ(row_count(*other, "sales_orders"), row_count(*store, "sales_orders"));
}

}  // namespace
