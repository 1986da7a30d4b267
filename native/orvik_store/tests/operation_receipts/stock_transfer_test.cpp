#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/stock_operation_rows.hpp"
#include "orvik_store/authority/operation_authority.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

void seed_transfer(Store& s) {
    seed_stock_business(s);
    stock_in(s, "in-1", "p-1", "loc-1", 8);
    stock_in(s, "in-2", "p-svc", "loc-1", 3);
}

class StockTransferTest : public ::testing::Test {
  protected:
    void SetUp() override { seed_transfer(*store); }

    json transfer(const json& payload, const std::string& request = "r-1", const std::string& actor = "u-1") {
        return dispatch(*store, [&](Store& s) {
            return execute_stock_transfer(s, actor, "dev-hub", request, payload, command_context(request));
        });
    }

    static json move(double quantity, const std::string& product = "p-1") {
        return {{"productId", product}, {"fromLocationId", "loc-1"}, {"toLocationId", "loc-2"}, {"quantity", quantity}};
    }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(StockTransferTest, MovesTheSignlessQuantityOutOfTheSourceAndIntoTheDestination) {
    json payload = move(-5);
    payload["note"] = "  restock  ";
    const json result = transfer(payload);

    ASSERT_EQ(result["writes"].size(), 2u);
    const json& out = result["writes"][0]["row"];
    const json& in = result["writes"][1]["row"];
    EXPECT_EQ(out["id"], "cloud-transfer-r-1-1");
    EXPECT_EQ(in["id"], "cloud-transfer-r-1-2");
    EXPECT_EQ(out["qty"], -5.0);
    EXPECT_EQ(in["qty"], 5.0);
    EXPECT_EQ(out["location_id"], "loc-1");
    EXPECT_EQ(out["location"], "Main");
    EXPECT_EQ(in["location_id"], "loc-2");
    EXPECT_EQ(in["location"], "Back");
    EXPECT_EQ(out["note"], "restock \u00b7 to Back");
    EXPECT_EQ(in["note"], "restock \u00b7 from Main");
    for (const json* row : {&out, &in}) {
        EXPECT_EQ((*row)["type"], "transfer");
        EXPECT_EQ((*row)["product"], "Widget");
        EXPECT_EQ((*row)["related_document_id"], "cloud-trn-r-1");
        EXPECT_EQ((*row)["related_document_type"], "stock_transfer");
        EXPECT_EQ((*row)["created_at"], out["created_at"]);
        EXPECT_EQ((*row)["recorded_by_user_id"], "u-1");
        EXPECT_TRUE((*row)["unit_cost"].is_number());
    }
    // Both legs number in the source's series, one after the other.
    const std::string first = out["number"], second = in["number"];
    EXPECT_EQ(std::stoi(second.substr(second.rfind('-') + 1)), std::stoi(first.substr(first.rfind('-') + 1)) + 1);
    EXPECT_DOUBLE_EQ(orvik_store::stock::on_hand_at(*store, "p-1", "loc-1"), 3.0);
    EXPECT_DOUBLE_EQ(orvik_store::stock::on_hand_at(*store, "p-1", "loc-2"), 5.0);

    const json receipt = stored_receipt(*store, "r-1");
    EXPECT_EQ(receipt["command"], "stock.transfer.dispatch");
    EXPECT_EQ(json::parse(receipt["result_json"].get<std::string>()), result);
    expect_admitted_alike(receipt, seed_transfer);

    const auto counts = manifest_counts(*store, "stock.transfer.dispatch");
    EXPECT_EQ(transfer(move(1), "r-1"), result);
    EXPECT_EQ(manifest_counts(*store, "stock.transfer.dispatch"), counts);
}

TEST_F(StockTransferTest, AllOnHandMayMoveAndTheProductCheckAsksOnlyThatItIsLive) {
    const json notes = transfer(move(8), "r-all")["writes"];
    EXPECT_EQ(notes[0]["row"]["note"], "Transfer to Back");
    EXPECT_EQ(notes[1]["row"]["note"], "Transfer from Main");
    EXPECT_DOUBLE_EQ(orvik_store::stock::on_hand_at(*store, "p-1", "loc-1"), 0.0);
    EXPECT_EQ(refusal_of([&] { transfer(move(2, "p-svc"), "r-service"); }), "(none)");
}

TEST_F(StockTransferTest, RefusalsChangeNothing) {
    json gone = stock_product("p-gone", "Gone", 1.0);
    gone["deleted_at"] = kStamp;
    store->entity("products").save(gone);
    const auto at = [](const std::string& from, const std::string& to) {
        return json{{"productId", "p-1"}, {"fromLocationId", from}, {"toLocationId", to}, {"quantity", 1}};
    };
    const struct {
        std::string actor;
        json payload;
        std::string sentence;
    } cases[] = {
        {"u-ghost", move(1), "This record is unavailable in this business."},
        {"u-sales", move(1), "Inventory permission is required to transfer stock."},
        {"u-1", move(1, "p-gone"), "This product is no longer available."},
        {"u-1", move(1, "p-none"), "This product is no longer available."},
        {"u-1", at("loc-off", "loc-2"), "Select an active source and destination."},
        {"u-1", at("loc-1", "loc-off"), "Select an active source and destination."},
        {"u-1", at("loc-1", "loc-none"), "Select an active source and destination."},
        {"u-1", at("loc-1", "loc-1"), "Source and destination must be different."},
        {"u-1", move(0), "Enter a transfer quantity."},
        {"u-1", json{{"productId", "p-1"}, {"fromLocationId", "loc-1"}, {"toLocationId", "loc-2"}},
         "Enter a transfer quantity."},
        {"u-1", move(8.5), "Only 8 available at Main."},
        {"u-1", move(1, "p-2"), "Only 0 available at Main."},
    };
    const auto counts = manifest_counts(*store, "stock.transfer.dispatch");
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { transfer(c.payload, "r-refused", c.actor); }), c.sentence) << c.payload.dump();
        EXPECT_EQ(manifest_counts(*store, "stock.transfer.dispatch"), counts) << c.payload.dump();
    }
}

TEST_F(StockTransferTest, AFaultAfterTheFirstLegLeavesNeitherLegNorReceipt) {
    store->connection().exec(
        "CREATE TEMP TRIGGER stock_transfer_second_leg BEFORE INSERT ON stock_movements "
        "WHEN NEW.id LIKE '%-2' BEGIN SELECT RAISE(ABORT, 'disk on fire'); END");
    const auto counts = manifest_counts(*store, "stock.transfer.dispatch");
    EXPECT_EQ(refusal_of([&] { transfer(move(2)); }).rfind("fault: ", 0), 0u);
    EXPECT_EQ(manifest_counts(*store, "stock.transfer.dispatch"), counts);
    EXPECT_FALSE(store->entity("stock_movements").by_id("cloud-transfer-r-1-1").has_value());
}

TEST_F(StockTransferTest, AnEndHeldByNoHubIsRefusedBeforeAnythingIsWritten) {
    // The business enrolled stock per location, and only the destination was ever held.
    orvik_store::authority::remember_enrollment(store->connection(), kCompany, "stock", std::string("loc-2"), "hub-x",
                                                1, std::nullopt);
    const auto counts = manifest_counts(*store, "stock.transfer.dispatch");
    EXPECT_EQ(refusal_of([&] { transfer(move(2)); }),
              "This transfer goes to or from another hub's location. Record a stock-out at the source and a "
              "stock-in at the destination instead.");
    EXPECT_EQ(manifest_counts(*store, "stock.transfer.dispatch"), counts);
}

}  // namespace
