#include "orvik_core/sales/sales_order_pricing.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_core/text/js_number.hpp"

namespace orvik_core::sales {

namespace {

bool present(const std::optional<std::string>& text) { return text && !text->empty(); }

double price_of(const nlohmann::json& value) { return text::js_to_number(value, 0); }

bool in_force(const ProductPrice& price, std::string_view date) {
    if (present(price.effective_from) && !(*price.effective_from <= date)) return false;
    if (present(price.effective_to) && !(*price.effective_to >= date)) return false;
    return true;
}

// Dated prices beat the level's default, which beats other undated prices.
int rank(const ProductPrice& price) {
    if (present(price.effective_from) || present(price.effective_to)) return 2;
    return price.is_default ? 1 : 0;
}

bool has_level(std::span<const PriceLevel> levels, const std::optional<std::string>& id) {
    return present(id) && std::any_of(levels.begin(), levels.end(), [&](const PriceLevel& l) { return l.id == *id; });
}

}  // namespace

PricedLine PricedLine::with(bool overridden, const std::optional<nlohmann::json>& new_unit_price) const {
    PricedLine copy = *this;
    copy.price_overridden = overridden;
    if (new_unit_price) copy.unit_price = *new_unit_price;
    return copy;
}

std::optional<double> resolve_product_unit_price(std::string_view date,
                                                 const std::optional<std::string>& price_level_id,
                                                 std::string_view product_id, std::span<const ProductPrice> prices,
                                                 std::span<const Product> products) {
    auto product = std::find_if(products.begin(), products.end(), [&](const Product& p) { return p.id == product_id; });
    if (product == products.end()) return std::nullopt;
    if (present(price_level_id)) {
        const ProductPrice* best = nullptr;
        for (const auto& price : prices) {
            if (price.product_id != product_id || !price.price_level_id || *price.price_level_id != *price_level_id)
                continue;
            if (present(price.deleted_at) || !in_force(price, date)) continue;
            if (!best) {
                best = &price;
                continue;
            }
            const int r = rank(price), best_rank = rank(*best);
            const std::string from = price.effective_from.value_or("");
            const std::string best_from = best->effective_from.value_or("");
            if (r > best_rank || (r == best_rank && from > best_from)) best = &price;
        }
        if (best) return price_of(best->unit_price);
    }
    return price_of(product->price);
}

bool is_line_price_overridden(std::string_view date, const std::optional<std::string>& price_level_id,
                              std::string_view product_id, std::span<const ProductPrice> prices,
                              std::span<const Product> products, const nlohmann::json& line_unit_price) {
    if (product_id.empty()) return false;
    const auto resolved = resolve_product_unit_price(date, price_level_id, product_id, prices, products);
    return resolved && price_of(line_unit_price) != *resolved;
}

std::vector<PriceSchemeChange> plan_price_scheme_change(std::string_view date,
                                                        const std::optional<std::string>& new_price_level_id,
                                                        std::span<const PricedLine> lines,
                                                        std::span<const ProductPrice> prices,
                                                        std::span<const Product> products) {
    std::vector<PriceSchemeChange> changes;
    for (const auto& line : lines) {
        if (line.price_overridden || line.product_id.empty()) continue;
        const auto price = resolve_product_unit_price(date, new_price_level_id, line.product_id, prices, products);
        const double current = price_of(line.unit_price);
        if (price && *price != current) changes.push_back({line.id, current, *price});
    }
    return changes;
}

std::vector<PricedLine> apply_price_override_policy(bool overrides_allowed, std::string_view date,
                                                    std::span<const PricedLine> lines,
                                                    const std::optional<std::string>& price_level_id,
                                                    std::span<const ProductPrice> prices,
                                                    std::span<const Product> products) {
    std::vector<PricedLine> out;
    for (const auto& line : lines) {
        const auto resolved = line.product_id.empty()
                                  ? std::nullopt
                                  : resolve_product_unit_price(date, price_level_id, line.product_id, prices, products);
        if (!resolved || price_of(line.unit_price) == *resolved) {
            out.push_back(line.with(false, std::nullopt));
        } else if (overrides_allowed) {
            out.push_back(line.with(true, std::nullopt));
        } else {
            out.push_back(
                line.with(false, std::isfinite(*resolved) ? nlohmann::json(*resolved) : nlohmann::json(nullptr)));
        }
    }
    return out;
}

std::optional<std::string> resolve_order_price_level_id(const std::optional<PricingCustomer>& customer,
                                                        const std::optional<std::string>& order_price_level_id,
                                                        std::span<const PriceLevel> levels) {
    if (has_level(levels, order_price_level_id)) return order_price_level_id;
    if (customer && has_level(levels, customer->price_level_id)) return customer->price_level_id;
    for (const auto& level : levels)
        if (level.is_default && level.is_active) return level.id;
    for (const auto& level : levels)
        if (level.is_active) return level.id;
    if (!levels.empty()) return levels.front().id;
    return std::nullopt;
}

}  // namespace orvik_core::sales
