// Recipes (costing, makeable counts, checks) and assembly sheets.

#include <cmath>
#include <nlohmann/json.hpp>

#include "api/domain/domain_rules_reading.hpp"
#include "api/domain/domain_rules_records.hpp"
#include "orvik_bridge/api/domain/domain_rules.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/stock/recipes.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;
namespace stock = orvik_core::stock;

namespace {

stock::RecipeLine recipe_line(const Record& r) {
    stock::RecipeLine line;
    line.ingredient_id = r.text("component_id");
    line.quantity = r.number("quantity");
    line.waste_percent = r.number("waste_percent");
    return line;
}

stock::Recipe core_recipe(const Record& r) {
    stock::Recipe recipe;
    recipe.product_id = r.text("product_id");
    recipe.mode = r.text("mode");
    recipe.yield = r.number("yield");
    for (const auto& line : r.records("lines")) recipe.lines.push_back(recipe_line(line));
    return recipe;
}

stock::Recipe recipe_argument(const std::string& text) { return parse_object(text, "recipe", core_recipe); }

}  // namespace

double domain_recipe_need_per_unit(const std::string& line, double yield) {
    const auto l = parse_object(line, "line", recipe_line);
    const double y = std::isfinite(yield) ? yield : 0.0;
    const bool readable = std::isfinite(l.quantity) && std::isfinite(l.waste_percent);
    const double quantity = readable ? l.quantity : 0.0;
    if (!(quantity > 0) || !(y > 0)) return 0.0;
    const double factor = 1 + std::fmax(l.waste_percent, 0.0) / 100;
    return quantity * factor / y;
}

std::string domain_recipe_per_unit_components(const std::string& recipe) {
    json out = json::object();
    for (const auto& [id, text] : stock::per_unit_components(recipe_argument(recipe))) out[id] = text;
    return write(out);
}

std::string domain_recipe_cost(const std::string& recipe, const std::string& costs) {
    const auto r = recipe_argument(recipe);
    const auto cost = stock::recipe_cost(r, number_map(costs, "costs"));
    return write({{"batch_cost", cost.total}, {"unit_cost", cost.per_unit}});
}

std::string domain_recipe_makeable(const std::string& recipe, const std::string& available) {
    const auto r = recipe_argument(recipe);
    const auto made = stock::makeable(r, number_map(available, "available"));
    return write({{"units", made.count}, {"limiting_component_id", optional_value(made.limiting_ingredient)}});
}

std::string domain_recipe_problem(const std::string& recipe, const std::string& products, const std::string& recipes) {
    const auto r = recipe_argument(recipe);
    const auto product_list = parse_list(products, "products", [](const Record& p) {
        stock::RecipeProduct product;
        product.id = p.text("id");
        product.name = p.text("name");
        product.type = p.text("product_type");
        product.active = p.flag("is_active");
        product.mode = p.text("recipe_mode");
        return product;
    });
    const auto recipe_list = parse_list(recipes, "recipes", core_recipe);
    const auto problem = stock::recipe_problem(r, product_list, recipe_list);
    if (!problem) return write(nullptr);
    return write({{"code", problem->code}, {"product_name", optional_value(problem->name)}});
}

std::string domain_build_assembly_rows(double quantity, const std::string& components, const std::string& location_id,
                                       const std::string& product_id, const std::string& products,
                                       const std::string& movements) {
    const auto figures = text_map(components, "components");
    const auto product_list = inventory_products(products);
    const auto movement_list = on_hand_movements(movements);
    return sheet_text(
        stock::build_assembly_rows(figures, location_id, product_id, quantity, product_list, movement_list),
        kAssemblyFigures);
}

std::optional<std::string> domain_assembly_blocker(double quantity, const std::string& product_id,
                                                   const std::string& rows) {
    return stock::assembly_blocker(product_id, sheet_rows(rows, kAssemblyFigures), quantity);
}

}  // namespace orvik_bridge::api::domain
