#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_core/stock/inventory_onhand.hpp"
#include "orvik_core/stock/low_stock_alert.hpp"
#include "orvik_core/stock/stock_availability.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;
using Movement = orvik_core::sales::FulfillmentStockMovement;

TEST(OnHandTest, SumsByProductLocationAndSublocation) {
    std::vector<stock::OnHandMovement> ms{
        stock::OnHandMovement::from("p1", "main", std::nullopt, json("12.5")),
        stock::OnHandMovement::from("p1", "main", "bin-a", json(3)),
        stock::OnHandMovement::from("p1", "back", std::nullopt, json("abc")),
        stock::OnHandMovement::from("p2", "main", std::nullopt, json(nullptr)),
        stock::OnHandMovement::from("p1", "back", std::nullopt, json(-2)),
        stock::OnHandMovement::from("p1", "main", "bin-a", json("")),
    };
    EXPECT_EQ(stock::compute_product_on_hand("p1", ms), 13.5);
    EXPECT_EQ(stock::compute_product_on_hand("P1", ms), 0);
    EXPECT_EQ(stock::compute_location_on_hand("p1", "main", ms), 15.5);
    EXPECT_EQ(stock::compute_sublocation_on_hand("p1", "main", std::nullopt, ms), 12.5);
    EXPECT_EQ(stock::compute_sublocation_on_hand("p1", "main", std::string("bin-a"), ms), 3);
    EXPECT_EQ(stock::compute_on_hand_by_product(ms), (stock::OrderedQuantities{{"p1", 13.5}, {"p2", 0}}));
    const std::string key = stock::on_hand_by_product_location_key("p1", "main");
    EXPECT_EQ(key, std::string("p1\x1fmain"));
    EXPECT_EQ(key.size(), 7u);
    auto by_place = stock::compute_on_hand_by_product_location(ms);
    ASSERT_EQ(by_place.size(), 3u);
    EXPECT_EQ(by_place[0], (std::pair<std::string, double>{key, 15.5}));
    EXPECT_EQ(by_place[1].second, -2);
    EXPECT_TRUE(stock::compute_on_hand_by_product({}).empty());
}

TEST(ReservedQuantityTest, OpenOrdersReserveWhatIsNotYetTaken) {
    std::vector<stock::AvailabilityOrder> orders{{"o1", "open", "SO-1", "Net 30"},     {"o2", "Open", "SO-2", ""},
                                                 {"o3", "draft", "SO-3", ""},          {"o4", "open", "POS-4", ""},
                                                 {"o5", "open", "SO-5", "POS credit"}, {"o6", "open", "SO-6", ""}};
    std::vector<stock::AvailabilityLine> lines{{"o6", "p", 2}, {"o1", "p", 6}, {"o1", "p", 4}, {"o2", "p", 5},
                                               {"o3", "p", 5}, {"o4", "p", 5}, {"o5", "p", 5}, {"o1", "q", 9}};
    std::vector<Movement> ms{{"L", "p", -4, "sale", "o1", ""},
                             {"L", "p", -3, "sale", "o1", ""},
                             {"L", "p", -5, "sale", "o1", "Reversed return of SR-1"},
                             {"L", "p", -5, "sale", std::nullopt, ""},
                             {"L", "q", -5, "sale", "o1", ""},
                             {"L", "p", -2, "sale", "o6", ""}};
    auto rows = stock::reserved_quantity_by_product("p", orders, lines, ms);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (stock::ReservedOrderProduct{"o1", "p", 3}));
}

TEST(LowStockTest, SelectionRules) {
    auto product = [](const char* id, double on_hand, double reorder) {
        stock::LowStockProduct p;
        p.product_id = id;
        p.name = id;
        p.sku = std::string("SKU-") + id;
        p.product_type = "standard";
        p.on_hand = on_hand;
        p.reorder_point = reorder;
        return p;
    };
    auto at_point = product("a", 5, 5);
    auto below = product("b", 4.99, 5);
    auto zero_point = product("c", -1, 0);
    auto service = product("d", 0, 5);
    service.product_type = "service";
    auto non_stocked = product("e", 0, 5);
    non_stocked.product_type = "non_stocked";
    auto inactive = product("f", 0, 5);
    inactive.active = false;
    auto deleted = product("g", 0, 5);
    deleted.deleted_at = "2024-01-01";
    auto untracked = product("h", 0, 5);
    untracked.tracks_inventory = false;
    auto empty_mark = product("i", 1, 5);
    empty_mark.deleted_at = "";
    auto nan_stock = product("j", std::nan(""), 5);
    auto low = stock::low_stock_products(
        {at_point, below, zero_point, service, non_stocked, inactive, deleted, untracked, empty_mark, nan_stock});
    ASSERT_EQ(low.size(), 2u);
    EXPECT_EQ(low[0].product_id, "i");
    EXPECT_EQ(low[1].product_id, "b");
}

TEST(LowStockTest, AlertNamesTheFirstThree) {
    auto product = [](const char* name, double on_hand) {
        stock::LowStockProduct p;
        p.product_id = name;
        p.name = name;
        p.sku = "S-" + std::string(name);
        p.on_hand = on_hand;
        p.reorder_point = 10;
        return p;
    };
    EXPECT_FALSE(stock::build_low_stock_alert({}));
    auto five = stock::build_low_stock_alert(
        {product("Milk", 1), product("Eggs", 2), product("Rice", 2), product("Salt", 3), product("Tea", 4)});
    ASSERT_TRUE(five);
    EXPECT_EQ(five->message, "Milk, Eggs, Rice +2 more");
    EXPECT_EQ(five->count, 5);
    EXPECT_EQ(five->products.size(), 5u);
    auto unnamed = product("", 1);
    auto three = stock::build_low_stock_alert({product("Milk", 1), unnamed, product("Rice", 0)});
    EXPECT_EQ(three->message, "Rice, Milk, S-");
}
