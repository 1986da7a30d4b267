#pragma once
// Recipes (a batch of a finished product made from ingredient products) and
// assemblies: per-unit ingredient quantities, costs, makeable counts, checks,
// and the component rows and blocking sentence of an assembly. Only
// domain_build_assembly_rows can fail: a movement quantity that is not JSON
// gives the reader's message.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/stock.hpp"

namespace orvik_bridge::api::domain {

struct DomainRecipeLine {
    std::string component_id;  // the ingredient product
    double quantity = 0;       // per batch
    double waste_percent = 0;

    bool operator==(const DomainRecipeLine&) const = default;
};

struct DomainRecipe {
    std::string product_id;  // the finished product
    std::string mode;        // "produce", "at_sale" (made when sold) or ""
    double yield = 0;        // units per batch
    std::vector<DomainRecipeLine> lines;

    bool operator==(const DomainRecipe&) const = default;
};

struct DomainRecipeProduct {
    std::string id;
    std::string name;
    std::string product_type;
    bool is_active = true;
    std::string recipe_mode;  // the product's own recipe mode

    bool operator==(const DomainRecipeProduct&) const = default;
};

struct DomainRecipeCost {
    double batch_cost = 0;
    double unit_cost = 0;

    bool operator==(const DomainRecipeCost&) const = default;
};

struct DomainMakeable {
    double units = 0;  // whole units
    std::optional<std::string> limiting_component_id;

    bool operator==(const DomainMakeable&) const = default;
};

struct DomainRecipeProblem {
    std::string code;                         // "listed_twice", "cycle", ...
    std::optional<std::string> product_name;  // the ingredient concerned

    bool operator==(const DomainRecipeProblem&) const = default;
};

struct DomainAssemblyComponentRow {
    std::string product_id;
    std::string sku;
    std::string product;  // the component's name
    double available = 0;
    double qty_per_build = 0;  // per unit built
    double total_consume = 0;  // what the build consumes
    double unit_cost = 0;
    double value = 0;  // total_consume x unit_cost

    bool operator==(const DomainAssemblyComponentRow&) const = default;
};

double domain_recipe_need_per_unit(const DomainRecipeLine& line, double yield);
// Component id to the per-unit quantity as number text.
std::map<std::string, std::string> domain_recipe_per_unit_components(const DomainRecipe& recipe);
// costs: component id to unit cost.
DomainRecipeCost domain_recipe_cost(const DomainRecipe& recipe, const std::map<std::string, double>& costs);
// available: component id to quantity on hand.
DomainMakeable domain_recipe_makeable(const DomainRecipe& recipe, const std::map<std::string, double>& available);
// recipes: every recipe of the workspace. None when the recipe may be saved.
std::optional<DomainRecipeProblem> domain_recipe_problem(const DomainRecipe& recipe,
                                                         const std::vector<DomainRecipeProduct>& products,
                                                         const std::vector<DomainRecipe>& recipes);
// components: component id to the typed quantity per unit built.
std::vector<DomainAssemblyComponentRow> domain_build_assembly_rows(double quantity,
                                                                   const std::map<std::string, std::string>& components,
                                                                   const std::string& location_id,
                                                                   const std::string& product_id,
                                                                   const std::vector<DomainInventoryProduct>& products,
                                                                   const std::vector<DomainOnHandMovement>& movements);
// The sentence that blocks the build, none when it may go ahead.
std::optional<std::string> domain_assembly_blocker(double quantity, const std::string& product_id,
                                                   const std::vector<DomainAssemblyComponentRow>& rows);

}  // namespace orvik_bridge::api::domain
