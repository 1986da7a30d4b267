#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/returns.hpp"
#include "orvik_store/store/entity_repository.hpp"
#include "orvik_store/store/store.hpp"
#include "returns_fixture.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

json payment(const std::string& id, json amount, const json& changes = json::object()) {
    json row = {{"id", id},
                {"company_id", kCompany},
                {"created_at", kStamp},
                {"updated_at", kStamp},
                {"version", 1},
                {"number", "PAY-" + id},
                {"date", "2026-01-05"},
                {"customer_id", "cust-1"},
                {"customer", "Ada"},
                {"sales_order_id", "so-1"},
                {"amount", std::move(amount)},
                {"method", "cash"},
                {"reference", ""},
                {"currency", "TZS"},
                {"evidence_source", "till"},
                {"provider_label", "M-Pesa"},
                {"card_last_four", "4242"}};
    row.update(changes);
    return row;
}

json shift(const std::string& id, const std::string& device, const std::string& status) {
    return {{"id", id},        {"company_id", kCompany}, {"created_at", kStamp}, {"updated_at", kStamp},
            {"version", 1},    {"number", "SH-" + id},   {"device_id", device},  {"opened_at", kStamp},
            {"status", status}};
}

// Two payments of 30.00 and 20.00, the first already refunded 5.00 and taken
// on a shift now closed; beside them payments a void must not touch.
void seed_payments(Store& store) {
    auto shifts = store.entity("pos_shifts");
    shifts.save(shift("sh-closed", "till-1", "closed"));
    shifts.save(shift("sh-other-till", "till-2", "open"));
    shifts.save(shift("sh-open", "till-1", "open"));
    auto payments = store.entity("customer_payments");
    payments.save(payment("pay-a", 30.0, {{"pos_shift_id", "sh-closed"}}));
    payments.save(payment("ref-old", -5.0, {{"original_payment_id", "pay-a"}}));
    payments.save(payment("pay-voided", 10.0, {{"lifecycle_status", "voided"}}));
    payments.save(payment("pay-voided-at", 10.0, {{"voided_at", kStamp}}));
    payments.save(payment("pay-zero", 0.0));
    payments.save(payment("pay-other", 10.0, {{"sales_order_id", "so-2"}}));
    payments.save(payment("pay-b", 20.0, {{"pos_shift_id", "sh-gone"}}));
}

std::unique_ptr<Store> void_shop() {
    auto store = returns_shop();
    seed_payments(*store);
    return store;
}

json void_payload(json version = 3, json reason = "Customer changed their mind") {
    return {{"action", "void_sale"}, {"salesOrderId", "so-1"}, {"expectedVersion", version}, {"reason", reason}};
}

json run_void(Store& store, const json& payload, const std::string& actor = "u-mgr",
              const std::string& request = "v1") {
    const json context = command_context("cmd-" + request);
    return dispatch(store, [&](Store& s) { return execute_sale_void(s, actor, "dev-1", request, payload, context); });
}

