#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/settings/settings_normalize.hpp"

using nlohmann::json;
namespace settings = orvik_core::settings;

namespace {

json section(const char* name, json value) {
    return settings::normalize_orvik_settings({{name, std::move(value)}}, "")[name];
}

TEST(SettingsOnlineOrdering, FulfilmentAndKeys) {
    EXPECT_EQ(
        orvik_common::json::write_json(settings::normalize_orvik_settings(json::object(), "")["onlineOrdering"]),
        R"({"allowDelivery":false,"allowTakeaway":true,"checkoutMode":"inquiry","defaultFulfillment":"takeaway","deliveryFlatFee":0,"enabled":false,"mode":"retail","paymentBusinessId":null,"paymentWalletId":null,"slug":"","updatedAt":null})");
    const json both_off = section("onlineOrdering", {{"allowDelivery", false}, {"allowTakeaway", false}});
    EXPECT_EQ(both_off["allowTakeaway"], true);
    EXPECT_EQ(section("onlineOrdering", {{"allowDelivery", true},
                                         {"allowTakeaway", false},
                                         {"defaultFulfillment", "takeaway"}})["defaultFulfillment"],
              "delivery");
    EXPECT_EQ(section("onlineOrdering", {{"defaultFulfillment", "delivery"}})["defaultFulfillment"], "takeaway");
    EXPECT_EQ(
        section("onlineOrdering", {{"allowDelivery", true}, {"defaultFulfillment", "delivery"}})["defaultFulfillment"],
        "delivery");

    struct Case {
        const char* key;
        json value;
        json expected;
    };
    const Case cases[] = {{"defaultFulfillment", "Delivery", "takeaway"},
                          {"defaultFulfillment", "pickup", "takeaway"},
                          {"checkoutMode", "payment_required", "payment_required"},
                          {"checkoutMode", "Payment_Required", "inquiry"},
                          {"mode", "restaurant", "restaurant"},
                          {"mode", "wholesale", "retail"},
                          {"deliveryFlatFee", -100, 0},
                          {"deliveryFlatFee", "1,500", 1500},
                          {"deliveryFlatFee", false, 0},
                          {"paymentBusinessId", "  biz-9  ", "biz-9"},
                          {"paymentWalletId", "   ", nullptr},
                          {"paymentWalletId", 42, nullptr},
                          {"slug", " Mama's Kitchen & Bar ", "mama-s-kitchen-bar"},
                          {"slug", "Duka_la--Kona", "duka-la--kona"},
                          {"slug", "!!!", ""},
                          {"slug", std::string(70, 'k'), std::string(64, 'k')},
                          {"updatedAt", " 2024-05-01T10:00:00Z ", " 2024-05-01T10:00:00Z "},
                          {"updatedAt", "", nullptr},
                          {"updatedAt", "  ", nullptr},
                          {"takingOrders", "no", true},
                          {"takingOrders", false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(section("onlineOrdering", {{c.key, c.value}})[c.key], c.expected) << c.key << " " << c.value;
    EXPECT_FALSE(section("onlineOrdering", json::object()).contains("takingOrders"));
}

TEST(SettingsModifiers, GroupsAndOptions) {
    EXPECT_EQ(section("modifiers", {{"groups", "x"}}), json({{"groups", json::array()}}));
    EXPECT_EQ(
        orvik_common::json::write_json(
            section("modifiers", {{"groups", json::array({{{"id", " g1 "}, {"name", "Extras"}}})}})),
        R"({"groups":[{"id":"g1","isActive":true,"multiSelect":false,"name":"Extras","options":[],"required":false}]})");
    const json groups = section("modifiers", {{"groups",
                                               {{{"id", "g1"},
                                                 {"name", "Sauce"},
                                                 {"isActive", "no"},
                                                 {"required", 1},
                                                 {"options",
                                                  {{{"id", "o1"}, {"label", "Chilli"}, {"priceDelta", "1,500"}},
                                                   {{"id", "o2"}, {"label", ""}},
                                                   {{"id", "o3"}, {"label", "Mayo"}, {"priceDelta", -250.5}},
                                                   {{"id", "o4"}, {"label", "Plain"}, {"priceDelta", ""}},
                                                   {{"id", "o5"}, {"label", "Garlic"}}}}},
                                                {{"id", "g2"}, {"name", "  "}},
                                                {{"id", "g1"}, {"name", "Again"}}}}})["groups"];
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0]["isActive"], true);
    EXPECT_EQ(groups[0]["required"], false);
    const json& options = groups[0]["options"];
    ASSERT_EQ(options.size(), 4u);
    EXPECT_EQ(options[0]["priceDelta"], 1500);
    EXPECT_EQ(options[1]["priceDelta"], -250.5);
    EXPECT_EQ(options[2]["priceDelta"], 0);
    EXPECT_EQ(options[3]["priceDelta"], 0);
    EXPECT_EQ(groups[1]["name"], "Again");
}

TEST(SettingsLoyalty, Keys) {
    struct Case {
        const char* key;
        json value;
        json expected;
    };
    const Case cases[] = {{"earnPercent", 150, 100},
                          {"earnPercent", -5, 0},
                          {"earnPercent", 2.5, 2.5},
                          {"earnPercent", "none", 0},
                          {"earnPercent", true, 0},
                          {"minimumRedeemPoints", 2.5, 3},
                          {"minimumRedeemPoints", 0.4, 0},
                          {"minimumRedeemPoints", -10, 0},
                          {"minimumRedeemPoints", "100 pts", 100},
                          {"minimumRedeemPoints", 1e300, INT64_MAX},
                          {"pointValue", -1, 0},
                          {"pointValue", 0.25, 0.25},
                          {"pointValue", nullptr, 1},
                          {"pointValue", "none", 0},
                          {"enabled", "true", false}};
    for (const auto& c : cases)
        EXPECT_EQ(section("loyalty", {{c.key, c.value}})[c.key], c.expected) << c.key << " " << c.value;
    EXPECT_EQ(orvik_common::json::write_json(section("loyalty", json::object())),
              R"({"earnPercent":0,"enabled":false,"minimumRedeemPoints":0,"pointValue":1})");
}

}  // namespace
