#include "orvik_store/operation_receipts/purchase_return.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "operation_receipts/purchase_return_rows.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/store/store.hpp"
#include "support/costing_rows.hpp"
#include "support/operation_support.hpp"
#include "support/store_rows.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

// A received order "po-1" (freight 10) with two lines:
//   l-1: 10 of p-1 at 4, all received;   l-2: 2 boxes of 12 p-2 at 8, all received.
// Main holds 10 p-1 and 24 p-2.
class PurchaseReturnTest : public ::testing::Test {
  protected:
    void SetUp() override {
        store = Store::open_memory(kCompany);
        seed(*store);
    }

    static void seed(Store& target) {
        seed_purchase_return_basics(target);
        target.entity("purchase_orders").save(purchase_return_order("po-1", 10.0));
        auto lines = target.entity("purchase_order_lines");
        lines.save(purchase_return_line("l-1", "po-1", "p-1", 10, 4, 10));
        lines.save(purchase_return_line("l-2", "po-1", "p-2", 2, 8, 2, 12));
        auto movements = target.entity("stock_movements");
        // Movement numbers continue one series over the table: these are 1 and 2.
        json first = purchase_return_receipt("in-1", "p-1", 10);
        first["number"] = "M-0001";
        json second = purchase_return_receipt("in-2", "p-2", 24);
        second["number"] = "M-0002";
        movements.save(first);
        movements.save(second);
    }

    static json request(const json& lines, json expected = json{{"l-1", 10}, {"l-2", 2}}) {
        return {{"purchaseOrderId", "po-1"},
                {"locationId", "loc-1"},
                {"expectedReceived", std::move(expected)},
                {"lines", lines}};
    }

    json run(const json& payload, const std::string& request_id = "r-1", const std::string& actor = "u-owner") {
        return dispatch(*store, [&](Store& s) {
            return execute_purchase_return(s, actor, "dev-1", request_id, payload,
                                           command_context("cmd-" + request_id));
        });
    }

    std::string refusal(const json& payload, const std::string& actor = "u-owner") {
        return refusal_of([&] { run(payload, "r-refused", actor); });
    }

    json movement_row(const std::string& id) { return *store->entity("stock_movements").by_id(id); }

    std::unique_ptr<Store> store;
};

TEST_F(PurchaseReturnTest, EachLineLeavesAtItsLandedCostAndTheReceiptListsEveryMovement) {
    const auto lines_before = store->entity("purchase_order_lines").all();
    const auto counts = manifest_counts(*store, "stock.return");
    json payload = request({{{"lineId", "l-1"}, {"quantity", 3}}, {{"lineId", "l-2"}, {"quantity", 1}}});
    payload["note"] = "  damaged in transit ";
    const json result = run(payload);

    // Freight 10 over a subtotal of 56: l-1 carries 10*40/56 over 10 units, l-2 10*16/56 over 2 boxes.
    const struct {
        const char* id;
        const char* line;
        const char* product;
        const char* name;
        double qty;
        double unit_cost;
        const char* number;
    } expected[] = {
        {"cloud-unstock-r-1-l-1", "l-1", "p-1", "Widget", -3.0, 4.71, "M-0003"},
        {"cloud-unstock-r-1-l-2", "l-2", "p-2", "Gadget", -12.0, 9.43 / 12, "M-0004"},
    };
    ASSERT_EQ(result["writes"].size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const auto& e = expected[i];
        const json row = movement_row(e.id);
        EXPECT_EQ(result["writes"][i], (json{{"table", "stock_movements"}, {"before", nullptr}, {"row", row}}));
        EXPECT_EQ(row["type"], "purchase_unstock");
        EXPECT_EQ(row["product_id"], e.product);
        EXPECT_EQ(row["product"], e.name);
        EXPECT_EQ(row["qty"], e.qty);
        EXPECT_DOUBLE_EQ(row["unit_cost"].get<double>(), e.unit_cost);
        EXPECT_EQ(row["number"], e.number);
        EXPECT_EQ(row["location_id"], "loc-1");
        EXPECT_EQ(row["location"], "Main");
        EXPECT_EQ(row["related_document_id"], "po-1");
        EXPECT_EQ(row["related_document_line_id"], e.line);
        EXPECT_EQ(row["related_document_type"], "purchase_order");
        EXPECT_EQ(row["note"], "damaged in transit");
        EXPECT_EQ(row["recorded_by_user_id"], "u-owner");
        EXPECT_EQ(row["recorded_by"], "Name of u-owner");
        EXPECT_EQ(row["version"], 1);
        EXPECT_EQ(row["date"], local_document_date(row["created_at"].get<std::string>()));
    }
    EXPECT_EQ(result["action"], "stock.return");
    EXPECT_EQ(result["protocolVersion"], 1);
    EXPECT_EQ(result["cloudCommand"], command_context("cmd-r-1"));

    const auto receipt = for_request(*store, "r-1");
    ASSERT_TRUE(receipt);
    EXPECT_EQ((*receipt)["id"], "op-r-1");
    EXPECT_EQ((*receipt)["command"], "stock.return");
    EXPECT_EQ((*receipt)["actor_id"], "u-owner");
    EXPECT_EQ((*receipt)["device_id"], "dev-1");
    EXPECT_EQ((*receipt)["body_hash"], "hash-cmd-r-1");
    EXPECT_EQ((*receipt)["created_at"], movement_row(expected[0].id)["created_at"]);
    EXPECT_EQ(orvik_common::json::parse((*receipt)["result_json"].get<std::string>()), result);

    // Only movements and the receipt: the order, its lines and the outbox stay as they were.
    auto after = manifest_counts(*store, "stock.return");
    EXPECT_EQ(after["stock_movements"], counts.at("stock_movements") + 2);
    EXPECT_EQ(after["backoffice_operation_receipts"], counts.at("backoffice_operation_receipts") + 1);
    EXPECT_EQ(after["purchase_order_lines"], counts.at("purchase_order_lines"));
    EXPECT_EQ(after["pending_mutations"], counts.at("pending_mutations"));
    EXPECT_EQ(store->entity("purchase_order_lines").all(), lines_before);
}

