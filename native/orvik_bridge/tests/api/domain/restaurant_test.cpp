#include "orvik_bridge/api/domain/restaurant.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;

const double kRestaurantNaN = std::numeric_limits<double>::quiet_NaN();

const domain_walk::WalkGroup kRestaurantWalk{
    "restaurant", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_calculate_restaurant_order_totals",
             [] {
                 return domain_calculate_restaurant_order_totals({}, kRestaurantNaN, kRestaurantNaN, std::nullopt,
                                                                 true) == DomainRestaurantOrderTotals{};
             }},
            {"domain_delivery_fee_totals",
             [] { return domain_delivery_fee_totals(kRestaurantNaN, {}, true) == DomainDeliveryFeeTotals{}; }},
            {"domain_derive_restaurant_order_status",
             [] { return domain_derive_restaurant_order_status("", "", std::nullopt, std::nullopt, {}) == "open"; }},
            {"domain_is_online_restaurant_order", [] { return !domain_is_online_restaurant_order("", ""); }},
            {"domain_is_online_retail_order", [] { return !domain_is_online_retail_order("", "", std::nullopt); }},
            {"domain_online_order_matches_filter",
             [] { return !domain_online_order_matches_filter("done", "", "", ""); }},
            {"domain_online_order_stage",
             [] {
                 return domain_online_order_stage("", "", "", std::nullopt, std::nullopt, std::nullopt, {}) == "new";
             }},
            {"domain_plan_kitchen_item_status_json",
             [] { return domain_plan_kitchen_item_status_json("[", "ready", "", std::nullopt).empty(); }},
            {"domain_plan_kitchen_send",
             [] { return !domain_plan_kitchen_send("", "", {}, "", {}, std::nullopt, std::nullopt).has_value(); }},
            {"domain_read_table_service_status",
             [] { return domain_read_table_service_status(std::nullopt) == "available"; }},
            {"domain_remaining_to_send", [] { return domain_remaining_to_send(kRestaurantNaN, 0, 0) == 0; }},
        };
    }};

DomainRestaurantOrderLine order_line(const char* id, DomainJsValue quantity, DomainJsValue price,
                                     DomainJsValue cancelled = DomainJsValue::of_number(0),
                                     DomainJsValue sent = DomainJsValue::of_number(0)) {
    return {id,
            std::string("p-") + id,
            "Pilau",
            "PL-1",
            std::move(quantity),
            std::move(price),
            std::move(cancelled),
            std::move(sent),
            "",
            2.0,
            0};
}

DomainTaxSettings exclusive_tax() {
    DomainTaxSettings settings;
    settings.enabled = true;
    settings.mode = "exclusive";
    settings.rate_percent = 18;
    return settings;
}

TEST(RestaurantDomainTest, OrderTotalsNormaliseLinesAndTaxTheFee) {
    const auto n = DomainJsValue::of_number;
    const std::vector<DomainRestaurantOrderLine> lines{
        order_line("a", n(3), n(2500), n(1)),
        order_line("b", n(3), n(100), n(5)),
        order_line("c", n(2), n(-10)),
        order_line("d", DomainJsValue::of_text("2"), DomainJsValue{}),
    };
    const auto untaxed = domain_calculate_restaurant_order_totals(lines, 2000, 0, std::nullopt, false);
    ASSERT_EQ(untaxed.lines.size(), 4u);
    EXPECT_EQ(untaxed.lines[0].line_total, 5000);
    EXPECT_EQ(untaxed.lines[1].cancelled_quantity, n(3));
    EXPECT_EQ(untaxed.lines[1].line_total, 0);
    EXPECT_EQ(untaxed.lines[2].unit_price, n(0));
    EXPECT_EQ(untaxed.lines[3].quantity, n(2));  // the typed text comes back a number
    EXPECT_EQ(untaxed.lines[3].unit_price, n(0));
    EXPECT_EQ(untaxed.lines[3].line_number, 2.0);
    EXPECT_EQ(untaxed.subtotal, 5000);
    EXPECT_EQ(untaxed.tax, 0);
    EXPECT_EQ(untaxed.total, 7000);
    EXPECT_EQ(untaxed.delivery_fee_net, 2000);
    EXPECT_FALSE(untaxed.delivery_fee_taxed);

    const std::vector<DomainRestaurantOrderLine> ten_thousand{order_line("a", n(4), n(2500))};
    const auto taxed = domain_calculate_restaurant_order_totals(ten_thousand, 2000, 0, exclusive_tax(), true);
    EXPECT_EQ(taxed.delivery_fee_tax, 360);
    EXPECT_EQ(taxed.delivery_fee_net, 2000);
    EXPECT_EQ(taxed.tax, 2160);
    EXPECT_EQ(taxed.total, 14160);
    EXPECT_TRUE(taxed.delivery_fee_taxed);

    DomainTaxSettings disabled = exclusive_tax();
    disabled.mode = "disabled";
    const auto off = domain_calculate_restaurant_order_totals(ten_thousand, 2000, 0, disabled, true);
    EXPECT_FALSE(off.delivery_fee_taxed);
    EXPECT_EQ(off.total, 12000);

    const auto discounted = domain_calculate_restaurant_order_totals(ten_thousand, 0, 1000, exclusive_tax(), false);
    EXPECT_EQ(discounted.discount, 1000);
    EXPECT_EQ(discounted.subtotal, 9000);
    EXPECT_EQ(discounted.total, 10620);
}

