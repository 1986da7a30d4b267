#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/stock_operation_rows.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/stock/movement_write_steps.hpp"
#include "orvik_store/stock/replenishment.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

// On hand at Main: Widget 5, Gadget 1, and "p-0" 2 (a product made last, so
// it comes last in product order though first by id).
void seed_count(Store& s) {
    seed_stock_business(s);
    s.entity("products").save(stock_product("p-0", "Bolt", 1.0));
    stock_in(s, "in-1", "p-1", "loc-1", 5);
    stock_in(s, "in-2", "p-2", "loc-1", 1, 4.0);
    stock_in(s, "in-3", "p-0", "loc-1", 2, 1.0);
    stock_in(s, "in-4", "p-1", "loc-2", 7);
}

class StockCountTest : public ::testing::Test {
  protected:
    void SetUp() override { seed_count(*store); }

    json count(const json& payload, const std::string& request = "r-1", const std::string& actor = "u-1") {
        return dispatch(*store, [&](Store& s) {
            return execute_stock_count(s, actor, "dev-hub", request, payload, command_context(request));
        });
    }

    static json sheet(const json& counts, const json& expected) {
        return {{"locationId", "loc-1"}, {"counts", counts}, {"expected", expected}};
    }

    double on_hand(const std::string& product, const std::string& location = "loc-1") {
        return orvik_store::stock::on_hand_at(*store, product, location);
    }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
};

TEST_F(StockCountTest, WritesOneCountAdjustmentPerDifferenceInProductOrder) {
    json payload = sheet({{"p-0", 2.5}, {"p-1", 3}, {"p-2", 1}}, {{"p-0", 2}, {"p-1", 5}, {"p-2", 1}});
    payload["note"] = "   ";
    const json result = count(payload);

    ASSERT_EQ(result["writes"].size(), 2u);  // Gadget matched
    const json& widget = result["writes"][0]["row"];
    const json& bolt = result["writes"][1]["row"];
    EXPECT_EQ(widget["id"], "cloud-count-r-1-1");
    EXPECT_EQ(widget["product_id"], "p-1");
    EXPECT_EQ(widget["product"], "Widget");
    EXPECT_EQ(widget["type"], "count_adjustment");
    EXPECT_EQ(widget["reason_code"], "count");
    EXPECT_EQ(widget["quantity_before"], 5.0);
    EXPECT_EQ(widget["quantity_after"], 3.0);
    EXPECT_EQ(widget["qty"], -2.0);
    EXPECT_EQ(widget["location"], "Main");
    EXPECT_EQ(widget["note"], "Stock count Main");
    EXPECT_EQ(widget["recorded_by_user_id"], "u-1");
    EXPECT_EQ(bolt["id"], "cloud-count-r-1-2");
    EXPECT_EQ(bolt["product_id"], "p-0");
    EXPECT_EQ(bolt["qty"], 0.5);
    EXPECT_EQ(bolt["created_at"], widget["created_at"]);
    const std::string first = widget["number"], second = bolt["number"];
    EXPECT_EQ(std::stoi(second.substr(second.rfind('-') + 1)), std::stoi(first.substr(first.rfind('-') + 1)) + 1);

    EXPECT_DOUBLE_EQ(on_hand("p-1"), 3.0);
    EXPECT_DOUBLE_EQ(on_hand("p-0"), 2.5);
    EXPECT_DOUBLE_EQ(on_hand("p-1", "loc-2"), 7.0);  // another location is not counted

    const json receipt = stored_receipt(*store, "r-1");
    EXPECT_EQ(receipt["command"], "stock.count");
    EXPECT_EQ(json::parse(receipt["result_json"].get<std::string>()), result);
    expect_admitted_alike(receipt, seed_count);

    const auto counts = manifest_counts(*store, "stock.count");
    EXPECT_EQ(count(sheet({{"p-1", 0}}, {{"p-1", 3}}), "r-1"), result);
    EXPECT_EQ(manifest_counts(*store, "stock.count"), counts);
}

