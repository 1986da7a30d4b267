#include "orvik_bridge/api/domain/recipes.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;

constexpr double kRecipeNaN = std::numeric_limits<double>::quiet_NaN();

DomainRecipe recipe_bread(const std::string& mode, double yield, std::vector<DomainRecipeLine> lines) {
    return {"bread", mode, yield, std::move(lines)};
}

const domain_walk::WalkGroup kRecipesWalk{
    "recipes", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_assembly_blocker",
             [] { return domain_assembly_blocker(kRecipeNaN, "", {}) == "Choose what you are building."; }},
            {"domain_build_assembly_rows",
             [] {
                 return domain_build_assembly_rows(1, {}, "a", "p", {}, {{"p1", "a", "[", std::nullopt}}).empty();
             }},
            {"domain_recipe_cost",
             [] {
                 return domain_recipe_cost(recipe_bread("produce", kRecipeNaN, {}), {}) == DomainRecipeCost{0, 0};
             }},
            {"domain_recipe_makeable",
             [] {
                 return domain_recipe_makeable(recipe_bread("", kRecipeNaN, {{"", kRecipeNaN, kRecipeNaN}}), {}) ==
                        DomainMakeable{0, std::nullopt};
             }},
            {"domain_recipe_need_per_unit",
             [] {
                 return domain_recipe_need_per_unit({"", kRecipeNaN, kRecipeNaN}, kRecipeNaN) == 0;
             }},
            {"domain_recipe_per_unit_components",
             [] {
                 return domain_recipe_per_unit_components(recipe_bread("", kRecipeNaN, {{"", kRecipeNaN, kRecipeNaN}}))
                     .empty();
             }},
            {"domain_recipe_problem",
             [] {
                 return domain_recipe_problem({}, {}, {}) == DomainRecipeProblem{"unknown_product", std::nullopt};
             }},
        };
    }};

