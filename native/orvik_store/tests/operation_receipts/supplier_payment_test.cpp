#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/payment_rows.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/payments.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/store/store.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

constexpr const char* kSupplierRecord = "supplier_payment.record";

// po-1 owes 60 less a return credit of 25; po-2's credit exceeds what it
// owes; po-3 is a draft with a credit; po-4 is open without one.
class SupplierPaymentTest : public ::testing::Test {
  protected:
    void SetUp() override { seed(*store); }

    static void seed(Store& s) {
        seed_payment_users(s);
        auto orders = s.entity("purchase_orders");
        orders.save(purchase_order("po-1", 100, 40));
        orders.save(purchase_order("po-2", 50, 0));
        orders.save(purchase_order("po-3", 30, 0, "draft"));
        orders.save(purchase_order("po-4", 20, 0));
        // Replicated, so the costing step keeps the unit costs they carry.
        s.with_replication([](Store& r) {
            auto movements = r.entity("stock_movements");
            movements.save(returned_goods("m-1", "po-1", 5, 5));
            movements.save(returned_goods("m-2", "po-2", 6, 10));
            movements.save(returned_goods("m-3", "po-3", 1, 4));
            json deleted = returned_goods("m-4", "po-4", 1, 4);
            deleted["deleted_at"] = kStamp;
            movements.save(deleted);
        });
    }

    static json payload(const json& amount, const json& changes = json::object()) {
        json p = {{"action", "record"},
                  {"supplierId", "sup-1"},
                  {"amount", amount},
                  {"method", "bank"},
                  {"expectedPaid", {{"po-1", 40.0}, {"po-2", 0}, {"po-3", 0}, {"po-4", 0}}}};
        p.update(changes);
        return p;
    }

    json pay(const json& p, const std::string& request = "cmd-1", const std::string& actor = "u-owner") {
        return dispatch(*store, [&](Store& s) {
            return execute_supplier_payment(s, actor, "dev-1", request, p, command_context(request));
        });
    }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(SupplierPaymentTest, ReturnCreditsLowerWhatEachOrderStillOwes) {
    const json result = pay(payload(100));
    EXPECT_EQ(result["action"], kSupplierRecord);
    // po-1 takes 35 (100 - 40 - 25), po-2 nothing, the draft nothing, po-4 20.
    EXPECT_EQ(result["unapplied"], 45.0);
    const json& writes = result["writes"];
    ASSERT_EQ(writes.size(), 3u);
    const json& payment = writes[0]["row"];
    EXPECT_EQ(writes[0]["table"], "supplier_payments");
    EXPECT_EQ(payment["id"], "cloud-supplier-payment-cmd-1");
    EXPECT_EQ(payment["number"], "SPAY-0001");
    EXPECT_EQ(payment["supplier"], "Acme");
    EXPECT_EQ(payment["method"], "bank");
    EXPECT_EQ(payment["reference"], "");
    EXPECT_TRUE(payment["purchase_order_id"].is_null());
    EXPECT_FALSE(payment.contains("invoice_id"));
    EXPECT_EQ(orvik_common::json::parse(payment["allocations_json"].get<std::string>()),
              json::parse(R"([{"applied":35.0,"documentId":"po-1"},{"applied":20.0,"documentId":"po-4"}])"));
    EXPECT_EQ(writes[1]["table"], "purchase_orders");
    EXPECT_EQ(writes[1]["before"]["paid"], 40.0);
    EXPECT_EQ(writes[1]["row"]["paid"], 75.0);
    EXPECT_EQ(writes[1]["row"]["total"], 100.0);  // the credit never rewrites the order
    EXPECT_EQ(writes[1]["row"]["version"], 4);
    EXPECT_EQ(writes[2]["row"]["id"], "po-4");
    EXPECT_EQ(writes[2]["row"]["paid"], 20.0);
    const auto receipt = for_request(*store, "cmd-1");
    ASSERT_TRUE(receipt);
    EXPECT_EQ(orvik_common::json::parse((*receipt)["result_json"].get<std::string>()), result);
}

TEST_F(SupplierPaymentTest, RefusalsChangeNothingAndRepeatsAnswerTheFirstResult) {
    const struct {
        json payload;
        const char* actor;
        const char* refusal;
    } cases[] = {
        {payload(10), "u-sales", "Purchasing payment permission is required to pay a supplier."},
        {payload(10, {{"supplierId", "sup-404"}}), "u-owner", "This supplier is no longer available."},
        {payload(0), "u-owner", "Enter an amount above zero."},
        {payload(10, {{"method", ""}}), "u-owner", "Choose how the payment was made."},
        {payload(10, {{"purchaseOrderId", "po-404"}}), "u-owner", "That order does not belong to this supplier."},
        // po-2 owes nothing after its credit yet still counts as open.
        {payload(10, {{"expectedPaid", {{"po-1", 40.0}, {"po-3", 0}, {"po-4", 0}}}}), "u-owner",
         "This supplier's balances changed meanwhile. Review them again before recording."},
    };
    const auto counts = manifest_counts(*store, kSupplierRecord);
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { pay(c.payload, "cmd-r", c.actor); }), c.refusal) << c.payload.dump();
        EXPECT_EQ(manifest_counts(*store, kSupplierRecord), counts) << c.payload.dump();
    }

    const json first = pay(payload(10, {{"purchaseOrderId", "po-1"}}), "cmd-2");
    EXPECT_EQ(first["writes"][0]["row"]["purchase_order_id"], "po-1");
    const auto after = manifest_counts(*store, kSupplierRecord);
    EXPECT_EQ(pay(payload(5), "cmd-2", "u-viewer"), first);
    EXPECT_EQ(manifest_counts(*store, kSupplierRecord), after);
    EXPECT_EQ(paid_of(*store, "purchase_orders", "po-1"), 50.0);
}