TEST(SaleVoidTest, GoodsComeBackPaymentsAreRefundedAndTheOrderIsCancelled) {
    auto store = void_shop();
    const json order_before = *store->entity("sales_orders").by_id("so-1");
    const json result = run_void(*store, void_payload());

    EXPECT_EQ(result["action"], "sale.void");
    EXPECT_EQ(result["protocolVersion"], 1);
    EXPECT_EQ(result["cloudCommand"], command_context("cmd-v1"));
    const json& writes = result["writes"];
    ASSERT_EQ(writes.size(), 6u);
    // Every good still out comes back: two Widgets from two places, one Gadget.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(writes[i]["table"], "stock_movements");
        EXPECT_EQ(writes[i]["row"]["type"], "sales_return");
    }
    EXPECT_EQ(writes[0]["row"]["id"], "cloud-void-v1-1");
    EXPECT_EQ(writes[1]["row"]["id"], "cloud-void-v1-1-2");
    EXPECT_EQ(writes[2]["row"]["id"], "cloud-void-v1-2");
    EXPECT_EQ(writes[2]["row"]["related_document_line_id"], "l-2");

    const json& first = writes[3]["row"];
    const json& second = writes[4]["row"];
    EXPECT_EQ(writes[3]["table"], "customer_payments");
    EXPECT_TRUE(writes[3]["before"].is_null());
    EXPECT_EQ(first["id"], "cloud-void-v1-pay-1");
    EXPECT_DOUBLE_EQ(first["amount"].get<double>(), -25);
    EXPECT_EQ(first["original_payment_id"], "pay-a");
    // Its shift is closed: the refund goes to the open shift of the same till.
    EXPECT_EQ(first["pos_shift_id"], "sh-open");
    EXPECT_EQ(second["id"], "cloud-void-v1-pay-2");
    EXPECT_DOUBLE_EQ(second["amount"].get<double>(), -20);
    EXPECT_TRUE(second["pos_shift_id"].is_null());
    for (const json* refund : {&first, &second}) {
        EXPECT_EQ((*refund)["number"], "SO-so-1-R");
        EXPECT_EQ((*refund)["reference"], "Void of SO-so-1");
        EXPECT_EQ((*refund)["sales_order_id"], "so-1");
        EXPECT_EQ((*refund)["lifecycle_status"], "refunded");
        EXPECT_EQ((*refund)["recorded_by_user_id"], "u-mgr");
        EXPECT_EQ((*refund)["recorded_by"], "User u-mgr");
        EXPECT_EQ((*refund)["customer_id"], "cust-1");
        EXPECT_EQ((*refund)["method"], "cash");
        EXPECT_EQ((*refund)["currency"], "TZS");
        EXPECT_EQ((*refund)["card_last_four"], "4242");
        EXPECT_EQ((*refund)["created_at"], writes[0]["row"]["created_at"]);
        EXPECT_EQ((*refund)["date"], (*refund)["created_at"].get<std::string>().substr(0, 10));
    }

    EXPECT_EQ(writes[5]["table"], "sales_orders");
    EXPECT_EQ(writes[5]["before"], order_before);
    json expected_order = order_before;
    expected_order["status"] = "cancelled";
    expected_order["version"] = 4;
    expected_order["updated_at"] = first["created_at"];
    EXPECT_EQ(writes[5]["row"], expected_order);
    EXPECT_EQ(*store->entity("sales_orders").by_id("so-1"), expected_order);

    const json receipt = *store->entity("backoffice_operation_receipts").by_id("op-v1");
    EXPECT_EQ(receipt["command"], "sale.void");
    EXPECT_EQ(receipt["created_at"], first["created_at"]);
    EXPECT_EQ(orvik_common::json::parse(receipt["result_json"].get<std::string>()), result);
}

TEST(SaleVoidTest, ARepeatedRequestAnswersTheFirstResultEvenAfterTheOrderChanged) {
    auto store = void_shop();
    const json first = run_void(*store, void_payload());
    json reopened = *store->entity("sales_orders").by_id("so-1");
    reopened["status"] = "open";
    store->entity("sales_orders").save(reopened);
    const auto counts = manifest_counts(*store, "sale.void");
    EXPECT_EQ(run_void(*store, void_payload(99, "")), first);
    EXPECT_EQ(manifest_counts(*store, "sale.void"), counts);
}

