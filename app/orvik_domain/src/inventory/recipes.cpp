#include "orvik_domain/inventory/recipes.hpp"

#include "orvik_bridge/api/domain/recipes.hpp"

namespace orvik_domain::inventory {

namespace core = orvik_bridge::api::domain;

namespace {

core::DomainRecipe recipe_record_of(const Recipe& recipe) {
    core::DomainRecipe out{recipe.productId, recipe.mode, recipe.yield, {}};
    out.lines.reserve(recipe.lines.size());
    for (const RecipeLine& line : recipe.lines)
        out.lines.push_back({line.componentProductId, line.quantityPerBuild, line.wastePercent});
    return out;
}

}  // namespace

RecipeCost recipeCost(const Recipe& recipe, const std::map<std::string, double>& costs) {
    const core::DomainRecipeCost cost = core::domain_recipe_cost(recipe_record_of(recipe), costs);
    return {cost.batch_cost, cost.unit_cost};
}

Makeable recipeMakeable(const Recipe& recipe, const std::map<std::string, double>& stock) {
    const core::DomainMakeable makeable = core::domain_recipe_makeable(recipe_record_of(recipe), stock);
    return {makeable.units, makeable.limiting_component_id};
}

std::map<std::string, std::string> recipePerUnitComponents(const Recipe& recipe) {
    return core::domain_recipe_per_unit_components(recipe_record_of(recipe));
}

std::optional<RecipeProblem> recipeProblem(const Recipe& recipe, const std::vector<RecipeProduct>& products,
                                           const std::vector<Recipe>& recipes) {
    std::vector<core::DomainRecipeProduct> coreProducts;
    coreProducts.reserve(products.size());
    for (const RecipeProduct& product : products)
        coreProducts.push_back({product.id, product.name, product.type, product.isActive, product.recipeMode});
    std::vector<core::DomainRecipe> coreRecipes;
    coreRecipes.reserve(recipes.size());
    for (const Recipe& other : recipes) coreRecipes.push_back(recipe_record_of(other));
    const std::optional<core::DomainRecipeProblem> problem =
        core::domain_recipe_problem(recipe_record_of(recipe), coreProducts, coreRecipes);
    if (!problem) return std::nullopt;
    return RecipeProblem{problem->code, problem->product_name};
}

}  // namespace orvik_domain::inventory
