#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stock/costing/stock_costing_receive.hpp"

namespace stock = orvik_core::stock;
namespace purchasing = orvik_core::purchasing;
using nlohmann::json;

namespace {

stock::CostMovement receipt(const std::string& id, const std::string& day, double qty, double cost) {
    stock::CostMovement m;
    m.id = id;
    m.product_id = "P";
    m.location_id = "L1";
    m.type = "receipt";
    m.day = day;
    m.qty = qty;
    m.unit_cost = cost;
    return m;
}

purchasing::Catalog catalog_with_price(double standard, double cost) {
    purchasing::Catalog c;
    purchasing::Product p;
    p.id = "P";
    p.unit_price = standard;
    p.unit_cost = cost;
    p.unit = "piece";
    c.products.push_back(p);
    return c;
}

stock::CostingSettings costing_settings(const char* text) {
    return stock::CostingSettings::from_value(json::parse(text));
}

}  // namespace

TEST(ReceiveSuggestionTest, MovingAverageRaisesTheCost) {
    auto s = costing_settings(R"({"periods":[{"method":"average"}],"roundTo":1})");
    stock::ProductLedger ledger("P", stock::Method::Average);
    ledger.apply(receipt("r1", "2024-01-01", 10, 100));
    auto suggestion =
        stock::receive_suggestion(s, catalog_with_price(150, 90), ledger, {"P", 10, 120}, "2024-02-01", 0);
    EXPECT_EQ(suggestion.old_cost, 100);
    EXPECT_EQ(suggestion.new_cost, 110);
    EXPECT_EQ(suggestion.direction, "up");
    EXPECT_TRUE(suggestion.suggest);
    ASSERT_EQ(suggestion.rows.size(), 1u);
    EXPECT_EQ(suggestion.rows[0].suggested, 165);
    EXPECT_EQ(suggestion.rows[0].target, "product");
    EXPECT_FALSE(suggestion.days_of_old_stock);
}

TEST(ReceiveSuggestionTest, FifoLowerCostSuggestsOnlyWhenAllowed) {
    stock::ProductLedger ledger("P", stock::Method::Fifo);
    ledger.apply(receipt("r1", "2024-01-01", 30, 100));
    auto off = stock::receive_suggestion(costing_settings("{}"), catalog_with_price(150, 90), ledger, {"P", 5, 95},
                                         "2024-02-01", 45);
    EXPECT_EQ(off.new_cost, 95);
    EXPECT_EQ(off.direction, "down");
    EXPECT_FALSE(off.suggest);
    EXPECT_TRUE(off.rows.empty());
    EXPECT_EQ(*off.days_of_old_stock, 20);
    EXPECT_EQ(off.older_costs, std::vector<double>{100});
    auto on = stock::receive_suggestion(costing_settings(R"({"suggestLower":true})"), catalog_with_price(150, 90),
                                        ledger, {"P", 5, 95}, "2024-02-01", 45);
    EXPECT_TRUE(on.suggest);

    stock::ProductLedger fresh("P", stock::Method::Fifo);
    auto first =
        stock::receive_suggestion(costing_settings("{}"), purchasing::Catalog{}, fresh, {"P", 5, 95}, "2024-02-01", 0);
    EXPECT_EQ(first.old_cost, 0);
    EXPECT_EQ(first.direction, "up");
    EXPECT_FALSE(first.suggest);
    EXPECT_EQ(first.last_delivery_cost, 0);
}

