#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/stock/costing/stock_costing_replay.hpp"

namespace stock = orvik_core::stock;
using nlohmann::json;

namespace {

stock::CostMovement replay_move(const std::string& id, const std::string& type, const std::string& day, double qty,
                                double unit_cost, const std::string& location = "L1",
                                const std::string& product = "P") {
    stock::CostMovement m;
    m.id = id;
    m.product_id = product;
    m.location_id = location;
    m.type = type;
    m.day = day;
    m.qty = qty;
    m.unit_cost = unit_cost;
    return m;
}

stock::CostingSettings settings_of(const char* text) { return stock::CostingSettings::from_value(json::parse(text)); }

}  // namespace

TEST(ReplayTest, WithoutPeriodsEverythingIsAppliedByFifo) {
    std::vector<stock::CostMovement> ms{replay_move("s1", "sale", "2024-01-03", -2, 0),
                                        replay_move("r1", "receipt", "2024-01-01", 5, 10),
                                        replay_move("x", "receipt", "2024-01-01", 5, 99, "L1", "OTHER")};
    auto deleted = replay_move("d", "receipt", "2024-01-02", 100, 1);
    deleted.deleted = true;
    ms.push_back(deleted);
    auto l = stock::replay(stock::CostingSettings{}, "P", ms, 0, std::nullopt, "2024-02-01");
    EXPECT_EQ(l.method(), stock::Method::Fifo);
    EXPECT_FALSE(l.opened_on());
    EXPECT_EQ(l.on_hand(), 3);
    EXPECT_EQ(l.value(), 30);
    EXPECT_EQ(l.draws_by_movement().at("s1")[0].cost, 10);
}

TEST(ReplayTest, MovementsBeforeLotsBeganBuildTheOpeningStock) {
    auto s = settings_of(R"({"periods":[{"method":"fifo","from":"2024-03-01"}]})");
    std::vector<stock::CostMovement> ms{
        replay_move("r1", "receipt", "2024-02-01", 10, 4), replay_move("s1", "sale", "2024-02-10", -3, 0),
        replay_move("r2", "receipt", "2024-02-20", 5, 6),  replay_move("s2", "sale", "2024-02-15", -1, 0, "L2"),
        replay_move("s3", "sale", "2024-03-05", -2, 0),
    };
    auto l = stock::replay(s, "P", ms, 1.5, std::nullopt, "2024-04-01");
    EXPECT_EQ(*l.opened_on(), "2024-03-01");
    EXPECT_EQ(*l.last_receipt_cost(), 6);
    ASSERT_EQ(l.draws_by_movement().size(), 1u);
    EXPECT_EQ(l.draws_by_movement().at("s3"),
              (std::vector<stock::LotDraw>{{"opening:2024-03-01:P:L1", "opening:2024-03-01:P", "2024-03-01", 2, 6}}));
    ASSERT_EQ(l.waiting().size(), 1u);
    EXPECT_EQ(l.waiting()[0].location_id, "L2");
    EXPECT_EQ(l.waiting()[0].estimated_cost, 6);
    EXPECT_EQ(l.on_hand(), 9);

    // Without a receipt before the start the fallback cost opens the stock.
    std::vector<stock::CostMovement> no_receipt{replay_move("a1", "adjustment", "2024-02-01", 4, 9),
                                                replay_move("s3", "sale", "2024-03-05", -1, 0)};
    auto f = stock::replay(s, "P", no_receipt, 1.5, std::nullopt, "2024-04-01");
    EXPECT_EQ(f.draws_by_movement().at("s3")[0].cost, 1.5);
    EXPECT_FALSE(f.last_receipt_cost());
}

TEST(ReplayTest, EndDayBeforeLotsBeganGivesAnAverageOfTheOpening) {
    auto s = settings_of(R"({"periods":[{"method":"fifo","from":"2024-03-01"}]})");
    std::vector<stock::CostMovement> ms{replay_move("r1", "receipt", "2024-02-01", 10, 4),
                                        replay_move("r2", "receipt", "2024-02-02", 2, 7)};
    auto l = stock::replay(s, "P", ms, 0, std::string("2024-02-15"), "2024-04-01");
    EXPECT_EQ(l.method(), stock::Method::Average);
    EXPECT_EQ(l.average_qty(), 12);
    EXPECT_EQ(l.average_cost(), 7);
    EXPECT_FALSE(l.last_receipt_cost());
    EXPECT_TRUE(l.lots().empty());
}

TEST(ReplayTest, TiesAreOrderedByCreatedAtNumberThenId) {
    auto a = replay_move("a", "receipt", "2024-01-01", 5, 10);
    a.created_at = "t1";
    a.number = "2";
    auto b = replay_move("b", "receipt", "2024-01-01", 5, 20);
    b.created_at = "t1";
    b.number = "1";
    auto s = replay_move("s", "sale", "2024-01-01", -5, 0);
    s.created_at = "t2";
    auto l = stock::replay(stock::CostingSettings{}, "P", {s, a, b}, 0, std::nullopt, "2024-01-01");
    EXPECT_EQ(*l.draws_by_movement().at("s")[0].lot, "b");
}