TEST(RestaurantDomainTest, DeliveryFeeTotalsFollowTheTaxSettings) {
    EXPECT_EQ(domain_delivery_fee_totals(2000, exclusive_tax(), true),
              (DomainDeliveryFeeTotals{true, 2000, 360, 2360}));
    EXPECT_EQ(domain_delivery_fee_totals(2000, exclusive_tax(), false),
              (DomainDeliveryFeeTotals{false, 2000, 0, 2000}));
    EXPECT_EQ(domain_delivery_fee_totals(-1, exclusive_tax(), true), (DomainDeliveryFeeTotals{false, 0, 0, 0}));
    DomainTaxSettings inclusive = exclusive_tax();
    inclusive.mode = "inclusive";
    EXPECT_EQ(domain_delivery_fee_totals(1180, inclusive, true), (DomainDeliveryFeeTotals{true, 1000, 180, 1180}));
}

TEST(RestaurantDomainTest, KitchenSendPlansTheRestAndKeepsTheFirstSendTime) {
    const auto n = DomainJsValue::of_number;
    const std::vector<DomainRestaurantOrderLine> lines{order_line("A", n(2), n(100), n(0), n(2)),
                                                       order_line("B", n(3), n(100), n(1), n(1))};
    const auto plan =
        domain_plan_kitchen_send("o1", "takeaway", lines, "t2", {"k1", "k2"}, std::string("t1"), std::nullopt);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->items.size(), 1u);
    EXPECT_EQ(plan->items[0],
              (DomainPlannedKitchenItem{"k1", "o1", "B", "p-B", "takeaway", 1, "", "t2", std::nullopt, "new"}));
    EXPECT_EQ(plan->lines[0], lines[0]);
    EXPECT_EQ(plan->lines[1].sent_quantity, n(2));
    EXPECT_EQ(plan->sent_at, "t1");
    EXPECT_EQ(plan->status, "sent");
    EXPECT_FALSE(domain_plan_kitchen_send("o1", "takeaway", plan->lines, "t3", {"k3"}, std::string("t1"), std::nullopt)
                     .has_value());

    EXPECT_EQ(domain_remaining_to_send(5, 2, 1), 2);
    EXPECT_EQ(domain_remaining_to_send(2, 2, 1), 0);
}

TEST(RestaurantDomainTest, KitchenItemStatusIsWrittenAsCompactJson) {
    EXPECT_EQ(
        domain_plan_kitchen_item_status_json(R"({"id": "k1", "readyAt": "t0", "version": 1})", "ready", "t1",
                                             std::nullopt),
        R"({"cancelReason":null,"cancelledAt":null,"id":"k1","readyAt":"t0","servedAt":null,"startedAt":null,"status":"ready","updatedAt":"t1","version":2.0})");
    EXPECT_EQ(
        domain_plan_kitchen_item_status_json(R"({"cancelReason":"cold"})", "cancelled", "t1", std::string("  ")),
        R"({"cancelReason":"cold","cancelledAt":"t1","readyAt":null,"servedAt":null,"startedAt":null,"status":"cancelled","updatedAt":"t1","version":1.0})");

    // Text that is not JSON fails with the reader's message; JSON that is not an object fails too.
    EXPECT_THAT(bridge_test::failure_of([] { domain_plan_kitchen_item_status_json("{", "ready", "t", std::nullopt); }),
                testing::HasSubstr("line 1, column 2"));
    EXPECT_THAT(bridge_test::failure_of([] { domain_plan_kitchen_item_status_json("[]", "ready", "t", std::nullopt); }),
                testing::StartsWith("invalid type: array"));
}