TEST_F(PurchaseReturnTest, TheSameRequestAgainAnswersTheStoredResultAndWritesNothing) {
    const json first = run(request({{{"lineId", "l-1"}, {"quantity", 2}}}));
    const auto counts = manifest_counts(*store, "stock.return");
    // Neither the payload nor the actor is looked at again.
    EXPECT_EQ(run(json{{"lines", "nonsense"}}, "r-1", "u-viewer"), first);
    EXPECT_EQ(manifest_counts(*store, "stock.return"), counts);
    // A new request id is a new return.
    run(request({{{"lineId", "l-1"}, {"quantity", 2}}}), "r-2");
    EXPECT_EQ(movement_row("cloud-unstock-r-2-l-1")["number"], "M-0004");
}

TEST_F(PurchaseReturnTest, RefusalsChangeNothing) {
    auto orders = store->entity("purchase_orders");
    orders.save(purchase_return_order("po-cancelled", 0, "cancelled"));
    json gone = purchase_return_order("po-gone", 0);
    gone["deleted_at"] = kStamp;
    orders.save(gone);
    auto lines = store->entity("purchase_order_lines");
    lines.save(purchase_return_line("l-svc", "po-1", "p-svc", 1, 50, 1));
    lines.save(purchase_return_line("l-annex", "po-1", "p-2", 1, 50, 1));
    json deleted_location = purchase_return_location("loc-gone", "Gone");
    deleted_location["deleted_at"] = kStamp;
    store->entity("locations").save(deleted_location);

    const json one = {{{"lineId", "l-1"}, {"quantity", 1}}};
    const auto with = [&](const char* key, json value) {
        json payload = request(one);
        payload[key] = std::move(value);
        return payload;
    };
    const char* kStale = "Someone else received or returned against this order. Refresh and try again.";
    const char* kNoLine = "The requested line is unavailable.";
    const char* kNothing = "None of those quantities can go back to the supplier.";
    json without_seen = request(one);
    without_seen.erase("expectedReceived");
    json annex_only = request({{{"lineId", "l-annex"}, {"quantity", 1}}});
    annex_only["locationId"] = "loc-2";
    const struct {
        const char* name;
        json payload;
        const char* actor;
        std::string sentence;
    } cases[] = {
        {"no permission", request(one), "u-viewer", "Inventory permission is required to return goods."},
        {"stranger", request(one), "u-nobody", "This record is unavailable in this business."},
        {"missing order", with("purchaseOrderId", "po-x"), "u-owner",
         "Goods cannot be returned against this purchase order."},
        {"cancelled order", with("purchaseOrderId", "po-cancelled"), "u-owner",
         "Goods cannot be returned against this purchase order."},
        {"deleted order", with("purchaseOrderId", "po-gone"), "u-owner",
         "Goods cannot be returned against this purchase order."},
        {"missing location", with("locationId", "loc-x"), "u-owner", "Select an active location."},
        {"inactive location", with("locationId", "loc-off"), "u-owner", "Select an active location."},
        {"deleted location", with("locationId", "loc-gone"), "u-owner", "Select an active location."},
        {"no seen quantities", without_seen, "u-owner", "The received quantities the form saw are required."},
        {"seen as a list", with("expectedReceived", json::array()), "u-owner",
         "The received quantities the form saw are required."},
        {"seen differs", with("expectedReceived", {{"l-1", 9}}), "u-owner", kStale},
        {"seen as text", with("expectedReceived", {{"l-1", "10"}}), "u-owner", kStale},
        {"unknown line", request({{{"lineId", "l-x"}, {"quantity", 1}}}), "u-owner", kNoLine},
        {"line id as number", request({{{"lineId", 1}, {"quantity", 1}}}), "u-owner", kNoLine},
        {"line twice", request({{{"lineId", "l-1"}, {"quantity", 1}}, {{"lineId", "l-1"}, {"quantity", 1}}}), "u-owner",
         kNoLine},
        {"more than received", request({{{"lineId", "l-1"}, {"quantity", 11}}}), "u-owner",
         "Only 10 of this line is left to return. Refresh and try again."},
        {"second line over after a good first",
         request({{{"lineId", "l-2"}, {"quantity", 1}}, {{"lineId", "l-1"}, {"quantity", 12}}}), "u-owner",
         "Only 10 of this line is left to return. Refresh and try again."},
        {"service only", request({{{"lineId", "l-svc"}, {"quantity", 1}}}), "u-owner", kNothing},
        {"no stock at the location", annex_only, "u-owner", kNothing},
        {"nothing asked", request({{{"lineId", "l-1"}, {"quantity", 0}}}), "u-owner", kNothing},
        {"no lines", request(json::array()), "u-owner", kNothing},
        {"lines not a list", with("lines", "l-1"), "u-owner", kNothing},
    };
    const auto counts = manifest_counts(*store, "stock.return");
    for (const auto& c : cases) {
        EXPECT_EQ(refusal(c.payload, c.actor), c.sentence) << c.name;
        EXPECT_EQ(manifest_counts(*store, "stock.return"), counts) << c.name;
        EXPECT_FALSE(for_request(*store, "r-refused")) << c.name;
    }
}

