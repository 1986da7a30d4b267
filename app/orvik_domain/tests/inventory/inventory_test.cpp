#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "orvik_bridge/api/domain/locations.hpp"
#include "orvik_bridge/api/domain/recipes.hpp"
#include "orvik_bridge/api/domain/stock.hpp"
#include "orvik_domain/inventory/locations.hpp"
#include "orvik_domain/inventory/on_hand.hpp"
#include "orvik_domain/inventory/quantity_map.hpp"
#include "orvik_domain/inventory/recipes.hpp"

namespace {

namespace core = orvik_bridge::api::domain;
using namespace orvik_domain::inventory;

std::vector<OnHandMovement> onHandMovements() {
    return {{"p-1", "loc-a", 10, std::nullopt},
            {"p-1", "loc-a", -3, "bin-1"},
            {"p-2", "loc-a", 5, "bin-2"},
            {"p-1", "loc-b", 2.5, std::nullopt},
            {"p-2", "loc-a", -1, std::nullopt}};
}

std::vector<core::DomainOnHandMovement> coreOnHandMovements() {
    return {{"p-1", "loc-a", "10", std::nullopt},
            {"p-1", "loc-a", "-3", "bin-1"},
            {"p-2", "loc-a", "5", "bin-2"},
            {"p-1", "loc-b", "2.5", std::nullopt},
            {"p-2", "loc-a", "-1", std::nullopt}};
}

QuantityMap onHandMapOf(const std::vector<core::DomainOnHandTotal>& totals) {
    QuantityMap out;
    for (const auto& t : totals) out.emplace_back(t.key, t.quantity);
    return out;
}

TEST(OnHand, SumsAnswerAsTheCore) {
    EXPECT_EQ(computeOnHandByProduct(onHandMovements()), (QuantityMap{{"p-1", 9.5}, {"p-2", 4}}));
    EXPECT_EQ(computeOnHandByProduct(onHandMovements()),
              onHandMapOf(core::domain_compute_on_hand_by_product(coreOnHandMovements())));
    EXPECT_EQ(computeOnHandByProductLocation(onHandMovements()),
              (QuantityMap{
                  {onHandKey("p-1", "loc-a"), 7}, {onHandKey("p-2", "loc-a"), 4}, {onHandKey("p-1", "loc-b"), 2.5}}));
    EXPECT_EQ(computeOnHandByProductLocation(onHandMovements()),
              onHandMapOf(core::domain_compute_on_hand_by_product_location(coreOnHandMovements())));
    EXPECT_EQ(onHandKey("p-1", "loc-a"), std::string("p-1\x1Floc-a"));
    struct Case {
        const char* product;
        const char* location;
        double expected;
    };
    for (const Case& c :
         std::vector<Case>{{"p-1", "loc-a", 7}, {"p-1", "loc-b", 2.5}, {"p-2", "loc-b", 0}, {"p-9", "loc-a", 0}}) {
        SCOPED_TRACE(testing::Message() << c.product << "@" << c.location);
        EXPECT_EQ(computeLocationOnHand(c.product, c.location, onHandMovements()), c.expected);
        EXPECT_EQ(computeLocationOnHand(c.product, c.location, onHandMovements()),
                  core::domain_compute_location_on_hand(c.product, c.location, coreOnHandMovements()));
    }
    EXPECT_TRUE(computeOnHandByProduct({}).empty());
    EXPECT_TRUE(computeOnHandByProductLocation({}).empty());
    EXPECT_EQ(computeLocationOnHand("p-1", "loc-a", {}), 0);
}

TEST(OnHand, AQuantityThatIsNotFiniteCannotBeSent) {
    const std::vector<OnHandMovement> broken = {{"p-1", "loc-a", std::numeric_limits<double>::infinity(), {}}};
    EXPECT_THROW(computeOnHandByProduct(broken), std::invalid_argument);
    EXPECT_THROW(computeLocationOnHand("p-1", "loc-a", broken), std::invalid_argument);
}

TEST(Locations, PlansAnswerAsTheCore) {
    const std::vector<ExistingLocation> locations = {{"loc-1", "BACK_ROOM", false}, {"loc-2", "MAIN", true}};
    std::vector<core::DomainExistingLocation> coreLocations;
    for (const auto& l : locations) coreLocations.push_back({l.id, l.code, l.isActive});
    struct Case {
        const char* name;
        const char* code;
        const char* locationName;
        LocationCreatePlan expected;
    };
    const std::vector<Case> cases = {
        {"blank name", "", "   ", LocationCreateRefused{"Location name is required."}},
        {"code from name, taken", "", " back-room ", LocationCreateRefused{"BACK_ROOM already exists."}},
        {"code given", "main store #2", "Main store", LocationCreateAccepted{"MAIN_STORE_2", "Main store", true}},
        {"code cut to 16", "", "Very long warehouse name",
         LocationCreateAccepted{"VERY_LONG_WAREHO", "Very long warehouse name", true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LocationCreatePlan plan = planLocationCreate(c.code, true, locations, c.locationName);
        EXPECT_EQ(plan, c.expected);
        const auto direct = core::domain_plan_location_create(c.code, c.locationName, true, coreLocations);
        if (direct.outcome == "refused")
            EXPECT_EQ(plan, LocationCreatePlan(LocationCreateRefused{*direct.reason}));
        else
            EXPECT_EQ(plan, LocationCreatePlan(LocationCreateAccepted{*direct.code, *direct.name, *direct.is_active}));
    }
    EXPECT_EQ(defaultSublocationParent(locations), "loc-2");
    // The core never offers an inactive location as the default parent.
    EXPECT_EQ(defaultSublocationParent({{"loc-1", "A", false}, {"loc-3", "B", false}}), "");
    EXPECT_EQ(defaultSublocationParent({}), "");
    EXPECT_EQ(defaultSublocationParent(locations), core::domain_default_sublocation_parent(coreLocations));
}

TEST(Locations, SublocationPlansAndDuplicates) {
    const std::vector<ExistingSublocation> bins = {{"sub-1", "loc-1", "A1"}, {"sub-2", "loc-2", "B1"}};
    struct Case {
        const char* name;
        const char* parent;
        const char* code;
        const char* binName;
        LocationCreatePlan expected;
    };
    const std::vector<Case> cases = {
        {"no parent even without a name", "", "", "",
         LocationCreateRefused{"Create a location before adding sublocations."}},
        {"blank name", "loc-1", "X", "  ", LocationCreateRefused{"Sublocation name is required."}},
        {"taken in this location", "loc-1", "a1", "Shelf",
         LocationCreateRefused{"A1 already exists in this location."}},
        {"same code elsewhere", "loc-2", "a1", "Shelf", SublocationCreateAccepted{"loc-2", "A1", "Shelf", false}},
    };
    std::vector<core::DomainExistingSublocation> coreBins;
    for (const auto& b : bins) coreBins.push_back({b.id, b.locationId, b.code});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LocationCreatePlan plan = planSublocationCreate(c.code, false, c.parent, c.binName, bins);
        EXPECT_EQ(plan, c.expected);
        const auto direct = core::domain_plan_sublocation_create(c.parent, c.code, c.binName, false, coreBins);
        if (direct.outcome == "refused")
            EXPECT_EQ(plan, LocationCreatePlan(LocationCreateRefused{*direct.reason}));
        else
            EXPECT_EQ(plan, LocationCreatePlan(SublocationCreateAccepted{*direct.location_id, *direct.code,
                                                                         *direct.name, *direct.is_active}));
    }
    struct DuplicateCase {
        const char* location;
        const char* code;
        std::optional<std::string> except;
        bool expected;
    };
    for (const DuplicateCase& c : std::vector<DuplicateCase>{{"loc-1", "a1", std::nullopt, true},
                                                             {"loc-1", "A1", "sub-1", false},
                                                             {"loc-2", "A1", std::nullopt, false}}) {
        SCOPED_TRACE(testing::Message() << c.location << " " << c.code);
        EXPECT_EQ(duplicateSublocationCode(bins, c.location, c.code, c.except), c.expected);
        EXPECT_EQ(duplicateSublocationCode(bins, c.location, c.code, c.except),
                  core::domain_duplicate_sublocation_code(coreBins, c.location, c.code, c.except));
    }
}

core::DomainRecipe coreRecipeOf(const Recipe& r) {
    core::DomainRecipe out{r.productId, r.mode, r.yield, {}};
    for (const auto& l : r.lines) out.lines.push_back({l.componentProductId, l.quantityPerBuild, l.wastePercent});
    return out;
}

TEST(Recipes, CostsAndMakeableAnswerAsTheCore) {
    const Recipe bread{"p-bread", "produce", 2, {{"p-flour", 3, 10}}};
    EXPECT_EQ(recipePerUnitComponents(bread), (std::map<std::string, std::string>{{"p-flour", "1.65"}}));
    EXPECT_EQ(recipeMakeable(bread, {{"p-flour", 10}}), (Makeable{6, "p-flour"}));
    struct Case {
        const char* name;
        Recipe recipe;
        std::map<std::string, double> stock;
        std::map<std::string, double> costs;
    };
    const std::vector<Case> cases = {
        {"bread", bread, {{"p-flour", 10}}, {{"p-flour", 2}}},
        {"yield zero", {"p-bread", "produce", 0, {{"p-flour", 3, 0}}}, {{"p-flour", 10}}, {{"p-flour", 2}}},
        {"two components",
         {"p-cake", "produce", 1, {{"p-flour", 2, 0}, {"p-egg", 3, 0}, {"p-cake", 1, 0}}},
         {{"p-flour", 9}, {"p-egg", 7}},
         {{"p-flour", 1.5}, {"p-egg", -1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto coreRecipe = coreRecipeOf(c.recipe);
        const auto cost = core::domain_recipe_cost(coreRecipe, c.costs);
        EXPECT_EQ(recipeCost(c.recipe, c.costs), (RecipeCost{cost.batch_cost, cost.unit_cost}));
        const auto makeable = core::domain_recipe_makeable(coreRecipe, c.stock);
        EXPECT_EQ(recipeMakeable(c.recipe, c.stock), (Makeable{makeable.units, makeable.limiting_component_id}));
        EXPECT_EQ(recipePerUnitComponents(c.recipe), core::domain_recipe_per_unit_components(coreRecipe));
    }
    EXPECT_EQ(recipeCost({"p-bread", "produce", 0, {{"p-flour", 3, 0}}}, {{"p-flour", 2}}), (RecipeCost{0, 0}));
    EXPECT_EQ(
        recipeMakeable({"p-cake", "produce", 1, {{"p-flour", 2, 0}, {"p-egg", 3, 0}}}, {{"p-flour", 9}, {"p-egg", 7}}),
        (Makeable{2, "p-egg"}));
}

TEST(Recipes, ProblemsAnswerAsTheCore) {
    const std::vector<RecipeProduct> products = {{"p-bread", "Bread", "stocked", true, "produce"},
                                                 {"p-flour", "Flour", "stocked", true, ""},
                                                 {"p-svc", "Baking class", "service", true, ""},
                                                 {"p-sauce", "Sauce", "stocked", true, "at_sale"},
                                                 {"p-dough", "Dough", "stocked", true, "produce"}};
    struct Case {
        const char* name;
        Recipe recipe;
        std::vector<Recipe> others;
        std::optional<RecipeProblem> expected;
    };
    const std::vector<Case> cases = {
        {"fine", {"p-bread", "produce", 1, {{"p-flour", 1, 0}}}, {}, std::nullopt},
        {"unknown product", {"p-none", "", 1, {}}, {}, RecipeProblem{"unknown_product", std::nullopt}},
        {"empty mode never refused", {"p-bread", "", 0, {}}, {}, std::nullopt},
        {"service output",
         {"p-svc", "produce", 1, {{"p-flour", 1, 0}}},
         {},
         RecipeProblem{"service_output", "Baking class"}},
        {"listed twice",
         {"p-bread", "produce", 1, {{"p-flour", 1, 0}, {"p-flour", 2, 0}}},
         {},
         RecipeProblem{"listed_twice", "Flour"}},
        {"made to order ingredient",
         {"p-bread", "produce", 1, {{"p-sauce", 1, 0}}},
         {},
         RecipeProblem{"ingredient_made_to_order", "Sauce"}},
        {"cycle",
         {"p-bread", "produce", 1, {{"p-dough", 1, 0}}},
         {{"p-dough", "produce", 1, {{"p-bread", 1, 0}}}},
         RecipeProblem{"cycle", std::nullopt}},
    };
    std::vector<core::DomainRecipeProduct> coreProducts;
    for (const auto& p : products) coreProducts.push_back({p.id, p.name, p.type, p.isActive, p.recipeMode});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto problem = recipeProblem(c.recipe, products, c.others);
        if (c.expected && c.expected->code == "cycle") {
            ASSERT_TRUE(problem.has_value());
            EXPECT_EQ(problem->code, "cycle");
        } else {
            EXPECT_EQ(problem, c.expected);
        }
        std::vector<core::DomainRecipe> others;
        for (const auto& r : c.others) others.push_back(coreRecipeOf(r));
        const auto direct = core::domain_recipe_problem(coreRecipeOf(c.recipe), coreProducts, others);
        ASSERT_EQ(problem.has_value(), direct.has_value());
        if (problem) {
            EXPECT_EQ(*problem, (RecipeProblem{direct->code, direct->product_name}));
        }
    }
}

}  // namespace
