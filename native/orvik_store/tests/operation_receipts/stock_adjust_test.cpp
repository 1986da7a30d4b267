#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/stock_operation_rows.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

void seed_adjust(Store& s) {
    seed_stock_business(s);
    stock_in(s, "in-1", "p-1", "loc-1", 2);
}

class StockAdjustTest : public ::testing::Test {
  protected:
    void SetUp() override { seed_adjust(*store); }

    json adjust(const json& payload, const std::string& request = "r-1", const std::string& actor = "u-1") {
        return dispatch(*store,
                        [&](Store& s) { return execute_stock_adjust(s, actor, "dev-hub", request, payload, context); });
    }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
    const json context = command_context("r-1");
};

TEST_F(StockAdjustTest, WritesOneAdjustmentWithTheQuantitiesBeforeAndAfterAndItsReceipt) {
    const json result =
        adjust({{"productId", "p-1"}, {"locationId", "loc-1"}, {"quantity", -3}, {"reasonCode", "damaged"}});

    ASSERT_EQ(result["writes"].size(), 1u);
    const json& entry = result["writes"][0];
    EXPECT_EQ(entry["table"], "stock_movements");
    EXPECT_TRUE(entry["before"].is_null());
    const json& row = entry["row"];
    EXPECT_EQ(row["id"], "cloud-adjust-r-1");
    EXPECT_EQ(row["type"], "adjustment");
    EXPECT_TRUE(row["qty"].is_number_float());
    EXPECT_EQ(row["qty"], -3.0);
    EXPECT_EQ(row["quantity_before"], 2.0);
    EXPECT_EQ(row["quantity_after"], -1.0);  // an adjustment may take stock below zero
    EXPECT_EQ(row["reason_code"], "damaged");
    EXPECT_EQ(row["note"], "");
    EXPECT_EQ(row["product"], "Widget");
    EXPECT_EQ(row["location"], "Main");
    EXPECT_EQ(row["location_id"], "loc-1");
    EXPECT_EQ(row["recorded_by_user_id"], "u-1");
    EXPECT_EQ(row["recorded_by"], "User u-1");
    EXPECT_EQ(row["number"].get<std::string>().substr(0, 2), "M-");
    EXPECT_EQ(row["date"], local_document_date(row["created_at"]));
    EXPECT_TRUE(row["unit_cost"].is_number());  // the costing step has priced it
    EXPECT_EQ(row, *store->entity("stock_movements").by_id("cloud-adjust-r-1"));
    EXPECT_DOUBLE_EQ(orvik_store::stock::on_hand_at(*store, "p-1", "loc-1"), -1.0);

    EXPECT_EQ(result["action"], "stock.adjust");
    EXPECT_EQ(result["protocolVersion"], 1);
    EXPECT_EQ(result["cloudCommand"], context);
    const json receipt = stored_receipt(*store, "r-1");
    EXPECT_EQ(receipt["id"], "op-r-1");
    EXPECT_EQ(receipt["command"], "stock.adjust");
    EXPECT_EQ(receipt["actor_id"], "u-1");
    EXPECT_EQ(receipt["device_id"], "dev-hub");
    EXPECT_EQ(receipt["body_hash"], context["payloadHash"]);
    EXPECT_EQ(receipt["created_at"], row["created_at"]);
    EXPECT_EQ(json::parse(receipt["result_json"].get<std::string>()), result);
    EXPECT_EQ(receipt["result_json"].get<std::string>().rfind("{\"action\":", 0), 0u);

    expect_admitted_alike(receipt, seed_adjust);
}

TEST_F(StockAdjustTest, TheSameRequestAnswersTheStoredResultAndWritesNothing) {
    const json first = adjust({{"productId", "p-1"}, {"locationId", "loc-1"}, {"quantity", 4}, {"reason", "found"}});
    const auto counts = manifest_counts(*store, "stock.adjust");
    const json again = adjust({{"productId", "p-2"}, {"locationId", "loc-2"}, {"quantity", 9}, {"reason", "x"}});
    EXPECT_EQ(again, first);
    EXPECT_EQ(manifest_counts(*store, "stock.adjust"), counts);

    store->connection().exec("UPDATE backoffice_operation_receipts SET result_json='{' WHERE id='op-r-1'");
    EXPECT_EQ(refusal_of([&] { adjust({{"productId", "p-1"}}); }), "The saved result is unreadable.");
}

TEST_F(StockAdjustTest, ReasonsResolveToTheStoredCodeAndNote) {
    const struct {
        json code;  // null: no "reasonCode"
        json reason;
        std::string stored_code;
        std::string note;
    } cases[] = {
        {nullptr, "  lost it  ", "other", "lost it"},
        {"damaged", nullptr, "damaged", ""},
        {"misc", "x", "other", "x"},
        {" damaged ", "broken", "damaged", "broken"},
        {"correction", " ", "correction", ""},
    };
    int n = 0;
    for (const auto& c : cases) {
        json payload = {{"productId", "p-1"}, {"locationId", "loc-1"}, {"quantity", 1}};
        if (!c.code.is_null()) payload["reasonCode"] = c.code;
        if (!c.reason.is_null()) payload["reason"] = c.reason;
        const json row = adjust(payload, "r-reason-" + std::to_string(++n))["writes"][0]["row"];
        EXPECT_EQ(row["reason_code"], c.stored_code) << payload.dump();
        EXPECT_EQ(row["note"], c.note) << payload.dump();
    }
}

