#include "orvik_store/operation_receipts/shipments/shipment_rows.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "operation_receipts/shipments/shipment_fixture.hpp"
#include "orvik_store/operation_receipts/receipts.hpp"

namespace {

using namespace orvik_store::test_support;
using namespace orvik_store::operation_receipts::shipments;
using orvik_store::operation_receipts::replay;
using orvik_store::store::Store;

TEST(ShipmentRowsTest, StoredLinesTextBecomesTheWorkingArray) {
    const struct {
        const char* name;
        json lines;
        json parsed;
    } cases[] = {
        {"empty", "[]", json::array()},
        {"lines", R"([{"productId":"P","quantity":2.0}])", json::array({{{"productId", "P"}, {"quantity", 2.0}}})},
        {"not json", "[{", json::array()},
        {"not text", json::array({1}), json::array()},
        {"null", nullptr, json::array()},
        {"an object", R"({"a":1})", json{{"a", 1}}},
    };
    for (const auto& c : cases) {
        const json shipment =
            camel({{"id", "s-1"}, {"tracking_url", "u"}, {"shipping_address_id", nullptr}, {"lines", c.lines}});
        EXPECT_EQ(shipment,
                  (json{{"id", "s-1"}, {"trackingUrl", "u"}, {"shippingAddressId", nullptr}, {"lines", c.parsed}}))
            << c.name;
    }
}

TEST(ShipmentRowsTest, WorkingFormsRoundTripThroughTheStoredRow) {
    const json shipment = {
        {"id", "s-1"},
        {"companyId", kCompany},
        {"version", 2},
        {"deletedAt", nullptr},
        {"shippingAddressId", "a-1"},
        {"cancelReason", ""},
        {"lines", json::array({{{"sku", "X"}, {"quantity", 2.0}, {"id", "s-1-1"}, {"productId", "P"}}})},
    };
    const json row = stored(shipment);
    EXPECT_EQ(row.at("company_id"), kCompany);
    EXPECT_EQ(row.at("shipping_address_id"), "a-1");
    EXPECT_EQ(row.at("cancel_reason"), "");
    EXPECT_EQ(row.at("lines"), R"([{"id":"s-1-1","productId":"P","quantity":2.0,"sku":"X"}])");
    EXPECT_EQ(camel(row), shipment);
}

TEST(ShipmentRowsTest, ListsEveryLiveShipmentAndSavesByReadingBack) {
    auto store = Store::open_memory(kCompany);
    auto table = store->entity("shipments");
    table.save(shipment_row("s-1", "SHP-0001", "[]"));
    table.save(shipment_row("s-2", "SHP-0002", "[]", "cancelled", "so-9"));
    json gone = shipment_row("s-3", "SHP-0003", "[]");
    gone["deleted_at"] = kStamp;
    table.save(gone);
    json foreign = shipment_row("s-4", "SHP-0004", "[]");
    foreign["company_id"] = "co-2";
    table.save(foreign);

    const auto list = orvik_store::operation_receipts::shipments::shipments(*store);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].at("id"), "s-1");
    EXPECT_EQ(list[1].at("status"), "cancelled");
    EXPECT_EQ(list[1].at("salesOrderId"), "so-9");

    json row = shipment_row("s-5", "SHP-0005", R"([{"quantity":1.0}])");
    row["version"] = 3.0;  // a planner's version; the column keeps integers
    const json back = store->transaction([&](Store& s) { return save(s, row); });
    EXPECT_EQ(back, table.by_id("s-5").value());
    EXPECT_EQ(back.at("version"), 3);
    EXPECT_TRUE(back.at("version").is_number_integer());
    EXPECT_EQ(back.at("tracking_url"), "");  // column defaults fill what the row leaves out
}

TEST(ShipmentRowsTest, SavedAnswersTheFirstResultOfARequest) {
    auto store = Store::open_memory(kCompany);
    EXPECT_FALSE(replay(*store, "r1"));
    auto receipts = store->entity("backoffice_operation_receipts");
    const auto receipt = [](const char* id, const char* request, json result) {
        json row = {{"id", id},
                    {"company_id", kCompany},
                    {"created_at", kStamp},
                    {"updated_at", kStamp},
                    {"version", 1},
                    {"request_id", request},
                    {"command", "order.ship"},
                    {"actor_id", "u"},
                    {"device_id", "d"},
                    {"body_hash", "h"},
                    {"result_json", std::move(result)}};
        return row;
    };
    receipts.save(receipt("op-r1", "r1", R"({"action":"order.ship"})"));
    receipts.save(receipt("op-r1b", "r1", R"({"action":"later"})"));
    receipts.save(receipt("op-r2", "r2", "not json"));
    // The schema keeps "result_json" not null; empty text is what a lost result leaves.
    receipts.save(receipt("op-r3", "r3", ""));
    EXPECT_EQ(replay(*store, "r1"), (json{{"action", "order.ship"}}));
    EXPECT_EQ(refusal_of([&] { replay(*store, "r2"); }), "The saved result is unreadable.");
    EXPECT_EQ(refusal_of([&] { replay(*store, "r3"); }), "The saved result is unreadable.");
}

}  // namespace
