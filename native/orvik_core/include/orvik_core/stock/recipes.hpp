#pragma once
// Recipes: products made from other products. Checked before saving, turned
// into ingredient quantities per unit made, costed, and how many can be made.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvik_core::stock {

struct RecipeLine {
    std::string ingredient_id;
    double quantity = 0;  // per batch
    double waste_percent = 0;
};

struct Recipe {
    std::string product_id;
    std::string mode;  // "", "produce" or "at_sale"
    double yield = 1;
    std::vector<RecipeLine> lines;
};

struct RecipeProduct {
    std::string id;
    std::string name;
    std::string type;
    bool active = true;
    std::string mode;
};

struct RecipeProblem {
    std::string code;
    std::optional<std::string> name;

    bool operator==(const RecipeProblem&) const = default;
};

struct RecipeCost {
    double total = 0;
    double per_unit = 0;
};

struct Makeable {
    double count = 0;
    std::optional<std::string> limiting_ingredient;
};

std::optional<RecipeProblem> recipe_problem(const Recipe& recipe, const std::vector<RecipeProduct>& products,
                                            const std::vector<Recipe>& other_recipes);
// What one unit made takes of the line's ingredient, waste included; 0 when
// the quantity or waste does not read or the yield is not above 0.
double need_per_unit(const RecipeLine& line, double yield);
// Ingredient id to the quantity per unit made, as number text, first-appearance order.
std::vector<std::pair<std::string, std::string>> per_unit_components(const Recipe& recipe);
RecipeCost recipe_cost(const Recipe& recipe, const std::map<std::string, double>& unit_costs);
Makeable makeable(const Recipe& recipe, const std::map<std::string, double>& on_hand);
// Rounded to 13 significant digits.
double tidy(double value);

}  // namespace orvik_core::stock
