#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "stock/costing/stock_costing_views.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;

namespace {

json movement_row(const std::string& id, const std::string& product, const std::string& type, const std::string& date,
                  double qty, double cost, const std::string& location = "L1") {
    return json{{"id", id},   {"product_id", product}, {"location_id", location},   {"type", type}, {"date", date},
                {"qty", qty}, {"unit_cost", cost},     {"created_at", date + "T00"}};
}

const json kNoSettings = json::object();

}  // namespace

TEST(CostingViewsTest, MethodSinceAndScheduled) {
    auto none = stock::costing_overview(kNoSettings, json::array(), json::array(), "2024-05-01");
    EXPECT_EQ(none["method"], "fifo");
    EXPECT_TRUE(none["since"].is_null());
    EXPECT_TRUE(none["lotsBegan"].is_null());
    EXPECT_TRUE(none["scheduled"].is_null());

    const json tomorrow = json::parse(R"({"periods":[{"method":"average","from":"2024-05-02"}]})");
    auto overview = stock::costing_overview(tomorrow, json::array(), json::array(), "2024-05-01");
    EXPECT_EQ(overview["method"], "average");
    EXPECT_TRUE(overview["since"].is_null());
    EXPECT_EQ(overview["scheduled"], json::parse(R"({"method":"average","from":"2024-05-02"})"));
    auto value = stock::stock_value(tomorrow, json::array(), json::array(), "2024-05-01", 30);
    EXPECT_EQ(value["since"], "2024-05-02");
    EXPECT_EQ(value["lotsBegan"], "2024-05-02");
}

TEST(CostingViewsTest, OverviewCounts) {
    const json settings = json::parse(R"({"periods":[{"method":"fifo","from":"2024-02-01"}]})");
    json ms = json::array(
        {movement_row("a", "p1", "receipt", "2024-01-10", 5, 2), movement_row("b", "p1", "sale", "2024-02-10", -2, 0),
         movement_row("c", "p2", "receipt", "2024-01-10", 3, 1), movement_row("d", "p2", "sale", "2024-02-10", -3, 0),
         movement_row("e", "p3", "receipt", "2024-03-01", 4, 5)});
    auto o = stock::costing_overview(settings, ms, json::array(), "2024-04-01");
    EXPECT_EQ(o["lotsOnHand"], 2);
    EXPECT_EQ(o["products"], 2);
    EXPECT_EQ(o["openingLots"], 2);
    EXPECT_EQ(o["openingLotsWithStock"], 1);
    EXPECT_EQ(o["valueNow"], 26.0);
    EXPECT_EQ(o["settings"]["periods"][0]["from"], "2024-02-01");
}

TEST(StockValueTest, AgeBandsOldestAndOlderThan60) {
    // One lot of 1 at cost 1 per receipt day; today is 2024-06-30.
    const char* days[] = {"2024-06-16" /* 14 */, "2024-06-15" /* 15 */, "2024-05-31" /* 30 */, "2024-05-30" /* 31 */,
                          "2024-05-01" /* 60 */, "2024-04-30" /* 61 */, "2024-04-30" /* 61 */};
    json ms = json::array();
    int n = 0;
    for (const char* d : days) ms.push_back(movement_row("r" + std::to_string(n++), "p", "receipt", d, 1, 1));
    auto v = stock::stock_value(kNoSettings, ms, json::array(), "2024-06-30", 30);
    EXPECT_EQ(v["ageBands"], json::array({1.0, 2.0, 2.0, 2.0}));
    EXPECT_EQ(v["olderThan60"], json::parse(R"({"lots":2,"value":2.0})"));
    EXPECT_EQ(v["oldest"]["ageDays"], 61);
    EXPECT_EQ(v["lots"], 7);
    EXPECT_EQ(v["rows"][0]["lots"][0]["ageDays"], 61);
}

