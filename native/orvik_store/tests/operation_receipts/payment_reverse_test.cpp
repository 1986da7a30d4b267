#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/payment_rows.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

constexpr const char* kReverseCommand = "customer_payment.reverse";

json stored_customer_payment(const std::string& id, double amount, const json& allocations, const json& changes = {}) {
    json row = {{"id", id},
                {"company_id", kCompany},
                {"created_at", kStamp},
                {"updated_at", kStamp},
                {"version", 2},
                {"number", "PAY-" + id},
                {"date", "2026-01-05"},
                {"customer_id", "cust-1"},
                {"customer", "Ada"},
                {"amount", amount},
                {"method", "cash"},
                {"reference", ""},
                {"allocations_json", allocations.is_string() ? allocations : json(allocations.dump())}};
    if (changes.is_object()) row.update(changes);
    return row;
}

class PaymentReverseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_payment_users(*store);
        auto orders = store->entity("sales_orders");
        orders.save(paid_order("so-1", 100, 100));
        orders.save(paid_order("so-2", 50, 2.005));
        orders.save(paid_order("so-3", 10, 3));
        store->entity("invoices").save(invoice("inv-1", "so-1", 100, 100, "paid"));
        store->entity("invoices").save(invoice("inv-3", "so-3", 0, 3, "paid"));
        auto payments = store->entity("customer_payments");
        payments.save(stored_customer_payment(
            "pay-1", 61,
            json::array({{{"documentId", "so-1"}, {"applied", 60}}, {{"documentId", "so-2"}, {"applied", 1}}})));
        payments.save(stored_customer_payment("pay-empty", 9, json::array()));
        payments.save(stored_customer_payment("pay-old", 5, "not json", {{"sales_order_id", "so-3"}}));
        payments.save(stored_customer_payment("pay-over", 8, json::array({{{"documentId", "so-3"}, {"applied", 8}}})));
        payments.save(
            stored_customer_payment("pay-lost", 8, json::array({{{"documentId", "so-404"}, {"applied", 8}}})));
        payments.save(stored_customer_payment("pay-none", 8, "{", {{"sales_order_id", ""}}));
        payments.save(stored_customer_payment("pay-done", 8, "[]", {{"voided_at", kStamp}}));
        payments.save(stored_customer_payment("pay-void", 8, "[]", {{"lifecycle_status", "voided"}}));
        payments.save(stored_customer_payment("pay-gone", 8, "[]", {{"deleted_at", kStamp}}));
        payments.save(stored_customer_payment("pay-other", 8, "[]", {{"company_id", "co-2"}}));
    }

    static json payload(const std::string& payment, const json& changes = json::object()) {
        json p = {{"action", "reverse"}, {"paymentId", payment}, {"expectedVersion", 2}, {"reason", "Bounced"}};
        p.update(changes);
        return p;
    }

    json reverse(const json& p, const std::string& request = "cmd-1", const std::string& actor = "u-sales",
                 const PaymentSide& side = kCustomerPaymentSide) {
        return dispatch(*store, [&](Store& s) {
            return execute_payment_reverse(s, side, actor, "dev-1", request, p, command_context(request));
        });
    }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(PaymentReverseTest, VoidsThePaymentAndTakesBackWhatItApplied) {
    const json result = reverse(payload("pay-1"));
    EXPECT_EQ(result["action"], kReverseCommand);
    EXPECT_FALSE(result.contains("unapplied"));
    const json& writes = result["writes"];
    ASSERT_EQ(writes.size(), 4u);

    const json& payment = writes[0]["row"];
    EXPECT_EQ(writes[0]["table"], "customer_payments");
    EXPECT_TRUE(writes[0]["before"]["voided_at"].is_null());
    EXPECT_EQ(payment["voided_at"], payment["updated_at"]);
    EXPECT_EQ(payment["voided_by_user_id"], "u-sales");
    EXPECT_EQ(payment["voided_by"], "Grace");
    EXPECT_EQ(payment["lifecycle_status"], "voided");
    EXPECT_EQ(payment["version"], 3);
    EXPECT_EQ(payment["amount"], 61.0);

    EXPECT_EQ(writes[1]["row"]["id"], "so-1");
    EXPECT_EQ(writes[1]["row"]["paid"], 40.0);
    EXPECT_EQ(writes[2]["table"], "invoices");
    EXPECT_EQ(writes[2]["row"]["paid"], 40.0);
    EXPECT_EQ(writes[2]["row"]["status"], "open");
    // 2.005 - 1 lies just below 1.005 in binary; the half cent still rounds up.
    EXPECT_EQ(writes[3]["row"]["id"], "so-2");
    EXPECT_EQ(writes[3]["row"]["paid"], 1.01);
    EXPECT_EQ(writes[3]["row"]["version"], 3);

    const auto receipt = for_request(*store, "cmd-1");
    ASSERT_TRUE(receipt);
    EXPECT_EQ((*receipt)["command"], kReverseCommand);
    const auto counts = manifest_counts(*store, kReverseCommand);
    EXPECT_EQ(reverse(payload("pay-1", {{"expectedVersion", 9}}), "cmd-1"), result);
    EXPECT_EQ(manifest_counts(*store, kReverseCommand), counts);
}

