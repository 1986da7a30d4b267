#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/stock/costing/stock_costing_records.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;

TEST(CostingSettingsTest, MissingOrUnusablePeriodsMeanFifoEveryDay) {
    for (const json& value : {json::object(), json{{"periods", json::array()}}, json{{"periods", "average"}},
                              json("costing"), json(nullptr)}) {
        auto s = stock::CostingSettings::from_value(value);
        EXPECT_TRUE(s.periods.empty());
        EXPECT_EQ(s.method_on("2024-05-01"), stock::Method::Fifo);
        EXPECT_TRUE(s.suggest_prices);
        EXPECT_EQ(s.round_to, 100);
        EXPECT_FALSE(s.suggest_lower);
    }
}

TEST(CostingSettingsTest, PeriodsAreSortedAndMethodFollowsTheLastBegunPeriod) {
    auto s = stock::CostingSettings::from_value(
        json::parse(R"({"periods":[{"method":"average","from":"2025-01-01"},{"method":"fifo","from":"2024-01-01"}]})"));
    ASSERT_EQ(s.periods.size(), 2u);
    EXPECT_EQ(*s.periods[0].from, "2024-01-01");
    EXPECT_EQ(s.periods[0].method, stock::Method::Fifo);
    EXPECT_EQ(s.periods[1].method, stock::Method::Average);
    EXPECT_EQ(s.method_on("2023-06-30"), stock::Method::Fifo);
    EXPECT_EQ(s.method_on("2025-03-01T10:00:00.000Z"), stock::Method::Average);
    EXPECT_EQ(s.method_on("2024-12-31"), stock::Method::Fifo);

    // A day before the first period takes the first period's method.
    auto avg_first =
        stock::CostingSettings::from_value(json::parse(R"({"periods":[{"method":"average","from":"2024-01-01"}]})"));
    EXPECT_EQ(avg_first.method_on("2020-01-01"), stock::Method::Average);
    EXPECT_EQ(*avg_first.lots_began(), "2024-01-01");
}

TEST(CostingSettingsTest, PeriodFieldsAreReadLeniently) {
    auto s = stock::CostingSettings::from_value(json::parse(R"({"periods":[
        {"method":"weighted_average","from":"2024-06-01T08:00:00Z"},
        {"method":"FIFO","from":""},
        {"method":"Average","from":5},
        {"method":1},
        7
    ]})"));
    ASSERT_EQ(s.periods.size(), 5u);
    // Four periods without a start day come first, in their given order.
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(s.periods[i].from) << i;
        EXPECT_EQ(s.periods[i].method, stock::Method::Fifo) << i;
    }
    EXPECT_EQ(*s.periods[4].from, "2024-06-01");
    EXPECT_EQ(s.periods[4].method, stock::Method::Average);
    const json written = s.to_value();
    EXPECT_EQ(written["periods"][4]["method"], "average");
    EXPECT_TRUE(written["periods"][0]["from"].is_null());
}

TEST(CostingSettingsTest, RoundToAndFlags) {
    struct Case {
        json round_to;
        double expected;
    };
    for (const Case& c :
         {Case{0, 100}, Case{-5, 100}, Case{"abc", 100}, Case{nullptr, 100}, Case{"250", 250}, Case{0.5, 0.5}}) {
        auto s = stock::CostingSettings::from_value(json{{"roundTo", c.round_to}});
        EXPECT_EQ(s.round_to, c.expected) << c.round_to.dump();
    }
    auto s = stock::CostingSettings::from_value(json{{"suggestPrices", "false"}, {"suggestLower", true}});
    EXPECT_TRUE(s.suggest_prices);
    EXPECT_TRUE(s.suggest_lower);
    auto off = stock::CostingSettings::from_value(json{{"suggestPrices", false}});
    EXPECT_FALSE(off.suggest_prices);
}

TEST(CostingSettingsTest, FromSettingsFindsTheSection) {
    const json section = json::parse(R"({"periods":[{"method":"average"}]})");
    EXPECT_EQ(
        stock::CostingSettings::from_settings(json{{"inventory", {{"costing", section}}}}).method_on("2024-01-01"),
        stock::Method::Average);
    EXPECT_EQ(stock::CostingSettings::from_settings(json{{"costing", section}}).method_on("2024-01-01"),
              stock::Method::Average);
    EXPECT_TRUE(stock::CostingSettings::from_settings(json{{"inventory", json::object()}}).periods.empty());
}