TEST_F(StockAdjustTest, RefusalsChangeNothing) {
    json foreign = stock_product("p-foreign", "Foreign", 1.0);
    foreign["company_id"] = "co-other";
    store->entity("products").write_all({foreign});
    json gone = stock_product("p-gone", "Gone", 1.0);
    gone["deleted_at"] = kStamp;
    store->entity("products").save(gone);
    json untracked = stock_product("p-untracked", "Loose", 1.0);
    untracked["track_inventory"] = false;
    store->entity("products").save(untracked);

    const json base = {{"productId", "p-1"}, {"locationId", "loc-1"}, {"quantity", 1}, {"reasonCode", "found"}};
    const auto with = [&](const json& patch) { return json(base).patch(json::array({patch})); };
    const auto set = [](const std::string& key, const json& value) {
        return json{{"op", "add"}, {"path", "/" + key}, {"value", value}};
    };
    const auto drop = [](const std::string& key) { return json{{"op", "remove"}, {"path", "/" + key}}; };
    const struct {
        std::string actor;
        json payload;
        std::string sentence;
    } cases[] = {
        {"u-ghost", base, "This record is unavailable in this business."},
        {"u-sales", base, "Stock adjustment permission is required."},
        {"u-off", base, "Stock adjustment permission is required."},
        {"u-1", with(set("quantity", 0)), "Enter a quantity other than zero."},
        {"u-1", with(set("quantity", -0.0)), "Enter a quantity other than zero."},
        {"u-1", with(set("quantity", "5")), "Enter a quantity other than zero."},
        {"u-1", with(drop("quantity")), "Enter a quantity other than zero."},
        {"u-1", with(set("quantity", 1000000000.5)), "Enter a quantity other than zero."},
        {"u-1", with(drop("reasonCode")), "A reason is required for a stock adjustment."},
        {"u-1", with(drop("reasonCode")).patch(json::array({set("reason", "  ")})),
         "A reason is required for a stock adjustment."},
        {"u-1", with(set("reasonCode", "other")), "A reason is required for a stock adjustment."},
        {"u-1", with(set("reasonCode", "misc")), "A reason is required for a stock adjustment."},
        {"u-1", with(set("reasonCode", " damaged ")), "A reason is required for a stock adjustment."},
        {"u-1", with(set("productId", "p-none")), "This product is no longer available."},
        {"u-1", with(set("productId", "p-foreign")), "This product is no longer available."},
        {"u-1", with(set("productId", "p-gone")), "This product is no longer available."},
        {"u-1", with(set("productId", "p-svc")), "This product cannot receive stock."},
        {"u-1", with(set("productId", "p-off")).patch(json::array({set("quantity", -1)})),
         "This product cannot receive stock."},
        {"u-1", with(set("productId", "p-untracked")).patch(json::array({set("quantity", -1)})),
         "This product cannot receive stock."},
        {"u-1", with(set("locationId", "loc-off")), "Select an active location."},
        {"u-1", with(set("locationId", "loc-none")), "Select an active location."},
    };
    const auto counts = manifest_counts(*store, "stock.adjust");
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { adjust(c.payload, "r-refused", c.actor); }), c.sentence) << c.payload.dump();
        EXPECT_EQ(manifest_counts(*store, "stock.adjust"), counts) << c.payload.dump();
    }
    EXPECT_EQ(refusal_of([&] { adjust(with(set("quantity", 1000000000)), "r-limit"); }), "(none)");
}

TEST_F(StockAdjustTest, TheMovementNumberTakesTheSettingsPrefix) {
    const auto number_with = [&](const json& prefix, const std::string& request) {
        store->connection().exec("DELETE FROM company_settings");
        store->entity("company_settings")
            .save({{"id", "settings-" + request},
                   {"company_id", kCompany},
                   {"created_at", kStamp},
                   {"updated_at", kStamp},
                   {"company_name", "Shop"},
                   {"payload", orvik_common::json::write_json({{"numbering", {{"stockMovementPrefix", prefix}}}})}});
        const json payload = {{"productId", "p-1"}, {"locationId", "loc-1"}, {"quantity", 1}, {"reason", "x"}};
        return adjust(payload, request)["writes"][0]["row"]["number"].get<std::string>();
    };
    EXPECT_EQ(number_with(" K ", "r-k").substr(0, 2), "K-");
    EXPECT_EQ(number_with("  ", "r-blank").substr(0, 2), "M-");
    EXPECT_EQ(number_with(7, "r-number").substr(0, 2), "M-");
}

}  // namespace
