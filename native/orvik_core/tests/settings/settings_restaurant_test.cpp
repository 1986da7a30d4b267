#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/settings/settings_normalize.hpp"

using nlohmann::json;
namespace settings = orvik_core::settings;

namespace {

json restaurant(json section) {
    return settings::normalize_orvik_settings({{"restaurant", std::move(section)}}, "")["restaurant"];
}

json period(const char* name, json start, json end = "absent") {
    json p = {{"name", name}, {"start", std::move(start)}};
    if (end != "absent") p["end"] = std::move(end);
    return p;
}

TEST(SettingsRestaurant, BaseAndOptionalKeys) {
    EXPECT_EQ(
        orvik_common::json::write_json(settings::normalize_orvik_settings(json::object(), "")["restaurant"]),
        R"({"defaultAreaId":null,"defaultTurnMinutes":45,"enabled":false,"markTableNeedsCleaningAfterCheckout":true,"sendToKitchenOnCharge":true})");
    EXPECT_EQ(restaurant({{"defaultAreaId", " a1"}})["defaultAreaId"], " a1");
    EXPECT_EQ(restaurant({{"defaultAreaId", "  "}})["defaultAreaId"], nullptr);
    EXPECT_EQ(restaurant({{"defaultAreaId", 3}})["defaultAreaId"], nullptr);
    const std::pair<json, int> turns[] = {{0, 1}, {2000, 1440}, {44.5, 45}, {"90 minutes", 90}, {true, 45}};
    for (const auto& [value, expected] : turns)
        EXPECT_EQ(restaurant({{"defaultTurnMinutes", value}})["defaultTurnMinutes"], expected);
    EXPECT_EQ(restaurant({{"kitchenLocationId", " loc-1 "}})["kitchenLocationId"], "loc-1");
    EXPECT_FALSE(restaurant({{"kitchenLocationId", "  "}}).contains("kitchenLocationId"));
    EXPECT_FALSE(restaurant({{"productionOutputLocationId", nullptr}}).contains("productionOutputLocationId"));
}

TEST(SettingsRestaurant, MealPeriods) {
    const auto periods = settings::normalize_meal_periods(json::array(
        {period("Lunch", "11:00", "16:00"), period("Breakfast", " 06:00 ", "11:00"), period("Dinner", "16:00")}));
    ASSERT_TRUE(periods.has_value());
    EXPECT_EQ(
        orvik_common::json::write_json(*periods),
        R"([{"end":"11:00","name":"Breakfast","start":"06:00"},{"end":"16:00","name":"Lunch","start":"11:00"},{"end":null,"name":"Dinner","start":"16:00"}])");
    EXPECT_TRUE(settings::normalize_meal_periods(json::array({period("Late", "22:00", nullptr)})).has_value());

    const json refused[] = {
        json::array(),
        json::array({period("A", "6:00", "07:00")}),
        json::array({period("A", "24:00")}),
        json::array({period("A", "06:00", "06:00")}),
        json::array({period("A", "06:00", "")}),
        json::array({period("A", "06:00", 700)}),
        json::array({period("A", "06:00"), period("B", "08:00")}),
        json::array({period("A", "06:00", "09:00"), period("B", "08:00", "10:00")}),
        json::array({period("Lunch", "06:00", "07:00"), period("LUNCH", "08:00", "09:00")}),
        json::array({period(" ", "06:00")}),
        json::array({"x"}),
        json("Lunch"),
    };
    for (const json& list : refused) EXPECT_FALSE(settings::normalize_meal_periods(list).has_value()) << list;
    json nine = json::array();
    for (int i = 0; i < 9; ++i)
        nine.push_back(period(("P" + std::to_string(i)).c_str(), "0" + std::to_string(i) + ":00",
                              "0" + std::to_string(i) + ":30"));
    EXPECT_FALSE(settings::normalize_meal_periods(nine).has_value());
    nine.erase(8);
    EXPECT_TRUE(settings::normalize_meal_periods(nine).has_value());

    const std::string long_name = std::string(40, 'n');
    EXPECT_FALSE(settings::normalize_meal_periods(json::array({period((long_name + "a").c_str(), "06:00", "07:00"),
                                                               period((long_name + "b").c_str(), "08:00", "09:00")}))
                     .has_value());
    EXPECT_TRUE(settings::normalize_meal_periods(json::array({period((long_name + "a").c_str(), "06:00", "07:00")}))
                    .has_value());
    EXPECT_FALSE(restaurant({{"mealPeriods", json::array({period("A", "24:00")})}}).contains("mealPeriods"));
    EXPECT_EQ(restaurant({{"mealPeriods", json::array({period("A", "06:00")})}})["mealPeriods"].size(), 1u);
}

}  // namespace
