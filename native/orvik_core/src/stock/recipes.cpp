#include "orvik_core/stock/recipes.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <unordered_set>

#include "orvik_core/text/js_number.hpp"

namespace orvik_core::stock {

namespace {

const RecipeProduct* find(const std::vector<RecipeProduct>& products, const std::string& id) {
    for (const auto& p : products)
        if (p.id == id) return &p;
    return nullptr;
}

RecipeProblem problem(const char* code, const RecipeProduct* named = nullptr) {
    return RecipeProblem{code, named ? std::optional<std::string>(named->name) : std::nullopt};
}

double finite_or_zero(double v) { return std::isfinite(v) ? v : 0.0; }

// A per-unit text read back as a number; 0 when it does not read.
double read_back(const std::string& text) {
    const double v = text::js_number(text);
    return std::isnan(v) ? 0.0 : v;
}

double positive_or_zero(const std::map<std::string, double>& figures, const std::string& id) {
    auto it = figures.find(id);
    if (it == figures.end() || !std::isfinite(it->second) || !(it->second > 0)) return 0.0;
    return it->second;
}

}  // namespace

double tidy(double value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.12e", value);
    char* end = nullptr;
    const double back = std::strtod(buf, &end);
    if (end == buf) return value;
    return back;
}

std::optional<RecipeProblem> recipe_problem(const Recipe& recipe, const std::vector<RecipeProduct>& products,
                                            const std::vector<Recipe>& other_recipes) {
    const RecipeProduct* made = find(products, recipe.product_id);
    if (made == nullptr) return problem("unknown_product");
    if (recipe.mode.empty()) return std::nullopt;
    if (recipe.mode != "produce" && recipe.mode != "at_sale") return problem("unknown_mode");
    if (made->type == "service") return problem("service_output", made);
    if (!(std::isfinite(recipe.yield) && recipe.yield > 0)) return problem("yield_not_positive");
    if (recipe.lines.empty()) return problem("no_ingredients");
    std::unordered_set<std::string> seen;
    for (const RecipeLine& line : recipe.lines) {
        const RecipeProduct* ingredient = find(products, line.ingredient_id);
        if (ingredient == nullptr) return problem("unknown_ingredient");
        if (line.ingredient_id == recipe.product_id) return problem("uses_itself", ingredient);
        if (!seen.insert(line.ingredient_id).second) return problem("listed_twice", ingredient);
        if (!(std::isfinite(line.quantity) && line.quantity > 0)) return problem("quantity_not_positive", ingredient);
        if (!(std::isfinite(line.waste_percent) && line.waste_percent >= 0))
            return problem("waste_negative", ingredient);
        if (!ingredient->active || ingredient->type == "service" || ingredient->type == "non_stocked")
            return problem("ingredient_not_stocked", ingredient);
        if (ingredient->mode == "at_sale") return problem("ingredient_made_to_order", ingredient);
    }
    std::unordered_map<std::string, const Recipe*> by_product;
    for (const Recipe& other : other_recipes) by_product[other.product_id] = &other;
    by_product[recipe.product_id] = &recipe;
    for (const RecipeLine& line : recipe.lines) {
        std::vector<std::string> stack{line.ingredient_id};
        std::unordered_set<std::string> visited;
        while (!stack.empty()) {
            const std::string id = std::move(stack.back());
            stack.pop_back();
            if (id == recipe.product_id) return problem("cycle", find(products, line.ingredient_id));
            if (!visited.insert(id).second) continue;
            auto it = by_product.find(id);
            if (it == by_product.end()) continue;
            for (const RecipeLine& next : it->second->lines) stack.push_back(next.ingredient_id);
        }
    }
    return std::nullopt;
}

double need_per_unit(const RecipeLine& line, double yield) {
    const double y = finite_or_zero(yield);
    // A waste that does not read makes the whole line unreadable, not waste-free.
    const bool readable = std::isfinite(line.quantity) && std::isfinite(line.waste_percent);
    const double quantity = readable ? line.quantity : 0.0;
    if (!(quantity > 0) || !(y > 0)) return 0.0;
    return quantity * (1 + std::fmax(line.waste_percent, 0.0) / 100) / y;
}

std::vector<std::pair<std::string, std::string>> per_unit_components(const Recipe& recipe) {
    std::vector<std::pair<std::string, double>> sums;
    for (const RecipeLine& line : recipe.lines) {
        if (line.ingredient_id == recipe.product_id) continue;
        const double per_unit = need_per_unit(line, recipe.yield);
        if (!(per_unit > 0)) continue;
        auto it = std::find_if(sums.begin(), sums.end(), [&](const auto& e) { return e.first == line.ingredient_id; });
        if (it == sums.end())
            sums.emplace_back(line.ingredient_id, per_unit);
        else
            it->second += per_unit;
    }
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(sums.size());
    for (const auto& [id, sum] : sums) out.emplace_back(id, text::js_number_to_string(tidy(sum)));
    return out;
}

RecipeCost recipe_cost(const Recipe& recipe, const std::map<std::string, double>& unit_costs) {
    const double yield = finite_or_zero(recipe.yield);
    if (!(yield > 0)) return {};
    double per_unit = 0;
    for (const auto& [id, text] : per_unit_components(recipe))
        per_unit += read_back(text) * positive_or_zero(unit_costs, id);
    return RecipeCost{yield * per_unit, per_unit};
}

Makeable makeable(const Recipe& recipe, const std::map<std::string, double>& on_hand) {
    std::optional<double> smallest;
    Makeable result;
    for (const auto& [id, text] : per_unit_components(recipe)) {
        const double qty = read_back(text);
        if (!(qty > 0)) continue;
        const double units = positive_or_zero(on_hand, id) / qty;
        if (!smallest || units < *smallest) {
            smallest = units;
            result.limiting_ingredient = id;
        }
    }
    if (smallest) result.count = std::max(std::floor(*smallest + 1e-9), 0.0);
    return result;
}

}  // namespace orvik_core::stock
