#pragma once
// Recipes: what a batch costs, how many units the stock allows making, each
// component's need per unit made, and the check before a recipe is saved.
// The rules are the core's.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::inventory {

struct RecipeLine {
    std::string componentProductId;
    double quantityPerBuild = 0;  // per batch
    double wastePercent = 0;

    bool operator==(const RecipeLine&) const = default;
};

struct Recipe {
    std::string productId;
    std::string mode;  // "" for none, "produce" or "at_sale"
    double yield = 0;  // units one batch makes
    std::vector<RecipeLine> lines;

    bool operator==(const Recipe&) const = default;
};

struct RecipeProduct {
    std::string id;
    std::string name;
    std::string type;
    bool isActive = true;
    std::string recipeMode;

    bool operator==(const RecipeProduct&) const = default;
};

struct RecipeCost {
    double batchCost = 0;  // yield x perUnit
    double perUnit = 0;

    bool operator==(const RecipeCost&) const = default;
};

struct Makeable {
    double count = 0;  // whole units the stock allows
    std::optional<std::string> limitingProductId;

    bool operator==(const Makeable&) const = default;
};

struct RecipeProblem {
    std::string code;                        // "unknown_product", "listed_twice", "cycle", ...
    std::optional<std::string> productName;  // the product the problem is about

    bool operator==(const RecipeProblem&) const = default;
};

// costs: product id to unit cost.
RecipeCost recipeCost(const Recipe& recipe, const std::map<std::string, double>& costs);
// stock: product id to on-hand.
Makeable recipeMakeable(const Recipe& recipe, const std::map<std::string, double>& stock);
// Component id to the need per unit made, as number text.
std::map<std::string, std::string> recipePerUnitComponents(const Recipe& recipe);
// recipes: the other saved recipes.
std::optional<RecipeProblem> recipeProblem(const Recipe& recipe, const std::vector<RecipeProduct>& products,
                                           const std::vector<Recipe>& recipes);

}  // namespace orvik_domain::inventory
