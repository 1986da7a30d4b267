#include <gtest/gtest.h>

#include "orvik_core/stock/locations.hpp"

namespace stock = orvik_core::stock;

TEST(LocationCodeTest, CodesFromText) {
    struct Case {
        const char* text;
        const char* code;
    };
    for (const Case& c :
         {Case{"  Main store #2  ", "MAIN_STORE_2"}, Case{"a--b", "A_B"}, Case{"#1", "1"},
          Case{"Caf\u00e9 Nord", "CAF_NORD"}, Case{"***", ""}, Case{"abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOP"},
          Case{"abcdefghijklmno pq", "ABCDEFGHIJKLMNO_"}, Case{"Stra\u00dfe 5", "STRASSE_5"}}) {
        EXPECT_EQ(stock::location_code(c.text), c.code) << c.text;
    }
    EXPECT_EQ(stock::location_code_from_name("***"), "LOC");
    EXPECT_EQ(stock::location_code_from_name("back room"), "BACK_ROOM");
}

TEST(LocationCodeTest, Normalize) {
    EXPECT_EQ(stock::normalize_location("", "", "", true), (stock::NormalizedRecord{"LOC", "Location", true}));
    EXPECT_EQ(stock::normalize_location("Main", "", "", false), (stock::NormalizedRecord{"MAIN", "Location", false}));
    EXPECT_EQ(stock::normalize_sublocation("x", "  ", " Shelf 1 ", true),
              (stock::NormalizedRecord{"LOC", "Shelf 1", true}));
    EXPECT_EQ(stock::normalize_sublocation("x", "", " Shelf 1 ", true),
              (stock::NormalizedRecord{"SHELF_1", "Shelf 1", true}));
}

TEST(LocationPlanTest, LocationCreate) {
    std::vector<stock::ExistingLocation> existing{{"l1", "main", true}};
    EXPECT_EQ(std::get<std::string>(stock::plan_location_create("", "Main", true, existing)), "MAIN already exists.");
    EXPECT_EQ(std::get<std::string>(stock::plan_location_create("X", "  ", true, existing)),
              "Location name is required.");
    EXPECT_EQ(std::get<stock::LocationPlan>(stock::plan_location_create("", " Back room ", false, existing)),
              (stock::LocationPlan{"BACK_ROOM", "Back room", false}));
    // A code of symbols only stays empty here.
    EXPECT_EQ(std::get<stock::LocationPlan>(stock::plan_location_create("**", "Annex", true, {})).code, "");
}

TEST(LocationPlanTest, SublocationCreateAndDuplicates) {
    std::vector<stock::ExistingSublocation> existing{{"s1", "l1", "bin_a"}, {"s2", "l2", "BIN_B"}};
    EXPECT_EQ(std::get<std::string>(stock::plan_sublocation_create("", "", "", true, existing)),
              "Create a location before adding sublocations.");
    EXPECT_EQ(std::get<std::string>(stock::plan_sublocation_create("l1", "", " ", true, existing)),
              "Sublocation name is required.");
    EXPECT_EQ(std::get<std::string>(stock::plan_sublocation_create("l1", "", "Bin A", true, existing)),
              "BIN_A already exists in this location.");
    EXPECT_EQ(std::get<stock::SublocationPlan>(stock::plan_sublocation_create("l1", "", "Bin B", true, existing)),
              (stock::SublocationPlan{"l1", "BIN_B", "Bin B", true}));
    EXPECT_EQ(
        std::get<stock::SublocationPlan>(stock::plan_sublocation_create("zz", "x", "Y", true, existing)).location_id,
        "zz");
    EXPECT_TRUE(stock::duplicate_sublocation_code(existing, "l1", "BIN_A", std::nullopt));
    EXPECT_FALSE(stock::duplicate_sublocation_code(existing, "l1", "BIN_A", std::string("s1")));
    EXPECT_FALSE(stock::duplicate_sublocation_code(existing, "l1", "BIN_B", std::nullopt));
}

TEST(LocationPlanTest, DefaultParent) {
    EXPECT_EQ(stock::default_sublocation_parent({}), "");
    EXPECT_EQ(stock::default_sublocation_parent({{"a", "A", false}, {"b", "B", true}}), "b");
    EXPECT_EQ(stock::default_sublocation_parent({{"a", "A", false}, {"b", "B", false}}), "")
        << "an inactive location is no parent";
}