TEST(PriceRowsTest, StandardAndPercentOffRows) {
    auto catalog = catalog_with_price(1000, 800);
    purchasing::PriceList list;
    list.id = "vip";
    list.name = "VIP";
    list.status = "active";
    list.pricing_mode = "percent_off";
    list.percent_off = 10;
    list.rounding = 50;
    catalog.lists.push_back(list);
    purchasing::PriceList inactive = list;
    inactive.id = "old";
    inactive.status = "archived";
    catalog.lists.push_back(inactive);
    auto rows = stock::price_rows(catalog, "P", "2024-02-01", 800, 880, 50);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].suggested, 1100);
    EXPECT_EQ(rows[0].margin_before, 20);
    EXPECT_EQ(rows[0].margin_if_kept, 12);
    EXPECT_FALSE(rows[0].unit_id);
    EXPECT_EQ(rows[0].unit_name, "piece");
    EXPECT_EQ(rows[1].list_id, "vip");
    EXPECT_EQ(rows[1].basis, "percent");
    EXPECT_EQ(rows[1].now, 900);
    EXPECT_EQ(rows[1].suggested, 1000);
    EXPECT_TRUE(rows[1].follows_standard);
    EXPECT_EQ(rows[1].target, "follows");
    EXPECT_TRUE(stock::price_rows(catalog, "missing", "2024-02-01", 800, 880, 50).empty());
    EXPECT_EQ(rows[1].to_value()["unitId"], nullptr);
}

TEST(PriceRowsTest, PackUnitsComeFirstAndTypedListsPointAtTheirRow) {
    auto catalog = catalog_with_price(100, 80);
    purchasing::Unit box;
    box.id = "box";
    box.product_id = "P";
    box.name = "box";
    box.factor = 12;
    box.unit_price = 1100;
    catalog.units.push_back(box);
    purchasing::PriceList trade;
    trade.id = "trade";
    trade.name = "Trade";
    trade.status = "active";
    trade.pricing_mode = "fixed";
    catalog.lists.push_back(trade);
    purchasing::ListPrice row;
    row.id = "lp1";
    row.price_level_id = "trade";
    row.product_id = "P";
    row.product_unit_id = "box";
    row.unit_price = 1000;
    catalog.prices.push_back(row);
    purchasing::ListPrice cheap_break = row;
    cheap_break.id = "lp2";
    cheap_break.min_quantity = 10;
    cheap_break.unit_price = 900;
    catalog.prices.push_back(cheap_break);
    auto rows = stock::price_rows(catalog, "P", "2024-02-01", 80, 88, 10);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(*rows[0].unit_id, "box");
    EXPECT_EQ(rows[0].target, "unit");
    EXPECT_EQ(rows[0].suggested, 1210);
    EXPECT_EQ(rows[1].target, "product");
    EXPECT_EQ(rows[2].basis, "typed");
    EXPECT_EQ(*rows[2].price_id, "lp1");
    EXPECT_EQ(rows[2].suggested, 1100);
    EXPECT_EQ(*rows[2].break_under_cost, 10);
    EXPECT_EQ(rows[2].target, "list_price");
}

TEST(ReceiveSuggestionsViewTest, BadLinesGiveNoSuggestions) {
    const json lines = json::parse(R"([{"productId":"P","qty":1,"unitCost":5},{"productId":"P","qty":1}])");
    EXPECT_TRUE(
        orvik_core::stock::receive_suggestions(json::object(), json::object(), json::array(), lines, "2024-02-01")
            .empty());
    const json good = json::parse(R"([{"productId":"P","qty":1,"unitCost":5}])");
    auto out = orvik_core::stock::receive_suggestions(json::object(), json("not a catalog"), json::array(), good,
                                                      "2024-02-01");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0]["deliveryCost"], 5.0);
    EXPECT_EQ(out[0]["rows"], json::array());
}

TEST(SuggestPriceTest, KeepsTheMarginAndRounds) {
    EXPECT_EQ(stock::suggest_price(69046, 1, 1, 100), 69000);
    EXPECT_EQ(stock::suggest_price(69046, 1, 1, 50), 69050);
    EXPECT_EQ(stock::suggest_price(500, 0, 10, 100), 500);
    EXPECT_EQ(stock::suggest_price(500, 4, 5, 0), 625);
    EXPECT_EQ(stock::suggest_price(0, 4, 5, 10), 0);
}