TEST(ReplayTest, EndDayStopsTheReplay) {
    std::vector<stock::CostMovement> ms{replay_move("r1", "receipt", "2024-01-01", 5, 10),
                                        replay_move("r2", "receipt", "2024-01-03", 5, 10)};
    auto l = stock::replay(stock::CostingSettings{}, "P", ms, 0, std::string("2024-01-02"), "2024-02-01");
    EXPECT_EQ(l.on_hand(), 5);
}

TEST(ReplayTest, PeriodsSwitchOnTheirStartDays) {
    auto s = settings_of(
        R"({"periods":[{"method":"fifo","from":"2024-01-01"},{"method":"average","from":"2024-06-01"},{"method":"fifo","from":"2024-09-01"}]})");
    std::vector<stock::CostMovement> ms{replay_move("r1", "receipt", "2024-01-05", 3, 10),
                                        replay_move("r2", "receipt", "2024-02-01", 1, 14),
                                        replay_move("r3", "receipt", "2024-06-10", 4, 13)};
    auto mid = stock::replay(s, "P", ms, 0, std::nullopt, "2024-07-01");
    EXPECT_EQ(mid.method(), stock::Method::Average);
    EXPECT_DOUBLE_EQ(mid.average_cost(), 12);
    EXPECT_EQ(mid.value(), 96);
    // The final switch follows today even without a movement after it.
    auto later = stock::replay(s, "P", ms, 0, std::nullopt, "2024-09-01");
    EXPECT_EQ(later.method(), stock::Method::Fifo);
    auto live = later.live_lots();
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0].kind, "switch");
    EXPECT_EQ(live[0].remaining, 8);
    EXPECT_DOUBLE_EQ(live[0].cost, 12);
}

TEST(ReplayAllTest, OneLedgerPerProductWithItsFallback) {
    auto s = settings_of(R"({"periods":[{"method":"average","from":"2024-03-01"}]})");
    std::vector<stock::CostMovement> ms{replay_move("a1", "adjustment", "2024-01-01", 2, 0, "L1", "A"),
                                        replay_move("b1", "adjustment", "2024-01-01", 3, 0, "L1", "B")};
    auto gone = replay_move("c1", "receipt", "2024-01-01", 3, 1, "L1", "C");
    gone.deleted = true;
    ms.push_back(gone);
    auto ledgers = stock::replay_all(s, ms, {{"A", 5}}, std::nullopt, "2024-04-01");
    ASSERT_EQ(ledgers.size(), 2u);
    EXPECT_EQ(ledgers.at("A").average_cost(), 5);
    EXPECT_EQ(ledgers.at("A").value(), 10);
    EXPECT_EQ(ledgers.at("B").average_cost(), 0);
}

TEST(ChangeMethodTest, RefusalsAndPlans) {
    auto fifo_from_2024 = settings_of(R"({"periods":[{"method":"fifo","from":"2024-01-01"}],"roundTo":50})");
    auto bad = stock::change_method(fifo_from_2024, stock::Method::Average, "2025-7-1", "2025-06-01");
    EXPECT_EQ(*bad.refusal, "Pick the day the new method starts.");
    auto past = stock::change_method(fifo_from_2024, stock::Method::Average, "2025-05-31", "2025-06-01");
    EXPECT_EQ(*past.refusal, "The new method can start today or later, never on a day that has passed.");
    EXPECT_FALSE(past.settings);

    auto planned = stock::change_method(fifo_from_2024, stock::Method::Average, "2025-07-01T08:00:00", "2025-06-01");
    ASSERT_TRUE(planned.settings);
    ASSERT_EQ(planned.settings->periods.size(), 2u);
    EXPECT_EQ(*planned.settings->periods[1].from, "2025-07-01");
    EXPECT_EQ(planned.settings->periods[1].method, stock::Method::Average);
    EXPECT_EQ(planned.settings->round_to, 50);

    // Average already in force: only the later periods are dropped.
    auto s = settings_of(
        R"({"periods":[{"method":"average","from":"2024-01-01"},{"method":"fifo","from":"2025-06-01"},{"method":"average","from":"2025-09-01"}]})");
    auto same = stock::change_method(s, stock::Method::Average, "2025-06-01", "2025-06-01");
    ASSERT_TRUE(same.settings);
    ASSERT_EQ(same.settings->periods.size(), 1u);
    EXPECT_EQ(same.settings->periods[0].method, stock::Method::Average);

    auto empty = stock::change_method(stock::CostingSettings{}, stock::Method::Fifo, "2025-06-01", "2025-06-01");
    ASSERT_EQ(empty.settings->periods.size(), 1u);
    EXPECT_FALSE(empty.settings->periods[0].from);
}