TEST_F(PurchaseReturnTest, AFaultAfterTheMovementsRollsThemBackAndLeavesNoReceipt) {
    store->connection().exec(
        "CREATE TEMP TRIGGER purchase_return_fault BEFORE INSERT ON backoffice_operation_receipts "
        "BEGIN SELECT RAISE(ABORT, 'disk is on fire'); END");
    const auto counts = manifest_counts(*store, "stock.return");
    const std::string outcome = refusal_of([&] {
        run(request({{{"lineId", "l-1"}, {"quantity", 1}}, {{"lineId", "l-2"}, {"quantity", 1}}}));
    });
    EXPECT_NE(outcome.find("fault: "), std::string::npos) << outcome;
    EXPECT_NE(outcome.find("disk is on fire"), std::string::npos) << outcome;
    EXPECT_EQ(manifest_counts(*store, "stock.return"), counts);
    EXPECT_FALSE(store->entity("stock_movements").by_id("cloud-unstock-r-1-l-1"));
}

TEST_F(PurchaseReturnTest, EarlierReturnsLimitTheLineAndTheRequestAFewBillionthsOverPasses) {
    store->entity("stock_movements").save(purchase_return_unstock("back-4", "po-1", "l-1", -4));
    store->entity("stock_movements").save(purchase_return_receipt("in-3", "p-1", 10));
    EXPECT_EQ(refusal(request({{{"lineId", "l-1"}, {"quantity", 6.5}}})),
              "Only 6 of this line is left to return. Refresh and try again.");
    run(request({{{"lineId", "l-1"}, {"quantity", 6.0000000001}}}));
    EXPECT_EQ(movement_row("cloud-unstock-r-1-l-1")["qty"], -6.0);
    EXPECT_EQ(refusal(request({{{"lineId", "l-1"}, {"quantity", 1}}})),
              "Only 0 of this line is left to return. Refresh and try again.");
}