TEST(SaleVoidTest, RefusalsChangeNothing) {
    auto store = void_shop();
    json gone = sales_order("so-gone");
    gone["deleted_at"] = kStamp;
    store->entity("sales_orders").save(gone);
    json foreign = sales_order("so-foreign");
    foreign["company_id"] = "co-2";
    store->entity("sales_orders").save(foreign);
    json voided = sales_order("so-voided");
    voided["status"] = "cancelled";
    store->entity("sales_orders").save(voided);
    const auto on = [](const char* order, json version = 1) {
        return json{{"salesOrderId", order}, {"expectedVersion", version}, {"reason", "x"}};
    };
    const char* kChanged = "This sale changed. Review it again before voiding it.";
    const char* kGone = "This sale is no longer available.";
    const struct {
        const char* name;
        std::string actor;
        json payload;
        std::string refusal;
    } cases[] = {
        {"clerk without price override", "u-sales", void_payload(),
         "A manager's sales permission is required to void a sale."},
        {"inventory clerk", "u-inv", void_payload(), "A manager's sales permission is required to void a sale."},
        {"stranger", "u-nobody", void_payload(), "This record is unavailable in this business."},
        {"unknown order", "u-mgr", on("so-x"), kGone},
        {"deleted order", "u-mgr", on("so-gone"), kGone},
        {"order of another business", "u-mgr", on("so-foreign"), kGone},
        {"already voided", "u-mgr", on("so-voided"), "This sale has already been voided."},
        {"older version", "u-mgr", void_payload(2), kChanged},
        {"version as real", "u-mgr", void_payload(3.0), kChanged},
        {"no version", "u-mgr", {{"salesOrderId", "so-1"}, {"reason", "x"}}, kChanged},
        {"blank reason", "u-mgr", void_payload(3, "   "), "Give a reason for the void."},
        {"reason not text", "u-mgr", void_payload(3, 7), "Give a reason for the void."},
        {"no reason", "u-mgr", {{"salesOrderId", "so-1"}, {"expectedVersion", 3}}, "Give a reason for the void."},
    };
    for (const auto& c : cases) {
        const auto counts = manifest_counts(*store, "sale.void");
        EXPECT_EQ(refusal_of([&] { run_void(*store, c.payload, c.actor); }), c.refusal) << c.name;
        EXPECT_EQ(manifest_counts(*store, "sale.void"), counts) << c.name;
    }
}

TEST(SaleVoidTest, AFaultAfterTheRefundsRollsEverythingBack) {
    auto store = void_shop();
    store->connection().exec(
        "CREATE TRIGGER order_fault BEFORE UPDATE ON sales_orders BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
    const auto counts = manifest_counts(*store, "sale.void");
    const std::string outcome = refusal_of([&] { run_void(*store, void_payload()); });
    EXPECT_EQ(outcome.rfind("fault: ", 0), 0u) << outcome;
    EXPECT_EQ(manifest_counts(*store, "sale.void"), counts);
}

TEST(SaleVoidTest, GoodsAlreadyBackAndPaymentsAlreadyRefundedAreNotDoneAgain) {
    auto store = void_shop();
    const json returned = dispatch(*store, [](Store& s) {
        return execute_sale_return(
            s, "u-mgr", "dev-1", "r1",
            {{"salesOrderId", "so-1"},
             {"lines", {{{"productId", "p-1"}, {"quantity", 2}}, {{"productId", "p-2"}, {"quantity", 1}}}}},
            command_context());
    });
    ASSERT_EQ(returned["writes"].size(), 3u);
    // The first payment is refunded in full already: it keeps its number 1 and gets no refund.
    store->entity("customer_payments").save(payment("ref-rest", -24.996, {{"original_payment_id", "pay-a"}}));
    const json writes = run_void(*store, void_payload())["writes"];
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0]["row"]["id"], "cloud-void-v1-pay-2");
    EXPECT_EQ(writes[1]["table"], "sales_orders");
}

TEST(SaleVoidTest, ItsReceiptReproducesTheSameRowsOnAnotherDevice) {
    auto here = void_shop();
    auto there = void_shop();
    const json result = run_void(*here, void_payload());
    const json receipt = *here->entity("backoffice_operation_receipts").by_id("op-v1");
    there->transaction([&](Store& s) { accept(s, receipt); });
    for (const auto& entry : result["writes"]) {
        const std::string table = entry["table"];
        const std::string id = entry["row"]["id"];
        EXPECT_EQ(there->entity(table).by_id(id), here->entity(table).by_id(id)) << id;
    }
    EXPECT_EQ(there->entity("backoffice_operation_receipts").by_id("op-v1"), receipt);
    EXPECT_EQ(manifest_counts(*there, "sale.void"), manifest_counts(*here, "sale.void"));
}

}  // namespace
