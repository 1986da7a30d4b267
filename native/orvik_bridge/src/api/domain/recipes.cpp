// Recipes (need per unit, costing, makeable counts, checks) and assembly sheets.

#include "orvik_bridge/api/domain/recipes.hpp"

#include "api/domain/frame_guard.hpp"
#include "api/domain/stock_records.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/stock/recipes.hpp"

namespace orvik_bridge::api::domain {

namespace core = orvik_core::stock;

namespace {

core::RecipeLine core_recipe_line(const DomainRecipeLine& line) {
    return {line.component_id, line.quantity, line.waste_percent};
}

core::Recipe core_recipe(const DomainRecipe& recipe) {
    core::Recipe out{recipe.product_id, recipe.mode, recipe.yield, {}};
    out.lines.reserve(recipe.lines.size());
    for (const auto& line : recipe.lines) out.lines.push_back(core_recipe_line(line));
    return out;
}

DomainAssemblyComponentRow assembly_row(const core::AssemblyComponentRow& r) {
    return {r.product_id, r.sku, r.product, r.available, r.qty_per_build, r.total_consume, r.unit_cost, r.value};
}

core::AssemblyComponentRow core_assembly_row(const DomainAssemblyComponentRow& r) {
    return {r.product_id, r.sku, r.product, r.available, r.qty_per_build, r.total_consume, r.unit_cost, r.value};
}

}  // namespace

double domain_recipe_need_per_unit(const DomainRecipeLine& line, double yield) {
    return infallible([&] { return core::need_per_unit(core_recipe_line(line), yield); });
}

std::map<std::string, std::string> domain_recipe_per_unit_components(const DomainRecipe& recipe) {
    return infallible([&] {
        std::map<std::string, std::string> out;
        for (auto& [id, text] : core::per_unit_components(core_recipe(recipe))) out.emplace(id, text);
        return out;
    });
}

DomainRecipeCost domain_recipe_cost(const DomainRecipe& recipe, const std::map<std::string, double>& costs) {
    return infallible([&] {
        const auto cost = core::recipe_cost(core_recipe(recipe), costs);
        return DomainRecipeCost{cost.total, cost.per_unit};
    });
}

DomainMakeable domain_recipe_makeable(const DomainRecipe& recipe, const std::map<std::string, double>& available) {
    return infallible([&] {
        const auto made = core::makeable(core_recipe(recipe), available);
        return DomainMakeable{made.count, made.limiting_ingredient};
    });
}

std::optional<DomainRecipeProblem> domain_recipe_problem(const DomainRecipe& recipe,
                                                         const std::vector<DomainRecipeProduct>& products,
                                                         const std::vector<DomainRecipe>& recipes) {
    return infallible([&]() -> std::optional<DomainRecipeProblem> {
        std::vector<core::RecipeProduct> core_products;
        core_products.reserve(products.size());
        for (const auto& p : products)
            core_products.push_back({p.id, p.name, p.product_type, p.is_active, p.recipe_mode});
        std::vector<core::Recipe> all;
        all.reserve(recipes.size());
        for (const auto& r : recipes) all.push_back(core_recipe(r));
        const auto problem = core::recipe_problem(core_recipe(recipe), core_products, all);
        if (!problem) return std::nullopt;
        return DomainRecipeProblem{problem->code, problem->name};
    });
}

std::vector<DomainAssemblyComponentRow> domain_build_assembly_rows(double quantity,
                                                                   const std::map<std::string, std::string>& components,
                                                                   const std::string& location_id,
                                                                   const std::string& product_id,
                                                                   const std::vector<DomainInventoryProduct>& products,
                                                                   const std::vector<DomainOnHandMovement>& movements) {
    return fallible([&] {
        const auto core_movements = core_on_hand_movements(movements);
        std::vector<DomainAssemblyComponentRow> out;
        for (const auto& row : core::build_assembly_rows(components, location_id, product_id, quantity,
                                                         core_inventory_products(products), core_movements))
            out.push_back(assembly_row(row));
        return out;
    });
}

std::optional<std::string> domain_assembly_blocker(double quantity, const std::string& product_id,
                                                   const std::vector<DomainAssemblyComponentRow>& rows) {
    return infallible([&] {
        std::vector<core::AssemblyComponentRow> core_rows;
        core_rows.reserve(rows.size());
        for (const auto& r : rows) core_rows.push_back(core_assembly_row(r));
        return core::assembly_blocker(product_id, core_rows, quantity);
    });
}

}  // namespace orvik_bridge::api::domain