TEST(StockValueTest, ProductsAverageBandAndCostWentUp) {
    const json products = json::parse(
        R"([{"id":"gone","isActive":false,"unitCost":1},{"id":"kept","isActive":false,"unitCost":2,"unitPrice":5},{"id":"up","unitCost":3}])");
    json ms = json::array({movement_row("g1", "gone", "adjustment", "2024-06-01", 0, 1),
                           movement_row("k1", "kept", "receipt", "2024-06-01", 2, 2),
                           movement_row("u1", "up", "receipt", "2024-06-01", 1, 10),
                           movement_row("u2", "up", "receipt", "2024-06-10", 1, 10.01),
                           movement_row("f1", "flat", "receipt", "2024-06-01", 1, 10),
                           movement_row("f2", "flat", "receipt", "2024-06-10", 1, 10.0000005)});
    auto v = stock::stock_value(kNoSettings, ms, products, "2024-06-30", 30);
    ASSERT_EQ(v["rows"].size(), 3u);
    EXPECT_EQ(v["rows"][0]["productId"], "flat");
    EXPECT_EQ(v["rows"][1]["productId"], "kept");
    EXPECT_EQ(v["costWentUp"], json::array({"up"}));
    EXPECT_DOUBLE_EQ(v["atSellingPrice"].get<double>(), 10);
    // Unknown product: latest cost is its own average.
    EXPECT_DOUBLE_EQ(v["atLatestPrice"].get<double>(), 2 * 2 + 2 * 3 + (10 + 10.0000005));

    auto average = stock::stock_value(json::parse(R"({"periods":[{"method":"average"}]})"),
                                      json::array({movement_row("a1", "p", "adjustment", "2024-01-01", 4, 2.5)}),
                                      json::array(), "2024-06-30", 30);
    EXPECT_EQ(average["ageBands"], json::array({10.0, 0.0, 0.0, 0.0}));
    EXPECT_TRUE(average["rows"][0]["lots"].empty());
    EXPECT_EQ(average["rows"][0]["method"], "average");
}

TEST(StockValueTest, SeriesAndWindow) {
    json ms = json::array({movement_row("r1", "p", "receipt", "2024-06-28", 10, 1),
                           movement_row("s1", "p", "sale", "2024-06-29", -10, 0),
                           movement_row("r2", "p", "receipt", "2024-06-30", 3, 2)});
    auto v = stock::stock_value(kNoSettings, ms, json::array(), "2024-06-30", 3);
    EXPECT_EQ(v["total"], 6.0);
    EXPECT_EQ(
        v["series"],
        json::parse(
            R"([{"date":"2024-06-28","value":10.0},{"date":"2024-06-29","value":0.0},{"date":"2024-06-30","value":6.0}])"));
    auto one = stock::stock_value(kNoSettings, ms, json::array(), "2024-06-30", 1);
    EXPECT_EQ(one["series"].size(), 1u);
    auto none = stock::stock_value(kNoSettings, ms, json::array(), "2024-06-30", 0);
    EXPECT_TRUE(none["series"].empty());
    // A product with nothing left has no row but counts in the total.
    json gone = json::array(
        {movement_row("r1", "p", "receipt", "2024-06-28", 1, 1), movement_row("s1", "p", "sale", "2024-06-29", -1, 0)});
    auto empty = stock::stock_value(kNoSettings, gone, json::array(), "2024-06-30", 2);
    EXPECT_TRUE(empty["rows"].empty());
    EXPECT_EQ(empty["products"], 0);

    json landed = movement_row("lc", "p", "landed_cost", "2024-06-30", 0, 1);
    landed["related_document_line_id"] = "r2";
    landed["cost_lots"] = R"([{"lot":null,"qty":2,"cost":1,"expensed":true}])";
    json old = movement_row("lc0", "p", "landed_cost", "2024-06-01", 0, 1);
    old["cost_lots"] = R"([{"lot":null,"qty":1,"cost":1,"expensed":true}])";
    ms.push_back(landed);
    ms.push_back(old);
    auto with_entries = stock::stock_value(kNoSettings, ms, json::array(), "2024-06-30", 3);
    ASSERT_EQ(with_entries["costEntries"].size(), 1u);
    EXPECT_EQ(with_entries["costEntriesTotal"], 2.0);
}

TEST(CostingViewsTest, ChangeMethodView) {
    auto ok = stock::change_method_settings(json::object(), "weighted_average", "2025-01-01", "2024-12-01");
    ASSERT_TRUE(std::holds_alternative<json>(ok));
    EXPECT_EQ(std::get<json>(ok)["periods"][1]["method"], "average");
    auto refused = stock::change_method_settings(json::object(), "average", "2024-01-01", "2024-12-01");
    EXPECT_EQ(std::get<std::string>(refused),
              "The new method can start today or later, never on a day that has passed.");
}

