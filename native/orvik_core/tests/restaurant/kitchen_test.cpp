#include "orvik_core/restaurant/kitchen.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "orvik_common/json/json_writer.hpp"

namespace restaurant = orvik_core::restaurant;
using nlohmann::json;

namespace {

restaurant::RestaurantOrderLine kitchen_line(const char* id, json quantity, json sent, json cancelled) {
    return {id, std::string("p-") + id, "Dish", "SKU", quantity, 1500, cancelled, sent, "no onions", 1.0, 0};
}

TEST(KitchenSend, PlansOnlyWhatIsLeftAndRaisesSentQuantities) {
    const std::vector<restaurant::RestaurantOrderLine> lines{kitchen_line("A", 2, 2, 0), kitchen_line("B", 3, 1, 1)};
    const std::vector<std::string> ids{"k1", "k2"};
    const auto plan = restaurant::plan_kitchen_send("o1", "dine_in", lines, "2026-05-01T12:00:00Z", ids, std::nullopt,
                                                    std::string("t4"));
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->items.size(), 1u);
    EXPECT_EQ(plan->items[0], (restaurant::PlannedKitchenItem{"k1", "o1", "B", "p-B", "dine_in", 1, "no onions",
                                                              "2026-05-01T12:00:00Z", std::string("t4"), "new"}));
    ASSERT_EQ(plan->lines.size(), 2u);
    EXPECT_EQ(plan->lines[0], lines[0]);  // nothing left: copied unchanged
    EXPECT_EQ(plan->lines[1].sent_quantity, json(2.0));
    EXPECT_EQ(plan->lines[1].quantity, json(3.0));
    EXPECT_EQ(plan->lines[1].unit_price, json(1500.0));
    EXPECT_EQ(plan->sent_at, "2026-05-01T12:00:00Z");
    EXPECT_EQ(plan->status, "sent");

    // Sending the planned lines again finds nothing new.
    EXPECT_FALSE(restaurant::plan_kitchen_send("o1", "dine_in", plan->lines, "later", ids, std::nullopt, std::nullopt)
                     .has_value());
}

TEST(KitchenSend, KeepsTheFirstSendTimeAndRunsOutOfIdsQuietly) {
    const std::vector<restaurant::RestaurantOrderLine> lines{kitchen_line("A", "2", nullptr, nullptr),
                                                             kitchen_line("B", 1, 0, 0)};
    const std::vector<std::string> ids{"k1"};
    const auto plan =
        restaurant::plan_kitchen_send("o1", "delivery", lines, "now", ids, std::string("first"), std::nullopt);
    ASSERT_TRUE(plan.has_value());
    ASSERT_EQ(plan->items.size(), 2u);
    EXPECT_EQ(plan->items[0].id, "k1");
    EXPECT_EQ(plan->items[0].quantity, 2);
    EXPECT_EQ(plan->items[1].id, "");
    EXPECT_EQ(plan->items[1].sent_at, "now");
    EXPECT_EQ(plan->sent_at, "first");
    EXPECT_EQ(plan->lines[0].quantity, json(2.0));  // the typed text is rewritten as a number

    const auto empty_sent =
        restaurant::plan_kitchen_send("o1", "delivery", lines, "now", ids, std::string(""), std::nullopt);
    ASSERT_TRUE(empty_sent.has_value());
    EXPECT_EQ(empty_sent->sent_at, "now");
}

TEST(KitchenSend, RemainingToSendIsNeverNegative) {
    EXPECT_EQ(restaurant::remaining_to_send(5, 2, 1), 2);
    EXPECT_EQ(restaurant::remaining_to_send(2, 2, 1), 0);
    EXPECT_EQ(restaurant::remaining_to_send(1, 0, 0), 1);
}

std::string kitchen_status(const char* item, const char* status, const char* now,
                           std::optional<std::string> reason = std::nullopt) {
    return orvik_common::json::write_json(
        restaurant::plan_kitchen_item_status(json::parse(item), status, now, std::move(reason)));
}

TEST(KitchenItemStatus, StampsEachTimeOnceAndRaisesTheVersion) {
    const struct {
        const char* name;
        const char* item;
        const char* status;
        std::optional<std::string> reason;
        const char* expected;
    } cases[] = {
        {"first ready", R"({"id":"k1","status":"preparing","startedAt":"t0","version":2})", "ready", std::nullopt,
         R"({"cancelReason":null,"cancelledAt":null,"id":"k1","readyAt":"t1","servedAt":null,"startedAt":"t0","status":"ready","updatedAt":"t1","version":3.0})"},
        {"ready twice keeps the first time", R"({"readyAt":"t0","version":"x"})", "ready", std::nullopt,
         R"({"cancelReason":null,"cancelledAt":null,"readyAt":"t0","servedAt":null,"startedAt":null,"status":"ready","updatedAt":"t1","version":1.0})"},
        {"an empty time is stamped", R"({"readyAt":"","servedAt":5})", "ready", std::nullopt,
         R"({"cancelReason":null,"cancelledAt":null,"readyAt":"t1","servedAt":null,"startedAt":null,"status":"ready","updatedAt":"t1","version":1.0})"},
        {"cancel with a reason", R"({"cancelReason":"old"})", "cancelled", std::string("  burnt "),
         R"({"cancelReason":"burnt","cancelledAt":"t1","readyAt":null,"servedAt":null,"startedAt":null,"status":"cancelled","updatedAt":"t1","version":1.0})"},
        {"a reason of spaces keeps the old one", R"({"cancelReason":"old"})", "cancelled", std::string("   "),
         R"({"cancelReason":"old","cancelledAt":"t1","readyAt":null,"servedAt":null,"startedAt":null,"status":"cancelled","updatedAt":"t1","version":1.0})"},
        {"a reason counts only when cancelling", R"({})", "served", std::string("late"),
         R"({"cancelReason":null,"cancelledAt":null,"readyAt":null,"servedAt":"t1","startedAt":null,"status":"served","updatedAt":"t1","version":1.0})"},
        {"any status text is taken", R"({"version":1.5,"note":"x"})", "lost", std::nullopt,
         R"({"cancelReason":null,"cancelledAt":null,"note":"x","readyAt":null,"servedAt":null,"startedAt":null,"status":"lost","updatedAt":"t1","version":2.5})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(kitchen_status(c.item, c.status, "t1", c.reason), c.expected);
    }
}

}  // namespace