TEST_F(StockCountTest, ZeroTinyAndHugeCountsPostExactlyAndUncountedProductsStay) {
    count(sheet({{"p-1", 0}}, {{"p-1", 5}}), "r-zero");
    EXPECT_DOUBLE_EQ(on_hand("p-1"), 0.0);
    EXPECT_DOUBLE_EQ(on_hand("p-2"), 1.0);  // not counted, left alone

    const json tiny = count(sheet({{"p-1", 0.0000001}}, {{"p-1", 0}}), "r-tiny");
    EXPECT_EQ(tiny["writes"][0]["row"]["qty"], 0.0000001);
    const json huge = count(sheet({{"p-2", 1e21}}, {{"p-2", 1}}), "r-huge");
    EXPECT_EQ(huge["writes"][0]["row"]["quantity_after"], 1e21);

    // The sheet may be off by rounding dust, not more.
    EXPECT_EQ(refusal_of([&] { count(sheet({{"p-0", 1}}, {{"p-0", 2.0000000005}}), "r-dust"); }), "(none)");
}

TEST_F(StockCountTest, NumbersContinueTheLocationSeriesAsSavesOneByOneWould) {
    store->entity("company_settings")
        .save({{"id", "settings-1"},
               {"company_id", kCompany},
               {"created_at", kStamp},
               {"updated_at", kStamp},
               {"company_name", "Shop"},
               {"payload", R"({"numbering":{"perLocation":true}})"}});
    json wide = movement("old-1", "purchase_receipt", 0.0);
    wide["number"] = "M-MAI-099999";  // a wider counter than the default four digits
    wide["qty"] = 0.0;
    store->entity("stock_movements").save(wide);
    const json writes =
        count(sheet({{"p-0", 0}, {"p-1", 0}, {"p-2", 0}}, {{"p-0", 2}, {"p-1", 5}, {"p-2", 1}}))["writes"];
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0]["row"]["number"], "M-MAI-100000");
    EXPECT_EQ(writes[1]["row"]["number"], "M-MAI-100001");
    EXPECT_EQ(writes[2]["row"]["number"], "M-MAI-100002");
    EXPECT_EQ(orvik_store::stock::next_location_number(*store, "stock_movements", "M", "loc-1"), "M-MAI-100003");
}

TEST_F(StockCountTest, RefusalsChangeNothing) {
    const std::string moved = "Stock moved at this location since the count sheet was opened. Count again.";
    const struct {
        std::string actor;
        json payload;
        std::string sentence;
    } cases[] = {
        {"u-ghost", sheet({{"p-1", 3}}, {{"p-1", 5}}), "This record is unavailable in this business."},
        {"u-sales", sheet({{"p-1", 3}}, {{"p-1", 5}}), "Inventory permission is required to post a count."},
        {"u-1",
         {{"locationId", "loc-off"}, {"counts", {{"p-1", 3}}}, {"expected", {{"p-1", 5}}}},
         "Select an active location."},
        {"u-1", {{"locationId", "loc-1"}}, "Enter at least one counted quantity."},
        {"u-1", sheet(json::object(), json::object()), "Enter at least one counted quantity."},
        {"u-1", sheet(json::array({3}), json::object()), "Enter at least one counted quantity."},
        {"u-1", sheet({{"p-1", -1}}, {{"p-1", 5}}), "Counted quantities must be zero or more."},
        {"u-1", sheet({{"p-1", "3"}}, {{"p-1", 5}}), "Counted quantities must be zero or more."},
        {"u-1", sheet({{"p-1", nullptr}}, {{"p-1", 5}}), "Counted quantities must be zero or more."},
        {"u-1", sheet({{"p-svc", 1}}, {{"p-svc", 0}}), "A counted product cannot be counted."},
        {"u-1", sheet({{"p-off", 1}}, {{"p-off", 0}}), "A counted product cannot be counted."},
        {"u-1", sheet({{"p-none", 1}}, {{"p-none", 0}}), "A counted product cannot be counted."},
        {"u-1", {{"locationId", "loc-1"}, {"counts", {{"p-1", 3}}}}, moved},
        {"u-1", sheet({{"p-1", 3}, {"p-2", 2}}, {{"p-1", 5}}), moved},
        {"u-1", sheet({{"p-1", 3}}, {{"p-1", "5"}}), moved},
        {"u-1", sheet({{"p-1", 3}}, {{"p-1", 5.000000002}}), moved},
        {"u-1", sheet({{"p-1", 5}, {"p-2", 1}}, {{"p-1", 5}, {"p-2", 1}}),
         "Nothing to adjust: every count matches what is on hand."},
    };
    const auto counts = manifest_counts(*store, "stock.count");
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { count(c.payload, "r-refused", c.actor); }), c.sentence) << c.payload.dump();
        EXPECT_EQ(manifest_counts(*store, "stock.count"), counts) << c.payload.dump();
    }
}

}  // namespace
