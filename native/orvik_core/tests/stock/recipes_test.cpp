#include <gtest/gtest.h>

#include <cmath>

#include "orvik_core/stock/recipes.hpp"

namespace stock = orvik_core::stock;

namespace {

std::vector<stock::RecipeProduct> recipe_products() {
    return {{"cake", "Cake", "standard", true, "produce"},
            {"flour", "Flour", "standard", true, ""},
            {"egg", "Egg", "standard", true, ""},
            {"icing", "Icing", "standard", true, "at_sale"},
            {"tip", "Tip", "service", true, ""},
            {"box", "Box", "non_stocked", true, ""},
            {"old", "Old", "standard", false, ""},
            {"dough", "Dough", "standard", true, "produce"},
            {"sauce", "Sauce", "standard", false, "at_sale"}};
}

stock::Recipe cake(std::vector<stock::RecipeLine> lines, std::string mode = "produce", double yield = 1) {
    return stock::Recipe{"cake", std::move(mode), yield, std::move(lines)};
}

}  // namespace

TEST(RecipeProblemTest, ChecksInOrder) {
    using P = std::optional<stock::RecipeProblem>;
    struct Case {
        stock::Recipe recipe;
        P problem;
    };
    const double nan = std::nan("");
    for (const Case& c : {
             Case{stock::Recipe{"nope", "produce", 1, {}}, stock::RecipeProblem{"unknown_product", std::nullopt}},
             Case{cake({{"cake", -1, -1}}, ""), std::nullopt},
             Case{cake({}, "bake"), stock::RecipeProblem{"unknown_mode", std::nullopt}},
             Case{cake({}, "produce", 0), stock::RecipeProblem{"yield_not_positive", std::nullopt}},
             Case{cake({}, "produce", nan), stock::RecipeProblem{"yield_not_positive", std::nullopt}},
             Case{cake({}), stock::RecipeProblem{"no_ingredients", std::nullopt}},
             Case{cake({{"zzz", 1, 0}}), stock::RecipeProblem{"unknown_ingredient", std::nullopt}},
             Case{cake({{"cake", 1, 0}}), stock::RecipeProblem{"uses_itself", "Cake"}},
             Case{cake({{"flour", 1, 0}, {"flour", 2, 0}}), stock::RecipeProblem{"listed_twice", "Flour"}},
             Case{cake({{"flour", 0, 0}}), stock::RecipeProblem{"quantity_not_positive", "Flour"}},
             Case{cake({{"flour", 1, -5}}), stock::RecipeProblem{"waste_negative", "Flour"}},
             Case{cake({{"icing", 1, 0}}), stock::RecipeProblem{"ingredient_made_to_order", "Icing"}},
             Case{cake({{"tip", 1, 0}}), stock::RecipeProblem{"ingredient_not_stocked", "Tip"}},
             Case{cake({{"box", 1, 0}}), stock::RecipeProblem{"ingredient_not_stocked", "Box"}},
             Case{cake({{"old", 1, 0}}), stock::RecipeProblem{"ingredient_not_stocked", "Old"}},
             // Stocking is checked before the ingredient's own recipe mode.
             Case{cake({{"sauce", 1, 0}}), stock::RecipeProblem{"ingredient_not_stocked", "Sauce"}},
             Case{cake({{"flour", 1, 0}, {"egg", 2, 5}}), std::nullopt},
         }) {
        EXPECT_EQ(stock::recipe_problem(c.recipe, recipe_products(), {}), c.problem) << c.recipe.mode;
    }
    auto service = recipe_products();
    service[0].type = "service";
    EXPECT_EQ(stock::recipe_problem(cake({{"flour", 1, 0}}), service, {}),
              (stock::RecipeProblem{"service_output", "Cake"}));
}

