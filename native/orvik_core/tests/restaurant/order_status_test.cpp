#include "orvik_core/restaurant/order_status.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvik_core/restaurant/online_orders.hpp"

namespace restaurant = orvik_core::restaurant;

namespace {

std::vector<restaurant::KitchenItem> items_of(std::initializer_list<const char*> statuses, const char* order = "o1") {
    std::vector<restaurant::KitchenItem> out;
    for (const char* s : statuses) out.push_back({"k" + std::to_string(out.size()), order, s, std::nullopt});
    return out;
}

TEST(RestaurantOrderStatus, FollowsCloseCancelAndLiveItems) {
    const std::optional<std::string> none;
    auto cancelled_by_time = items_of({"ready"});
    cancelled_by_time[0].cancelled_at = "t";
    auto other_order = items_of({"ready"}, "o2");
    const struct {
        const char* name;
        const char* status;
        std::optional<std::string> closed_at, cancelled_at;
        std::vector<restaurant::KitchenItem> items;
        const char* expected;
    } cases[] = {
        {"cancelled status", "cancelled", none, none, items_of({"served"}), "cancelled"},
        {"cancel time wins over close", "open", std::string("t"), std::string("t"), {}, "cancelled"},
        {"empty cancel time", "open", none, std::string(""), {}, "open"},
        {"closed status", "closed", none, none, {}, "closed"},
        {"close time", "sent", std::string("t"), none, {}, "closed"},
        {"no items", "sent", none, none, {}, "open"},
        {"only cancelled items", "sent", none, none, items_of({"cancelled", "cancelled"}), "open"},
        {"item cancelled by its time", "sent", none, none, cancelled_by_time, "open"},
        {"items of another order", "sent", none, none, other_order, "open"},
        {"served and cancelled", "sent", none, none, items_of({"served", "cancelled"}), "served"},
        {"ready and served", "sent", none, none, items_of({"ready", "served"}), "ready"},
        {"ready and new", "sent", none, none, items_of({"ready", "new"}), "partially_ready"},
        {"preparing", "sent", none, none, items_of({"preparing", "new"}), "sent"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(restaurant::derive_restaurant_order_status("o1", c.status, c.closed_at, c.cancelled_at, c.items),
                  c.expected);
    }
}

TEST(OnlineOrders, StageFollowsTheOrderStatusAndChannel) {
    const std::optional<std::string> none;
    const std::optional<std::string> sent = std::string("t0");
    const struct {
        const char* name;
        const char* channel;
        const char* status;
        std::optional<std::string> sent_at, closed_at, cancelled_at;
        std::vector<restaurant::KitchenItem> items;
        const char* expected;
    } cases[] = {
        {"not sent yet", "delivery", "open", none, none, none, {}, "new"},
        {"empty sent time", "delivery", "open", std::string(""), none, none, items_of({"ready"}), "new"},
        {"closed", "delivery", "open", none, std::string("t"), none, {}, "done"},
        {"rejected", "delivery", "cancelled", sent, none, none, {}, "rejected"},
        {"served delivery", "delivery", "sent", sent, none, none, items_of({"served"}), "out_for_delivery"},
        {"served takeaway", "takeaway", "sent", sent, none, none, items_of({"served"}), "ready"},
        {"channel is exact", "Delivery", "sent", sent, none, none, items_of({"served"}), "ready"},
        {"ready", "delivery", "sent", sent, none, none, items_of({"ready"}), "ready"},
        {"partly ready", "delivery", "sent", sent, none, none, items_of({"ready", "new"}), "accepted"},
        {"sent without items", "delivery", "sent", sent, none, none, {}, "accepted"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(
            restaurant::online_order_stage("o1", c.channel, c.status, c.sent_at, c.closed_at, c.cancelled_at, c.items),
            c.expected);
    }
}

TEST(OnlineOrders, FiltersCompareExactly) {
    const struct {
        const char* filter;
        const char* kind;
        const char* payment_status;
        const char* status;
        bool expected;
    } cases[] = {
        {"all", "retail", "", "closed", true},
        {"retail", "retail", "", "open", true},
        {"retail", "restaurant", "", "open", false},
        {"restaurant", "restaurant", "", "open", true},
        {"pending", "retail", "pending_payment", "open", true},
        {"pending", "retail", "Pending_Payment", "open", false},
        {"done", "retail", "", "fulfilled", true},
        {"done", "retail", "", "cancelled", true},
        {"done", "retail", "", "Closed", false},
        {"active", "retail", "", "closed", false},
        {"active", "retail", "", "open", true},
        {"", "retail", "", "sent", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.filter) + " " + c.status);
        EXPECT_EQ(restaurant::online_order_matches_filter(c.filter, c.kind, c.payment_status, c.status), c.expected);
    }
}

TEST(OnlineOrders, RecognisesOrdersFromTheShopPage) {
    EXPECT_TRUE(restaurant::is_online_retail_order("WEB-SO-0001", "", std::nullopt));
    EXPECT_TRUE(restaurant::is_online_retail_order("SO-1", "", std::string("WEB-77")));
    EXPECT_TRUE(restaurant::is_online_retail_order("SO-1", "  Online Inquiry ", std::nullopt));
    EXPECT_FALSE(restaurant::is_online_retail_order("web-so-1", "online inquiry now", std::string("web-1")));
    EXPECT_FALSE(restaurant::is_online_retail_order("SO-1", "Net 30", std::nullopt));

    EXPECT_TRUE(restaurant::is_online_restaurant_order("WEB-RST-9", "Amina"));
    EXPECT_TRUE(restaurant::is_online_restaurant_order("R-9", "Online"));
    EXPECT_FALSE(restaurant::is_online_restaurant_order("R-9", "online"));
    EXPECT_FALSE(restaurant::is_online_restaurant_order("WEB-SO-9", "Amina"));
}

}  // namespace
