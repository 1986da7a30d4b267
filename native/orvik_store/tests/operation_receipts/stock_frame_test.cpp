#include "orvik_store/operation_receipts/stock_frame.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "operation_receipts/stock_operation_rows.hpp"

namespace {

using namespace orvik_store::operation_receipts;
using namespace orvik_store::test_support;
using orvik_store::store::Store;

TEST(StockFrameTest, TheMovementPrefixIsTheTrimmedSettingOrM) {
    const struct {
        json settings;
        std::string prefix;
    } cases[] = {
        {{{"numbering", {{"stockMovementPrefix", " K "}}}}, "K"},
        {{{"numbering", {{"stockMovementPrefix", "  "}}}}, "M"},
        {{{"numbering", {{"stockMovementPrefix", 7}}}}, "M"},
        {{{"numbering", "SM"}}, "M"},
        {json::object(), "M"},
        {json::array(), "M"},
    };
    for (const auto& c : cases) EXPECT_EQ(movement_prefix(c.settings), c.prefix) << c.settings.dump();
}

TEST(StockFrameTest, EachStockCommandAsksItsOwnPermission) {
    auto store = Store::open_memory(kCompany);
    seed_stock_business(*store);
    // An owner may run them all; a sales user may ship but not touch inventory or receive goods.
    const struct {
        const char* command;
        std::string refusal;
    } cases[] = {
        {"stock.adjust", "Stock adjustment permission is required."},
        {"stock.count", "Inventory permission is required to post a count."},
        {"stock.transfer.dispatch", "Inventory permission is required to transfer stock."},
        {"stock.assemble", "Inventory permission is required to build an assembly."},
        {"stock.receive", "Receiving permission is required."},
        {"order.fulfill", "(none)"},
        {"order.ship", "(none)"},
        {"order.ship.edit", "Shipment permission is required to manage shipments."},
        {"order.ship.cancel", "Shipment permission is required to manage shipments."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(refusal_of([&] { require_stock_permission(*store, c.command, "u-sales"); }), c.refusal) << c.command;
        EXPECT_EQ(refusal_of([&] { require_stock_permission(*store, c.command, "u-1"); }), "(none)") << c.command;
    }
    EXPECT_EQ(stock_permission("sale.void"), nullptr);
}

}  // namespace
