#include "stock/costing/stock_costing_receive.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/stock/costing/stock_costing_replay.hpp"
#include "stock/costing/stock_costing_internal.hpp"
#include "stock/costing/stock_costing_views.hpp"

namespace orvik_core::stock {

using nlohmann::json;

namespace {

struct SaleUnit {
    std::optional<std::string> id;
    std::string name;
    double factor = 1;
};

const purchasing::Product* catalog_product(const purchasing::Catalog& catalog, const std::string& id) {
    for (const auto& p : catalog.products)
        if (p.id == id) return &p;
    return nullptr;
}

bool without_unit(const std::optional<std::string>& unit) { return !unit || unit->empty(); }

double margin(double price, double cost) { return (price - cost) / price * 100; }

}  // namespace

json PriceRow::to_value() const {
    return json{{"listId", list_id},
                {"listName", list_name},
                {"unitId", text_or_null(unit_id)},
                {"unitName", unit_name},
                {"factor", factor},
                {"basis", basis},
                {"percentOff", percent_off},
                {"now", now},
                {"marginBefore", margin_before},
                {"marginIfKept", margin_if_kept},
                {"suggested", suggested},
                {"followsStandard", follows_standard},
                {"breakUnderCost", break_under_cost ? json(*break_under_cost) : json(nullptr)},
                {"underCost", under_cost},
                {"target", target},
                {"priceId", text_or_null(price_id)}};
}

json ReceiveSuggestion::to_value() const {
    json rows_value = json::array();
    for (const PriceRow& row : rows) rows_value.push_back(row.to_value());
    return json{{"productId", product_id},
                {"method", std::string(method_text(method))},
                {"oldCost", old_cost},
                {"newCost", new_cost},
                {"deliveryCost", delivery_cost},
                {"lastDeliveryCost", last_delivery_cost},
                {"arriving", arriving},
                {"onShelf", on_shelf},
                {"olderCosts", older_costs},
                {"daysOfOldStock", days_of_old_stock ? json(*days_of_old_stock) : json(nullptr)},
                {"direction", direction},
                {"suggest", suggest},
                {"rows", std::move(rows_value)}};
}

double suggest_price(double price, double old_cost, double new_cost, double round_to) {
    if (!(price > 0) || !(old_cost > 0)) return price;
    return money::round_half_up_to_step(price * new_cost / old_cost, round_to);
}

std::vector<PriceRow> price_rows(const purchasing::Catalog& catalog, const std::string& product_id,
                                 const std::string& today, double old_cost, double new_cost, double step) {
    std::vector<PriceRow> rows;
    const purchasing::Product* product = catalog_product(catalog, product_id);
    if (product == nullptr) return rows;

    std::vector<SaleUnit> units;
    for (const purchasing::Unit& u : catalog.units)
        if (u.product_id == product_id && purchasing::is_live(u.deleted_at))
            units.push_back(SaleUnit{u.id, u.name, u.factor > 0 ? u.factor : 1.0});
    std::stable_sort(units.begin(), units.end(),
                     [](const SaleUnit& a, const SaleUnit& b) { return a.factor > b.factor; });
    units.push_back(SaleUnit{std::nullopt, product->unit, 1});

    std::vector<std::optional<double>> suggested_standard(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const SaleUnit& unit = units[i];
        const double now = purchasing::standard_price(catalog, product_id, unit.id);
        if (!(now > 0)) continue;
        const double unit_old = unit.factor * old_cost;
        const double unit_new = unit.factor * new_cost;
        PriceRow row;
        row.list_id = "standard";
        row.list_name = "Standard";
        row.unit_id = unit.id;
        row.unit_name = unit.name;
        row.factor = unit.factor;
        row.basis = "standard";
        row.now = now;
        row.margin_before = margin(now, unit_old);
        row.margin_if_kept = margin(now, unit_new);
        row.suggested = unit_old > 0 ? money::round_half_up_to_step(now * unit_new / unit_old, step) : now;
        row.under_cost = now < unit_new - 1e-6;
        row.target = unit.id ? "unit" : "product";
        suggested_standard[i] = row.suggested;
        rows.push_back(std::move(row));
    }

    const SaleUnit& shown = units.front();
    std::vector<const purchasing::PriceList*> lists;
    for (const purchasing::PriceList& list : catalog.lists)
        if (purchasing::list_in_force(list, today)) lists.push_back(&list);
    std::stable_sort(lists.begin(), lists.end(), [](const purchasing::PriceList* a, const purchasing::PriceList* b) {
        const bool pa = a->pricing_mode == "percent_off";
        const bool pb = b->pricing_mode == "percent_off";
        if (pa != pb) return pa;
        return a->name < b->name;
    });
    const double unit_old = shown.factor * old_cost;
    const double unit_new = shown.factor * new_cost;
    for (const purchasing::PriceList* list : lists) {
        const auto [price, basis] = purchasing::list_price(catalog, list, product_id, shown.id, today);
        if (!(price > 0) || basis == purchasing::ListBasis::Standard) continue;
        PriceRow row;
        row.list_id = list->id;
        row.list_name = list->name;
        row.unit_id = shown.id;
        row.unit_name = shown.name;
        row.factor = shown.factor;
        row.basis = std::string(purchasing::list_basis_text(basis));
        row.percent_off = list->percent_off;
        row.now = price;
        row.margin_before = margin(price, unit_old);
        row.margin_if_kept = margin(price, unit_new);
        if (basis == purchasing::ListBasis::Percent) {
            const double base = suggested_standard.front().value_or(price);
            const double off = std::clamp(list->percent_off, 0.0, 100.0);
            row.suggested = money::round_half_up_to_step(base * (1 - off / 100), list->rounding);
            row.follows_standard = true;
            row.target = "follows";
        } else {
            row.suggested = unit_old > 0 ? money::round_half_up_to_step(price * unit_new / unit_old, step) : price;
            row.target = "list_price";
            for (const purchasing::ListPrice& lp : catalog.prices) {
                if (lp.price_level_id != list->id || lp.product_id != product_id || lp.min_quantity > 0) continue;
                if (!purchasing::is_live(lp.deleted_at)) continue;
                const bool same = without_unit(lp.product_unit_id)
                                      ? without_unit(shown.id)
                                      : !without_unit(shown.id) && *lp.product_unit_id == *shown.id;
                if (!same) continue;
                row.price_id = lp.id;
                break;
            }
        }
        for (const purchasing::Break& b : purchasing::breaks(catalog, list, product_id, shown.id, today)) {
            if (b.unit_price < unit_new - 1e-6 && (!row.break_under_cost || b.min_quantity < *row.break_under_cost))
                row.break_under_cost = b.min_quantity;
        }
        row.under_cost = price < unit_new - 1e-6;
        rows.push_back(std::move(row));
    }
    return rows;
}

ReceiveSuggestion receive_suggestion(const CostingSettings& settings, const purchasing::Catalog& catalog,
                                     const ProductLedger& ledger, const ReceiveLine& line, const std::string& today,
                                     double sold) {
    ReceiveSuggestion s;
    s.product_id = line.product_id;
    s.method = settings.method_on(today);
    s.on_shelf = std::max(ledger.on_hand(), 0.0);
    const purchasing::Product* product = catalog_product(catalog, line.product_id);
    const double catalog_cost = product ? product->unit_cost : 0.0;
    s.delivery_cost = line.unit_cost;
    s.arriving = line.qty;
    if (s.method == Method::Average) {
        const double average = ledger.average_unit_cost();
        s.old_cost = average > 0 ? average : catalog_cost;
        const double total = s.on_shelf + s.arriving;
        s.new_cost =
            total > kQtyEpsilon ? (s.arriving * s.delivery_cost + s.on_shelf * s.old_cost) / total : s.delivery_cost;
    } else {
        s.old_cost = ledger.last_receipt_cost().value_or(catalog_cost);
        s.new_cost = s.delivery_cost;
    }
    if (s.new_cost > s.old_cost + 1e-6)
        s.direction = "up";
    else if (s.new_cost < s.old_cost - 1e-6)
        s.direction = "down";
    else
        s.direction = "same";
    s.suggest = s.old_cost > 0 && settings.suggest_prices &&
                (s.direction == "up" || (s.direction == "down" && settings.suggest_lower));
    for (const Lot& lot : ledger.live_lots()) {
        const bool listed = std::any_of(s.older_costs.begin(), s.older_costs.end(),
                                        [&](double c) { return std::fabs(c - lot.cost) <= 1e-6; });
        if (!listed) s.older_costs.push_back(lot.cost);
    }
    if (s.on_shelf > kQtyEpsilon && sold > kQtyEpsilon) s.days_of_old_stock = s.on_shelf / (sold / 30);
    s.last_delivery_cost = ledger.last_receipt_cost().value_or(s.old_cost);
    if (s.suggest) s.rows = price_rows(catalog, line.product_id, today, s.old_cost, s.new_cost, settings.round_to);
    return s;
}

}  // namespace orvik_core::stock