TEST(RecipeOperationsTest, NeedPerUnitWithWaste) {
    const struct {
        DomainRecipeLine line;
        double yield, need;
    } cases[] = {
        {{"a", 2, 10}, 4, 0.55}, {{"a", 2, -10}, 4, 0.5}, {{"a", 2, kRecipeNaN}, 4, 0},
        {{"a", 2, 0}, 0, 0},     {{"a", -2, 0}, 1, 0},    {{"a", 2, 0}, kRecipeNaN, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(domain_recipe_need_per_unit(c.line, c.yield), c.need)
            << c.line.quantity << " " << c.line.waste_percent << " " << c.yield;
}

TEST(RecipeOperationsTest, PerUnitComponentsCostAndMakeable) {
    const std::vector<DomainRecipeLine> lines{{"flour", 3, 10}, {"salt", 0.1, -5}, {"bread", 1, 0}};
    EXPECT_EQ(domain_recipe_per_unit_components(recipe_bread("produce", 1, lines)),
              (std::map<std::string, std::string>{{"flour", "3.3"}, {"salt", "0.1"}}))
        << "the finished product is no component of itself";
    EXPECT_EQ(domain_recipe_cost(recipe_bread("produce", 2, lines), {{"flour", 2}, {"salt", kRecipeNaN}}),
              (DomainRecipeCost{6.6, 3.3}));
    EXPECT_EQ(domain_recipe_cost(recipe_bread("produce", 0, lines), {{"flour", 2}}), (DomainRecipeCost{0, 0}));
    EXPECT_EQ(domain_recipe_cost(recipe_bread("produce", 1, {{"bread", 1, 0}}), {{"bread", 5}}),
              (DomainRecipeCost{0, 0}));

    EXPECT_EQ(domain_recipe_makeable(recipe_bread("produce", 1, {{"salt", 0.1, 0}}), {{"salt", 0.3}}),
              (DomainMakeable{3, "salt"}))
        << "2.9999999999999996 is lifted by the allowance";
    EXPECT_EQ(domain_recipe_makeable(recipe_bread("produce", 1, lines), {{"salt", 5}}), (DomainMakeable{0, "flour"}));
    EXPECT_EQ(domain_recipe_makeable(recipe_bread("produce", 1, {}), {}), (DomainMakeable{0, std::nullopt}));
}

TEST(RecipeOperationsTest, ProblemsFirstFailingCheckWins) {
    const std::vector<DomainRecipeProduct> products{{"bread", "Bread", "stock", true, "produce"},
                                                    {"flour", "Flour", "stock", true, ""},
                                                    {"dough", "Dough", "stock", true, "produce"},
                                                    {"soup", "Soup", "stock", true, "at_sale"},
                                                    {"stew", "Stew", "stock", false, "at_sale"}};
    const std::vector<DomainRecipe> stored{{"dough", "produce", 1, {{"bread", 1, 0}}}};
    using P = std::optional<DomainRecipeProblem>;
    const struct {
        DomainRecipe recipe;
        P problem;
    } cases[] = {
        {recipe_bread("", 1, {}), std::nullopt},
        {recipe_bread("produce", 1, {{"flour", 1, 0}}), std::nullopt},
        {recipe_bread("produce", 1, {{"flour", 1, 0}, {"flour", 0, 0}}), DomainRecipeProblem{"listed_twice", "Flour"}},
        {recipe_bread("produce", 1, {{"soup", 1, 0}}), DomainRecipeProblem{"ingredient_made_to_order", "Soup"}},
        {recipe_bread("produce", 1, {{"stew", 1, 0}}), DomainRecipeProblem{"ingredient_not_stocked", "Stew"}},
        {recipe_bread("produce", 1, {{"dough", 1, 0}}), DomainRecipeProblem{"cycle", "Dough"}},
        {recipe_bread("produce", 1, {{"flour", 1, -1}}), DomainRecipeProblem{"waste_negative", "Flour"}},
        {recipe_bread("bake", 1, {}), DomainRecipeProblem{"unknown_mode", std::nullopt}},
        {recipe_bread("produce", 1, {}), DomainRecipeProblem{"no_ingredients", std::nullopt}},
        {recipe_bread("produce", kRecipeNaN, {}), DomainRecipeProblem{"yield_not_positive", std::nullopt}},
        {{"nothing", "produce", 1, {}}, DomainRecipeProblem{"unknown_product", std::nullopt}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_recipe_problem(c.recipe, products, stored), c.problem) << c.recipe.mode;
}

const std::vector<DomainInventoryProduct> kRecipeAssemblyProducts{
    {"p1", "S1", "Bread", 10, 2, "stock", true},
    {"p2", "S2", "Flour", 4, 0.5, "stock", true},
    {"svc", "S3", "Delivery", 0, 0, "service", true},
    {"old", "S4", "Old", 3, 1, "stock", false},
};

TEST(RecipeOperationsTest, AssemblyRowsAndTheirBlocker) {
    const auto rows =
        domain_build_assembly_rows(2, {{"p2", "3"}, {"svc", "1"}}, "main", "p1", kRecipeAssemblyProducts,
                                   {{"p2", "main", "5", std::nullopt}, {"p2", "back", "9", std::nullopt}});
    EXPECT_EQ(rows, (std::vector<DomainAssemblyComponentRow>{{"p2", "S2", "Flour", 5, 3, 6, 0.5, 3}}));
    EXPECT_EQ(domain_assembly_blocker(2, "p1", rows), "Only 5 Flour available; 6 needed.");
    EXPECT_EQ(domain_assembly_blocker(0, "p1", rows), "Enter how many to build.");
    EXPECT_EQ(domain_assembly_blocker(2, "", rows), "Choose what you are building.");
    EXPECT_EQ(domain_assembly_blocker(2, "p1", {}), "Add at least one component.");

    const auto stored = domain_build_assembly_rows(1, {{"p2", "-3"}}, "", "p1", kRecipeAssemblyProducts, {});
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].available, 4) << "without a location the stored figure serves";
    EXPECT_EQ(stored[0].qty_per_build, 0) << "a negative figure counts 0";
    const auto enough = domain_build_assembly_rows(1, {{"p2", "3"}}, "", "p1", kRecipeAssemblyProducts, {});
    EXPECT_EQ(domain_assembly_blocker(1, "p1", enough), std::nullopt);

    EXPECT_THAT(bridge_test::failure_of([] {
                    domain_build_assembly_rows(1, {{"p2", "3"}}, "main", "p1", kRecipeAssemblyProducts,
                                               {{"p2", "main", "five", std::nullopt}});
                }),
                testing::StartsWith("parse error at line 1, column 2: "));
}

}  // namespace
