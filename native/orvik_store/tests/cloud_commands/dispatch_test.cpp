#include "orvik_store/cloud_commands/dispatch.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/order_ops_fixture.hpp"
#include "support/operation_support.hpp"

namespace {

using namespace orvik_store::test_support;
using orvik_store::cloud_commands::CommandCall;
using orvik_store::cloud_commands::dispatch_operation;
using orvik_store::store::Store;

class DispatchTest : public ::testing::Test {
  protected:
    void SetUp() override {
        seed_order_ops_users(*store);
        store->entity("sales_orders").save(open_sales_order("so-1"));
    }

    json cancel(const char* type, const char* family, const json& payload, const char* request = "req-1") {
        return dispatch_operation(*store, CommandCall{type, family, "u-owner", "dev-hub", request, &payload, &context});
    }

    std::unique_ptr<Store> store = Store::open_memory(kCompany);
    const json context = command_context("req-1");
};

TEST_F(DispatchTest, ACommandRunsItsOperationOnceAndLeavesItsReceipt) {
    const json payload = {{"action", "cancel"}, {"salesOrderId", "so-1"}, {"expectedVersion", 3}};
    const json result = cancel("sale.cancel", "settlement", payload);
    EXPECT_EQ(result["action"], "sale.cancel");
    EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["status"], "cancelled");
    const auto counts = manifest_counts(*store, "sale.cancel");
    EXPECT_EQ(cancel("sale.cancel", "settlement", payload), result);
    EXPECT_EQ(manifest_counts(*store, "sale.cancel"), counts);
}

TEST_F(DispatchTest, CommandsOfAnotherFamilyOrActionAreRefusedBeforeAnythingRuns) {
    const auto before = manifest_counts(*store, "sale.cancel");
    const json cancel_payload = {{"action", "cancel"}, {"salesOrderId", "so-1"}, {"expectedVersion", 3}};
    const struct {
        const char* type;
        const char* family;
        json payload;
        const char* refusal;
    } cases[] = {
        {"sale.teleport", "settlement", cancel_payload, "This command operation is unsupported."},
        {"sale.cancel", "stock", cancel_payload, "This command operation is unsupported."},
        {"sale.cancel", "", cancel_payload, "This command operation is unsupported."},
        {"sale.cancel",
         "settlement",
         {{"action", "discount"}, {"salesOrderId", "so-1"}},
         "The command payload names a different operation."},
        {"sale.cancel", "settlement", {{"salesOrderId", "so-1"}}, "The command payload names a different operation."},
        {"sale.cancel",
         "settlement",
         {{"action", "cancel"}, {"salesOrderId", "so-1"}, {"expectedVersion", 2}},
         "This sales order changed. Review it again before you cancel it."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { cancel(c.type, c.family, c.payload); }), c.refusal) << c.type << " " << c.family;
        EXPECT_EQ(manifest_counts(*store, "sale.cancel"), before);
        EXPECT_EQ(stored_row(*store, "sales_orders", "so-1")["status"], "open");
    }
}

}  // namespace