TEST(RestaurantDomainTest, OrderStatusAndOnlineStageReadTheOrdersItems) {
    const std::vector<DomainRestaurantKitchenItem> served{{"k1", "o1", "served", std::nullopt},
                                                          {"k2", "o1", "cancelled", std::nullopt},
                                                          {"k3", "o2", "new", std::nullopt}};
    const std::vector<DomainRestaurantKitchenItem> mixed{{"k1", "o1", "ready", std::nullopt},
                                                         {"k2", "o1", "new", std::nullopt}};
    const std::vector<DomainRestaurantKitchenItem> cancelled{{"k1", "o1", "cancelled", std::nullopt},
                                                             {"k2", "o1", "new", std::string("t")}};
    EXPECT_EQ(domain_derive_restaurant_order_status("o1", "sent", std::nullopt, std::nullopt, served), "served");
    EXPECT_EQ(domain_derive_restaurant_order_status("o1", "sent", std::nullopt, std::nullopt, mixed),
              "partially_ready");
    EXPECT_EQ(domain_derive_restaurant_order_status("o1", "sent", std::nullopt, std::nullopt, cancelled), "open");
    EXPECT_EQ(domain_derive_restaurant_order_status("o1", "sent", std::string("t"), std::nullopt, served), "closed");

    const std::optional<std::string> sent = std::string("t0");
    EXPECT_EQ(domain_online_order_stage("o1", "delivery", "sent", sent, std::nullopt, std::nullopt, served),
              "out_for_delivery");
    EXPECT_EQ(domain_online_order_stage("o1", "takeaway", "sent", sent, std::nullopt, std::nullopt, served), "ready");
    EXPECT_EQ(domain_online_order_stage("o1", "delivery", "open", std::nullopt, std::nullopt, std::nullopt, served),
              "new");
    EXPECT_EQ(domain_online_order_stage("o1", "delivery", "cancelled", sent, std::nullopt, std::nullopt, served),
              "rejected");
    EXPECT_EQ(domain_online_order_stage("o1", "delivery", "sent", sent, std::nullopt, std::nullopt, mixed), "accepted");
}

TEST(RestaurantDomainTest, OnlineOrderTestsAndFilters) {
    EXPECT_TRUE(domain_online_order_matches_filter("pending", "retail", "pending_payment", "open"));
    EXPECT_FALSE(domain_online_order_matches_filter("pending", "retail", "PENDING_PAYMENT", "open"));
    EXPECT_TRUE(domain_online_order_matches_filter("active", "restaurant", "", "sent"));
    EXPECT_FALSE(domain_online_order_matches_filter("active", "restaurant", "", "fulfilled"));
    EXPECT_TRUE(domain_online_order_matches_filter("restaurant", "restaurant", "", "closed"));
    EXPECT_TRUE(domain_is_online_retail_order("WEB-SO-12", "Net 30", std::nullopt));
    EXPECT_TRUE(domain_is_online_retail_order("SO-12", " ONLINE INQUIRY ", std::nullopt));
    EXPECT_FALSE(domain_is_online_retail_order("SO-12", "", std::string("REF-1")));
    EXPECT_TRUE(domain_is_online_restaurant_order("R-1", "Online"));
    EXPECT_FALSE(domain_is_online_restaurant_order("R-1", "online"));
}

TEST(RestaurantDomainTest, TableServiceStatusDefaultsToAvailable) {
    for (const char* kept : {"needs_cleaning", "unavailable"})
        EXPECT_EQ(domain_read_table_service_status(std::string(kept)), kept);
    for (const char* other : {"available", "Unavailable", "", "busy"})
        EXPECT_EQ(domain_read_table_service_status(std::string(other)), "available") << other;
}

}  // namespace