TEST_F(PaymentReverseTest, EdgesOfTheReversalRecord) {
    // Nothing was applied: only the payment is voided.
    EXPECT_EQ(reverse(payload("pay-empty"), "cmd-1")["writes"].size(), 1u);
    // No readable record: the whole amount comes back from the payment's order;
    // an invoice whose total is 0 is open again.
    json result = reverse(payload("pay-old"), "cmd-2");
    ASSERT_EQ(result["writes"].size(), 3u);
    EXPECT_EQ(result["writes"][1]["row"]["paid"], 0.0);
    EXPECT_EQ(result["writes"][2]["row"]["status"], "open");
    // More than the order holds leaves it at 0.
    store->connection().exec("UPDATE sales_orders SET paid=3 WHERE id='so-3'");
    result = reverse(payload("pay-over"), "cmd-3");
    EXPECT_EQ(result["writes"][1]["row"]["paid"], 0.0);
}

TEST_F(PaymentReverseTest, RefusalsChangeNothing) {
    const struct {
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {payload("pay-1"), "u-viewer", "Payment permission is required to reverse a payment."},
        {payload("pay-404"), "u-sales", "This payment is no longer available."},
        {payload("pay-gone"), "u-sales", "This payment is no longer available."},
        {payload("pay-other"), "u-sales", "This payment is no longer available."},
        {payload("pay-1", {{"expectedVersion", 1}}), "u-sales",
         "This payment changed. Review it again before reversing it."},
        {payload("pay-1", {{"expectedVersion", 2.0}}), "u-sales",
         "This payment changed. Review it again before reversing it."},
        {payload("pay-1", {{"expectedVersion", nullptr}}), "u-sales",
         "This payment changed. Review it again before reversing it."},
        {payload("pay-done"), "u-sales", "This payment has already been reversed."},
        {payload("pay-void"), "u-sales", "This payment has already been reversed."},
        {payload("pay-1", {{"reason", "  "}}), "u-sales", "Give a reason for the reversal."},
        {payload("pay-1", {{"reason", 7}}), "u-sales", "Give a reason for the reversal."},
        {payload("pay-none"), "u-sales",
         "This payment has no record of the orders it paid. Reverse it on the device that recorded it."},
        {payload("pay-lost"), "u-sales", "An order this payment paid is not on this device yet."},
    };
    const auto counts = manifest_counts(*store, kReverseCommand);
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { reverse(c.payload, "cmd-r", c.actor); }), c.refusal) << c.payload.dump();
        EXPECT_EQ(manifest_counts(*store, kReverseCommand), counts);
    }
    EXPECT_EQ(paid_of(*store, "sales_orders", "so-1"), 100.0);
    EXPECT_TRUE(store->entity("customer_payments").by_id("pay-1")->at("voided_at").is_null());
}

TEST_F(PaymentReverseTest, AFaultAfterThePaymentWasVoidedRollsEverythingBack) {
    store->connection().exec(
        "CREATE TEMP TRIGGER orders_fail BEFORE UPDATE ON sales_orders BEGIN SELECT RAISE(ABORT, 'disk gone'); END");
    const auto counts = manifest_counts(*store, kReverseCommand);
    EXPECT_EQ(refusal_of([&] { reverse(payload("pay-1")); }), "fault: disk gone");
    EXPECT_EQ(manifest_counts(*store, kReverseCommand), counts);
    EXPECT_TRUE(store->entity("customer_payments").by_id("pay-1")->at("voided_at").is_null());
    EXPECT_FALSE(for_request(*store, "cmd-1"));
}

TEST_F(PaymentReverseTest, SupplierSideNeedsItsOwnKeyAndSetsNoLifecycle) {
    store->entity("purchase_orders").save(purchase_order("po-1", 100, 30));
    store->entity("supplier_payments")
        .save({{"id", "spay-1"},
               {"company_id", kCompany},
               {"created_at", kStamp},
               {"updated_at", kStamp},
               {"version", 1},
               {"number", "SPAY-1"},
               {"date", "2026-01-05"},
               {"supplier_id", "sup-1"},
               {"supplier", "Acme"},
               {"purchase_order_id", "po-1"},
               {"amount", 30.0},
               {"method", "bank"},
               {"reference", ""}});
    const json p = payload("spay-1", {{"expectedVersion", 1}});
    EXPECT_EQ(refusal_of([&] { reverse(p, "cmd-s", "u-sales", kSupplierPaymentSide); }),
              "Payment permission is required to reverse a payment.");
    // A user row without a text name still reverses, as "".
    store->entity("app_users").save(payment_user("u-boss", "owner", ""));
    const json result = dispatch(*store, [&](Store& s) {
        return execute_supplier_payment_reverse(s, "u-boss", "dev-1", "cmd-s", p, command_context("cmd-s"));
    });
    EXPECT_EQ(result["action"], "supplier_payment.reverse");
    ASSERT_EQ(result["writes"].size(), 2u);
    EXPECT_FALSE(result["writes"][0]["row"].contains("lifecycle_status"));
    EXPECT_EQ(result["writes"][0]["row"]["voided_by"], "");
    EXPECT_EQ(result["writes"][1]["table"], "purchase_orders");
    EXPECT_EQ(result["writes"][1]["row"]["paid"], 0.0);
}

}  // namespace