TEST(CostingSettingsTest, NormalizeWritesAllKeys) {
    EXPECT_EQ(stock::normalize_costing(json(nullptr)).dump(),
              R"({"periods":[],"roundTo":100.0,"suggestLower":false,"suggestPrices":true})");
}

TEST(CostingSettingsTest, CurrentPeriodAndScheduledChange) {
    auto s = stock::CostingSettings::from_value(json::parse(
        R"({"periods":[{"method":"fifo","from":"2024-01-01"},{"method":"average","from":"2024-07-01"},{"method":"fifo","from":"2025-01-01"}]})"));
    EXPECT_EQ(*s.current_period("2024-07-01")->from, "2024-07-01");
    EXPECT_EQ(*s.scheduled_change("2024-07-01")->from, "2025-01-01");
    EXPECT_FALSE(s.current_period("2023-12-31"));
    EXPECT_EQ(*s.scheduled_change("2023-12-31")->from, "2024-01-01");
    EXPECT_FALSE(s.scheduled_change("2025-01-01"));
}

TEST(CostMovementTest, ReadsRowsFromEitherKeyForm) {
    auto m = stock::CostMovement::from_row(json::parse(R"({
        "id":"m1","productId":"p1","location_id":"l1","type":"receipt","date":"2024-03-01T10:00:00Z",
        "qty":"5","unit_cost":null,"unitCost":12,"related_document_id":"","relatedDocumentLineId":"r9",
        "deleted_at":null,"deletedAt":"2024-03-02","number":7})"));
    EXPECT_EQ(m.id, "m1");
    EXPECT_EQ(m.product_id, "p1");
    EXPECT_EQ(m.location_id, "l1");
    EXPECT_EQ(m.day, "2024-03-01");
    EXPECT_EQ(m.qty, 5);
    EXPECT_EQ(m.unit_cost, 12);
    EXPECT_FALSE(m.related_document_id);
    EXPECT_EQ(*m.related_document_line_id, "r9");
    EXPECT_TRUE(m.deleted);
    EXPECT_EQ(m.number, "7");
    EXPECT_FALSE(m.cost_lots);

    auto n = stock::CostMovement::from_row(json::parse(R"({"qty":null,"deleted_at":""})"));
    EXPECT_EQ(n.qty, 0);
    EXPECT_FALSE(n.deleted);
}

TEST(CostMovementTest, DeliveryOnlyForCostChangesAndCorrections) {
    stock::CostMovement m;
    m.related_document_line_id = "r1";
    for (const char* type : {"landed_cost", "receipt_correction", "cost_correction"}) {
        m.type = type;
        EXPECT_EQ(m.delivery(), "r1") << type;
    }
    m.type = "receipt";
    EXPECT_FALSE(m.delivery());
}

TEST(CostMovementTest, LotKinds) {
    struct Case {
        const char* type;
        double qty;
        const char* doc_type;
        const char* kind;
    };
    for (const Case& c : {Case{"receipt_correction", 1, "", "correction"},
                          Case{"work_order_produce", 1, "", "assembly"}, Case{"receipt", 1, "", "receipt"},
                          Case{"transfer", 1, "", "transfer"}, Case{"count_adjustment", 1, "", "count"},
                          Case{"adjustment", 1, "stock_transfer", "transfer"}, Case{"sales_return", 1, "", "return"},
                          Case{"sales_return", -1, "", "adjustment"}, Case{"adjustment", 1, "", "adjustment"}}) {
        stock::CostMovement m;
        m.type = c.type;
        m.qty = c.qty;
        if (*c.doc_type) m.related_document_type = c.doc_type;
        EXPECT_EQ(stock::lot_kind(m), c.kind) << c.type;
    }
}