namespace orvik_core::stock {

namespace {

// Exactly "productId", "qty" and "unitCost" of the right types; any bad
// element empties the whole list.
std::vector<ReceiveLine> read_receive_lines(const nlohmann::json& value) {
    std::vector<ReceiveLine> lines;
    if (!value.is_array()) return lines;
    for (const nlohmann::json& item : value) {
        if (!item.is_object()) return {};
        auto product = item.find("productId");
        auto qty = item.find("qty");
        auto cost = item.find("unitCost");
        if (product == item.end() || qty == item.end() || cost == item.end()) return {};
        if (!product->is_string() || !qty->is_number() || !cost->is_number()) return {};
        lines.push_back(ReceiveLine{product->get<std::string>(), qty->get<double>(), cost->get<double>()});
    }
    return lines;
}

}  // namespace

nlohmann::json receive_suggestions(const nlohmann::json& settings_value, const nlohmann::json& catalog_value,
                                   const nlohmann::json& movements_value, const nlohmann::json& lines_value,
                                   const std::string& today) {
    const CostingSettings settings = CostingSettings::from_value(settings_value);
    purchasing::Catalog catalog;
    try {
        catalog = purchasing::catalog_from_json(catalog_value);
    } catch (const std::exception&) {
        catalog = {};
    }
    const auto movements = read_movements(movements_value);
    nlohmann::json out = nlohmann::json::array();
    for (const ReceiveLine& line : read_receive_lines(lines_value)) {
        double fallback = 0;
        for (const auto& p : catalog.products)
            if (p.id == line.product_id) {
                fallback = p.unit_cost;
                break;
            }
        const ProductLedger ledger = replay(settings, line.product_id, movements, fallback, std::nullopt, today);
        const double sold = sold_last_30_days(movements, line.product_id, today);
        out.push_back(receive_suggestion(settings, catalog, ledger, line, today, sold).to_value());
    }
    return out;
}

}  // namespace orvik_core::stock