TEST_F(SupplierPaymentTest, AFaultMidwayRollsBackThePaymentAndEveryOrder) {
    store->connection().exec(
        "CREATE TEMP TRIGGER po_fail BEFORE UPDATE ON purchase_orders WHEN NEW.id = 'po-4' BEGIN "
        "SELECT RAISE(ABORT, 'disk gone'); END");
    const auto counts = manifest_counts(*store, kSupplierRecord);
    EXPECT_EQ(refusal_of([&] { pay(payload(100)); }), "fault: disk gone");
    EXPECT_EQ(manifest_counts(*store, kSupplierRecord), counts);
    EXPECT_EQ(paid_of(*store, "purchase_orders", "po-1"), 40.0);
    EXPECT_FALSE(for_request(*store, "cmd-1"));
}

TEST_F(SupplierPaymentTest, ADraftWithoutCreditTakesNothing) {
    // The store keeps "name" NOT NULL, so a blank name stands for a missing one.
    store->entity("suppliers").save(party("sup-2", ""));
    store->entity("purchase_orders").save(purchase_order("po-9", 40, 0, "draft", "sup-2"));
    const json result = pay(payload(15, {{"supplierId", "sup-2"}, {"expectedPaid", {{"po-9", 0}}}}));
    EXPECT_EQ(result["writes"][0]["row"]["supplier"], "");
    EXPECT_EQ(result["unapplied"], 15.0);
    EXPECT_EQ(result["writes"].size(), 1u);
}

TEST_F(SupplierPaymentTest, ItsReceiptReproducesTheSameRowsOnAnotherDevice) {
    const json result = pay(payload(100));
    auto other = Store::open_memory(kCompany);
    seed(*other);
    accept(*other, *for_request(*store, "cmd-1"));
    for (const auto& entry : result["writes"]) {
        const std::string table = entry["table"], id = entry["row"]["id"];
        EXPECT_EQ(other->entity(table).by_id(id), store->entity(table).by_id(id)) << table << " " << id;
    }
}

}  // namespace
