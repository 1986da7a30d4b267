#include "orvik_store/operation_receipts/sale_steps.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "orvik_store/store/error.hpp"
#include "orvik_store/store/store.hpp"
#include "support/store_rows.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;
using orvik_store::store::StoreError;

std::string step_refusal(const std::function<void()>& call) {
    try {
        call();
    } catch (const StoreError& e) {
        return e.what();
    }
    return "(none)";
}

TEST(SaleStepsTest, OnlyAnUntouchedOpenOrderAtTheExpectedVersionPasses) {
    auto store = Store::open_memory(kCompany);
    auto orders = store->entity("sales_orders");
    const auto order = [&](const std::string& id, const json& changes) {
        json row = sales_order(id, 3);
        row["status"] = "open";
        row.update(changes);
        orders.save(row);
    };
    order("open", json::object());
    order("done", {{"status", "complete"}});
    order("paid", {{"paid", 5.0}});
    order("gone", {{"deleted_at", kStamp}});
    order("picked", json::object());
    store->entity("stock_movements").save(movement("m-1", "sale", -1));
    store->connection().exec("UPDATE stock_movements SET related_document_id='picked'");

    const auto payload = [](const char* id, json version) {
        return json{{"salesOrderId", id}, {"expectedVersion", version}};
    };
    EXPECT_EQ(untouched_order(*store, payload("open", 3), "cancel")["id"], "open");
    const struct {
        json payload;
        const char* verb;
        const char* refusal;
    } cases[] = {
        {payload("nope", 3), "cancel", "This sales order is no longer available."},
        {payload("gone", 3), "cancel", "This sales order is no longer available."},
        {payload("open", 2), "discount", "This sales order changed. Review it again before you discount it."},
        {{{"salesOrderId", "open"}}, "cancel", "This sales order changed. Review it again before you cancel it."},
        {payload("open", 3.0), "cancel", "This sales order changed. Review it again before you cancel it."},
        {payload("done", 3), "cancel", "Only an open sales order can be canceled here."},
        {payload("done", 3), "discount", "Only an open sales order can be discounted here."},
        {payload("paid", 3), "cancel",
         "This order has been invoiced, paid or picked, so it can no longer be changed here."},
        {payload("picked", 3), "cancel",
         "This order has been invoiced, paid or picked, so it can no longer be changed here."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(step_refusal([&] { untouched_order(*store, c.payload, c.verb); }), c.refusal) << c.payload.dump();
}

TEST(SaleStepsTest, ReversalRecordsAndDrawerShifts) {
    EXPECT_EQ(reversal_record({{"allocations_json", R"([{"applied":4,"documentId":"so-1"}])"}}, "sales_order_id"),
              (std::vector<Allocation>{{"so-1", 4.0}}));
    EXPECT_TRUE(reversal_record({{"allocations_json", "[]"}, {"sales_order_id", "so-9"}}, "sales_order_id").empty());
    EXPECT_EQ(
        reversal_record({{"allocations_json", "{"}, {"sales_order_id", "so-9"}, {"amount", 7.5}}, "sales_order_id"),
        (std::vector<Allocation>{{"so-9", 7.5}}));
    EXPECT_EQ(step_refusal([] {
                  reversal_record({{"allocations_json", "{"}, {"sales_order_id", ""}}, "sales_order_id");
              }),
              "This payment has no record of the orders it paid. Reverse it on the device that recorded it.");

    const std::vector<json> shifts{{{"id", "s-1"}, {"device_id", "till-1"}, {"status", "closed"}},
                                   {{"id", "s-2"}, {"device_id", "till-2"}, {"status", "open"}},
                                   {{"id", "s-3"}, {"device_id", "till-1"}, {"status", "open"}},
                                   {{"id", "s-4"}, {"device_id", "till-1"}, {"status", "open"}}};
    EXPECT_EQ(drawer_shift(shifts, "s-2"), "s-2");
    EXPECT_EQ(drawer_shift(shifts, "s-1"), "s-3");
    EXPECT_EQ(drawer_shift(shifts, "s-9"), std::nullopt);
    EXPECT_EQ(drawer_shift(shifts, std::nullopt), std::nullopt);
    EXPECT_EQ(drawer_shift(std::vector<json>{{{"id", "s-1"}, {"device_id", "till-1"}, {"status", "closed"}}}, "s-1"),
              std::nullopt);
}

}  // namespace