TEST(ProductCostingTest, SoldLast30DaysNetOfReturns) {
    auto ms = stock::read_movements(json::array({movement_row("s1", "p", "sale", "2024-06-29", -5, 0),
                                                 movement_row("r1", "p", "sales_return", "2024-06-30", 2, 0),
                                                 movement_row("s0", "p", "sale", "2024-05-31", -3, 0),
                                                 movement_row("s9", "p", "sale", "2024-07-01", -9, 0)}));
    EXPECT_EQ(stock::sold_last_30_days(ms, "p", "2024-06-30"), 3);
    auto returns_only =
        stock::read_movements(json::array({movement_row("r1", "p", "sales_return", "2024-06-30", 2, 0)}));
    EXPECT_EQ(stock::sold_last_30_days(returns_only, "p", "2024-06-30"), 0);
}

TEST(ProductCostingTest, CostingTab) {
    json ms = json::array({movement_row("r1", "p", "receipt", "2024-06-01", 2, 3),
                           movement_row("r2", "p", "receipt", "2024-06-01", 2, 4),
                           movement_row("s1", "p", "sale", "2024-06-02", -1, 0)});
    auto tab = stock::product_costing(kNoSettings, ms, "p", 0, "2024-06-30");
    EXPECT_EQ(tab["nextSaleCost"], 3.0);
    EXPECT_EQ(tab["newestLotCost"], 4.0);
    EXPECT_EQ(tab["lastDeliveryCost"], 4.0);
    EXPECT_EQ(tab["locationQty"], json::parse(R"({"L1":3.0})"));
    EXPECT_EQ(tab["lots"].size(), 2u);
    EXPECT_EQ(tab["lots"][0]["ageDays"], 29);
    EXPECT_EQ(tab["deliveries"].size(), 2u);

    ms.push_back(movement_row("s2", "p", "sale", "2024-06-03", -3, 0));
    auto empty = stock::product_costing(kNoSettings, ms, "p", 0, "2024-06-30");
    EXPECT_TRUE(empty["nextSaleCost"].is_null());
    EXPECT_TRUE(empty["newestLotCost"].is_null());
    EXPECT_EQ(empty["lots"].size(), 2u);
    EXPECT_EQ(empty["lots"][0]["emptiedOn"], "2024-06-03");
}

TEST(PreviewMovementTest, IgnoresStaleLotsAndShowsTheEntry) {
    json ms = json::array({movement_row("r1", "p", "receipt", "2024-06-01", 5, 10)});
    json unstock = movement_row("u1", "p", "purchase_unstock", "2024-06-02", -2, 0);
    unstock["cost_lots"] = R"([{"lot":"stale","qty":2,"cost":99}])";
    unstock["cost_status"] = "estimated";
    auto preview = stock::preview_movement(kNoSettings, ms, unstock, 0);
    EXPECT_EQ(preview["unitCost"], 10.0);
    EXPECT_EQ(preview["costLots"][0]["lot"], "r1");
    EXPECT_TRUE(preview["costStatus"].is_null());
    EXPECT_EQ(preview["entry"]["stockValue"], -20.0);
    auto sale = stock::preview_movement(kNoSettings, ms, movement_row("s1", "p", "sale", "2024-06-02", -1, 0), 0);
    EXPECT_TRUE(sale["entry"].is_null());
}

TEST(LineCostsViewTest, SharedAndSingleLines) {
    auto sale = [](const std::string& id, const std::string& product, double qty, const std::string& line,
                   double cost) {
        json r = movement_row(id, product, "sale", "2024-06-01", qty, cost);
        r["related_document_id"] = "SO1";
        if (!line.empty()) r["related_document_line_id"] = line;
        return r;
    };
    json ms = json::array({sale("s1", "a", -4, "l1", 1), sale("s2", "a", -6, "l2", 1), sale("s3", "b", -1, "", 7)});
    json lines = json::parse(
        R"([{"id":"l1","productId":"a","quantity":4,"unitFactor":1},{"id":"l2","productId":"a","quantity":6},{"id":"l3","productId":"b","quantity":1}])");
    auto costs = stock::line_costs(ms, "SO1", lines);
    ASSERT_EQ(costs.size(), 3u);
    EXPECT_EQ(costs[0]["cost"]["cost"], 4.0);
    EXPECT_EQ(costs[1]["cost"]["cost"], 6.0);
    EXPECT_EQ(costs[2]["cost"]["cost"], 7.0);
    EXPECT_EQ(costs[2]["lineId"], "l3");
    EXPECT_TRUE(stock::line_costs(ms, "SO1", json::object()).empty());
    EXPECT_TRUE(stock::line_costs(ms, "SO1", json::parse(R"([{"id":5}])")).empty());
}
