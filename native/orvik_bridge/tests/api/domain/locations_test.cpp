#include "orvik_bridge/api/domain/locations.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;

DomainLocationCreatePlan location_refused(const std::string& reason) { return {"refused", reason, {}, {}, {}, {}}; }

const domain_walk::WalkGroup kLocationsWalk{
    "locations", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_default_sublocation_parent", [] { return domain_default_sublocation_parent({}) == ""; }},
            {"domain_duplicate_sublocation_code",
             [] { return !domain_duplicate_sublocation_code({}, "", "", std::nullopt); }},
            {"domain_location_code", [] { return domain_location_code("---") == ""; }},
            {"domain_location_code_from_name", [] { return domain_location_code_from_name("") == "LOC"; }},
            {"domain_normalize_location",
             [] {
                 return domain_normalize_location("", "", "", false) ==
                        DomainNormalizedLocation{"LOC", "Location", false};
             }},
            {"domain_normalize_sublocation",
             [] {
                 return domain_normalize_sublocation("", "", "", false) ==
                        DomainNormalizedLocation{"LOC", "Sublocation", false};
             }},
            {"domain_plan_location_create",
             [] {
                 return domain_plan_location_create("", "", true, {}) == location_refused("Location name is required.");
             }},
            {"domain_plan_sublocation_create",
             [] {
                 return domain_plan_sublocation_create("", "", "", true, {}) ==
                        location_refused("Create a location before adding sublocations.");
             }},
        };
    }};

TEST(LocationOperationsTest, CodesComeFromNames) {
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        {"  Main store #2 ", "MAIN_STORE_2"},
        {"caf\u00e9 bar", "CAF_BAR"},  // an accented letter separates
        {"---", ""},
        {"abcdefghijklmnopqrstuvwxyzabcd", "ABCDEFGHIJKLMNOP"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_location_code(c.text), c.code) << c.text;
    EXPECT_EQ(domain_location_code_from_name("---"), "LOC");
    EXPECT_EQ(domain_location_code_from_name("back room"), "BACK_ROOM");
}

TEST(LocationOperationsTest, NormalisingTakesCodeNameOrFallback) {
    EXPECT_EQ(domain_normalize_location("Main", "", "", true), (DomainNormalizedLocation{"MAIN", "Location", true}));
    EXPECT_EQ(domain_normalize_location("Main", "x 1", " Front ", true),
              (DomainNormalizedLocation{"X_1", "Front", true}));
    EXPECT_EQ(domain_normalize_sublocation("Bin", "", "  ", false),
              (DomainNormalizedLocation{"LOC", "Sublocation", false}))
        << "a name of spaces is not empty, so the code comes from it";
    EXPECT_EQ(domain_normalize_sublocation("Bin", "", "", false),
              (DomainNormalizedLocation{"BIN", "Sublocation", false}));
}

TEST(LocationOperationsTest, CreationPlansRefuseEmptyNamesAndTakenCodes) {
    const std::vector<DomainExistingLocation> locations{{"l1", "main", false}, {"l2", "BACK", true}};
    const std::vector<DomainExistingSublocation> bins{{"s1", "l2", "SHELF_1"}};
    const struct {
        const char* name;
        DomainLocationCreatePlan plan;
        DomainLocationCreatePlan expected;
    } cases[] = {
        {"accepted",
         domain_plan_location_create("", "  Front shop ", true, locations),
         {"accepted", {}, {}, "FRONT_SHOP", "Front shop", true}},
        {"taken in any case", domain_plan_location_create("", "main", true, locations),
         location_refused("MAIN already exists.")},
        {"no name", domain_plan_location_create("X", " ", true, {}), location_refused("Location name is required.")},
        {"sublocation",
         domain_plan_sublocation_create("l1", "", "Shelf 1", false, bins),
         {"sublocation_accepted", {}, "l1", "SHELF_1", "Shelf 1", false}},
        {"sublocation taken", domain_plan_sublocation_create("l2", "shelf 1", "Shelf", true, bins),
         location_refused("SHELF_1 already exists in this location.")},
        {"sublocation without name", domain_plan_sublocation_create("l2", "A", " ", true, bins),
         location_refused("Sublocation name is required.")},
        {"no location first", domain_plan_sublocation_create("", "", "", true, {}),
         location_refused("Create a location before adding sublocations.")},
    };
    for (const auto& c : cases) EXPECT_EQ(c.plan, c.expected) << c.name;
}

TEST(LocationOperationsTest, SublocationParentAndDuplicates) {
    EXPECT_EQ(domain_default_sublocation_parent({{"l1", "main", false}, {"l2", "BACK", true}}), "l2");
    EXPECT_EQ(domain_default_sublocation_parent({{"l1", "A", false}}), "") << "no active location, no parent";
    EXPECT_EQ(domain_default_sublocation_parent({}), "");

    const std::vector<DomainExistingSublocation> bins{{"s1", "l1", "BIN"}};
    EXPECT_TRUE(domain_duplicate_sublocation_code(bins, "l1", "bin", std::nullopt));
    EXPECT_FALSE(domain_duplicate_sublocation_code(bins, "l1", "bin", "s1"))
        << "a sublocation does not clash with itself";
    EXPECT_FALSE(domain_duplicate_sublocation_code(bins, "l2", "BIN", std::nullopt));
    EXPECT_FALSE(domain_duplicate_sublocation_code(bins, "l1", " bin", std::nullopt))
        << "the code is compared as given";
}

}  // namespace