TEST(RecipeProblemTest, Cycles) {
    // Dough is made from cake, so cake may not use dough.
    std::vector<stock::Recipe> others{{"dough", "produce", 1, {{"flour", 1, 0}, {"cake", 1, 0}}}};
    EXPECT_EQ(stock::recipe_problem(cake({{"flour", 1, 0}, {"dough", 1, 0}}), recipe_products(), others),
              (stock::RecipeProblem{"cycle", "Dough"}));
    // A longer loop: cake -> egg -> dough -> cake names the line that leads in.
    std::vector<stock::Recipe> loop{{"egg", "produce", 1, {{"dough", 1, 0}}},
                                    {"dough", "produce", 1, {{"cake", 1, 0}}}};
    EXPECT_EQ(stock::recipe_problem(cake({{"flour", 1, 0}, {"egg", 1, 0}}), recipe_products(), loop),
              (stock::RecipeProblem{"cycle", "Egg"}));
    // A stored recipe of cake itself is replaced by the one under check.
    std::vector<stock::Recipe> stale{{"cake", "produce", 1, {{"dough", 1, 0}}},
                                     {"dough", "produce", 1, {{"flour", 1, 0}}}};
    EXPECT_FALSE(stock::recipe_problem(cake({{"dough", 1, 0}}), recipe_products(), stale));
}

TEST(RecipeFiguresTest, PerUnitComponentsAreTidied) {
    EXPECT_EQ(stock::per_unit_components(cake({{"flour", 3, 10}})),
              (std::vector<std::pair<std::string, std::string>>{{"flour", "3.3"}}));
    EXPECT_EQ(stock::per_unit_components(cake({{"egg", 0.1, 0}}, "produce", 3)),
              (std::vector<std::pair<std::string, std::string>>{{"egg", "0.03333333333333"}}));
    EXPECT_EQ(stock::per_unit_components(cake({{"flour", 1, -5}, {"egg", 0, 0}, {"flour", 2, 0}, {"cake", 1, 0}})),
              (std::vector<std::pair<std::string, std::string>>{{"flour", "3"}}));
    EXPECT_EQ(stock::tidy(0.1 + 0.2), 0.3);
}

TEST(RecipeFiguresTest, CostAndMakeable) {
    auto recipe = cake({{"flour", 0.2, 0}, {"egg", 2, 0}}, "produce", 2);
    auto cost = stock::recipe_cost(recipe, {{"flour", 5}, {"egg", -1}});
    EXPECT_DOUBLE_EQ(cost.per_unit, 0.5);
    EXPECT_DOUBLE_EQ(cost.total, 1);
    auto none = stock::recipe_cost(cake({{"flour", 1, 0}}, "produce", std::nan("")), {{"flour", 5}});
    EXPECT_EQ(none.total, 0);
    EXPECT_EQ(none.per_unit, 0);

    auto tenth = cake({{"flour", 0.1, 0}});
    EXPECT_EQ(stock::makeable(tenth, {{"flour", 0.3}}).count, 3);
    EXPECT_EQ(stock::makeable(tenth, {{"flour", 0.29}}).count, 2);
    auto missing = stock::makeable(recipe, {{"flour", 10}});
    EXPECT_EQ(missing.count, 0);
    EXPECT_EQ(*missing.limiting_ingredient, "egg");
    EXPECT_FALSE(stock::makeable(cake({}), {}).limiting_ingredient);
}

TEST(RecipeNeedTest, WasteRaisesTheNeedAndUnreadableLinesNeedNothing) {
    const double nan = std::nan("");
    const double inf = INFINITY;
    const struct {
        stock::RecipeLine line;
        double yield, need;
    } cases[] = {
        {{"a", 2, 10}, 4, 0.55}, {{"a", 2, -10}, 4, 0.5}, {{"a", 2, nan}, 4, 0}, {{"a", 2, inf}, 4, 0},
        {{"a", inf, 0}, 4, 0},   {{"a", 2, 0}, 0, 0},     {{"a", 2, 0}, nan, 0}, {{"a", -2, 0}, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(stock::need_per_unit(c.line, c.yield), c.need)
            << c.line.quantity << " " << c.line.waste_percent << " " << c.yield;
    // A line whose waste does not read adds nothing to the per-unit components either.
    EXPECT_TRUE(stock::per_unit_components(cake({{"flour", 2, nan}})).empty());
}