TEST(CostLotsTextTest, ParsesOnlyWholeValidLists) {
    EXPECT_FALSE(stock::parse_cost_lots(json("")));
    EXPECT_FALSE(stock::parse_cost_lots(json("   ")));
    EXPECT_FALSE(stock::parse_cost_lots(std::optional<json>{}));
    EXPECT_FALSE(stock::parse_cost_lots(json(5)));
    auto empty = stock::parse_cost_lots(json("[]"));
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->empty());
    EXPECT_FALSE(stock::parse_cost_lots(json(R"([{"qty":"2","cost":1}])")));
    EXPECT_FALSE(stock::parse_cost_lots(json(R"([{"qty":2}] x)")));
    EXPECT_FALSE(stock::parse_cost_lots(json(R"([{"qty":2,"qty":3}])")));
    EXPECT_FALSE(stock::parse_cost_lots(json(R"([{"lot":5}])")));
    EXPECT_FALSE(stock::parse_cost_lots(json(R"([{"estimated":"true"}])")));
    EXPECT_FALSE(stock::parse_cost_lots(json(R"([3])")));
    auto draws =
        stock::parse_cost_lots(json(R"([{"lot":"r1","date":null,"qty":2,"cost":1.5,"estimated":true,"x":1}])"));
    ASSERT_TRUE(draws);
    ASSERT_EQ(draws->size(), 1u);
    EXPECT_EQ(*(*draws)[0].lot, "r1");
    EXPECT_FALSE((*draws)[0].origin);
    EXPECT_EQ((*draws)[0].qty, 2);
    EXPECT_EQ((*draws)[0].cost, 1.5);
    EXPECT_TRUE((*draws)[0].estimated);
    auto from_array = stock::parse_cost_lots(json::parse(R"([{"qty":1,"cost":2,"expensed":true}])"));
    ASSERT_TRUE(from_array);
    EXPECT_TRUE((*from_array)[0].expensed);
}

TEST(CostLotsTextTest, WritesFieldsInOrder) {
    EXPECT_EQ(stock::cost_lots_text({}), "[]");
    stock::LotDraw real{"r1", "r1", "2024-03-01", 2, 10, false, false};
    EXPECT_EQ(stock::cost_lots_text({real}),
              R"([{"lot":"r1","origin":"r1","date":"2024-03-01","qty":2.0,"cost":10.0}])");
    stock::LotDraw estimate{std::nullopt, std::nullopt, std::nullopt, 1.5, 0.1, true, false};
    EXPECT_EQ(stock::cost_lots_text({estimate}), R"([{"lot":null,"date":null,"qty":1.5,"cost":0.1,"estimated":true}])");
    stock::LotDraw expensed{std::nullopt, "r\"2", std::nullopt, 3, 0.5, false, true};
    auto round_trip = stock::parse_cost_lots(json(stock::cost_lots_text({real, estimate, expensed})));
    ASSERT_TRUE(round_trip);
    EXPECT_EQ(*round_trip, (std::vector<stock::LotDraw>{real, estimate, expensed}));
}

TEST(CostingTextTest, TextOfDayAndDaysBetween) {
    const json row = json::parse(R"({"a":null,"b":"x","n":2,"f":2.0,"g":0.1,"t":true})");
    EXPECT_EQ(stock::text_of(row, "a", "b"), "x");
    EXPECT_EQ(stock::text_of(row, "n", "n"), "2");
    EXPECT_EQ(stock::text_of(row, "f", "f"), "2.0");
    EXPECT_EQ(stock::text_of(row, "g", "g"), "0.1");
    EXPECT_EQ(stock::text_of(row, "t", "t"), "");
    EXPECT_EQ(stock::text_of(row, "missing", "missing"), "");
    EXPECT_EQ(stock::day("2024-03-01T10:00:00Z"), "2024-03-01");
    EXPECT_EQ(stock::day("2024"), "2024");
    EXPECT_EQ(stock::days_between("2024-02-28", "2024-03-01"), 2);
    EXPECT_EQ(stock::days_between("2024-03-01", "2024-02-28"), -2);
    EXPECT_EQ(stock::days_between("", "2024-02-28"), 0);
    EXPECT_EQ(stock::days_between("2024-02-28T23:00:00Z", "2025-02-28"), 366);
}