TEST_F(PurchaseReturnTest, PacksAreHeldToTheirReturnableQuantityInPacks) {
    // 10 packs of 6 received, 30 units back already: 5 packs left, shown to four decimals.
    auto lines = store->entity("purchase_order_lines");
    lines.save(purchase_return_line("l-6", "po-1", "p-2", 10, 6, 10, 6));
    lines.save(purchase_return_line("l-3", "po-1", "p-2", 1, 6, 1, 3));
    auto movements = store->entity("stock_movements");
    movements.save(purchase_return_unstock("back-30", "po-1", "l-6", -30, "p-2"));
    movements.save(purchase_return_unstock("back-1", "po-1", "l-3", -1, "p-2"));
    movements.save(purchase_return_receipt("in-4", "p-2", 60));
    const json seen = json::object();
    EXPECT_EQ(refusal(request({{{"lineId", "l-6"}, {"quantity", 5.01}}}, seen)),
              "Only 5 of this line is left to return. Refresh and try again.");
    EXPECT_EQ(refusal(request({{{"lineId", "l-3"}, {"quantity", 1}}}, seen)),
              "Only 0.6667 of this line is left to return. Refresh and try again.");
    run(request({{{"lineId", "l-6"}, {"quantity", 5.0000000001}}}, seen));
    EXPECT_EQ(movement_row("cloud-unstock-r-1-l-6")["qty"], -30.0);
}

TEST_F(PurchaseReturnTest, StockAtTheLocationCapsTheReturnAndLaterLinesOfTheSameProductFindNoneLeft) {
    // A box of 12 with 30 units on hand: 3 boxes asked, 2.5 go back; the next line of p-2 finds nothing.
    store->entity("stock_movements").save(purchase_return_receipt("in-5", "p-2", 6));
    store->entity("purchase_order_lines").save(purchase_return_line("l-2b", "po-1", "p-2", 5, 8, 5));
    auto lines = store->entity("purchase_order_lines");
    json bigger = *lines.by_id("l-2");
    bigger["received_quantity"] = 4.0;
    lines.save(bigger);
    const json result =
        run(request({{{"lineId", "l-2"}, {"quantity", 3}}, {{"lineId", "l-2b"}, {"quantity", 2}}}, json::object()));
    ASSERT_EQ(result["writes"].size(), 1u);
    EXPECT_EQ(result["writes"][0]["row"]["id"], "cloud-unstock-r-1-l-2");
    EXPECT_EQ(result["writes"][0]["row"]["qty"], -30.0);
    EXPECT_FALSE(store->entity("stock_movements").by_id("cloud-unstock-r-1-l-2b"));
}

TEST_F(PurchaseReturnTest, AMentionThatMovesNothingDoesNotTakeTheLine) {
    // Only a planned line counts as requested: the skipped first mention leaves room for the second.
    const json result =
        run(request({{{"lineId", "l-1"}, {"quantity", 0}}, {{"lineId", "l-1"}, {"quantity", 2}}}, json::object()));
    ASSERT_EQ(result["writes"].size(), 1u);
    EXPECT_EQ(result["writes"][0]["row"]["qty"], -2.0);
}

TEST_F(PurchaseReturnTest, NoteAndMovementNumberFallBackWhenBlank) {
    const struct {
        const char* settings;
        json note;
        const char* number;
        const char* expected_note;
    } cases[] = {
        {nullptr, "   ", "M-0003", "Returned PO-po-1"},
        {R"({"numbering":{"stockMovementPrefix":"   "}})", 7, "M-0003", "Returned PO-po-1"},
        {R"({"numbering":{"stockMovementPrefix":" RT "}})", " Crushed ", "RT-0003", "Crushed"},
    };
    for (const auto& c : cases) {
        SetUp();
        if (c.settings) store->entity("company_settings").save(settings_row("s-1", "desktop", c.settings));
        json payload = request({{{"lineId", "l-1"}, {"quantity", 1}}});
        payload["note"] = c.note;
        run(payload);
        const json row = movement_row("cloud-unstock-r-1-l-1");
        EXPECT_EQ(row["number"], c.number) << c.note;
        EXPECT_EQ(row["note"], c.expected_note) << c.note;
    }
}

TEST_F(PurchaseReturnTest, TheReceiptReproducesTheSameMovementsOnASecondStore) {
    const json result = run(request({{{"lineId", "l-1"}, {"quantity", 3}}, {{"lineId", "l-2"}, {"quantity", 1}}}));
    auto second = Store::open_memory(kCompany);
    seed(*second);
    accept(*second, *for_request(*store, "r-1"));
    for (const auto& entry : result["writes"]) {
        const std::string id = entry["row"]["id"];
        EXPECT_EQ(second->entity("stock_movements").by_id(id), movement_row(id)) << id;
    }
    EXPECT_EQ(second->entity("backoffice_operation_receipts").by_id("op-r-1"),
              store->entity("backoffice_operation_receipts").by_id("op-r-1"));
    // On the second store the request id is answered, never executed again.
    EXPECT_EQ(execute_purchase_return(*second, "u-owner", "dev-2", "r-1", json::object(), json::object()), result);
}

}  // namespace
