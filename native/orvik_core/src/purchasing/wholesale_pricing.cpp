#include "orvik_core/purchasing/wholesale_pricing.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::purchasing {

namespace {

std::string_view first10(std::string_view text) { return text.substr(0, std::min<std::size_t>(10, text.size())); }

bool empty_or_absent(const std::optional<std::string>& text) { return !text || text->empty(); }

const Product* find_product(const Catalog& catalog, std::string_view id) {
    for (const auto& p : catalog.products)
        if (p.id == id) return &p;
    return nullptr;
}

const Unit* find_live_unit(const Catalog& catalog, std::string_view id) {
    for (const auto& u : catalog.units)
        if (u.id == id && is_live(u.deleted_at)) return &u;
    return nullptr;
}

// Key of an order-quantity group: an absent and an empty unit are the base unit.
std::pair<std::string, std::string> group_key(const LineInput& line) {
    return {line.product_id, line.product_unit_id.value_or("")};
}

}  // namespace

bool is_live(const std::optional<std::string>& deleted_at) { return empty_or_absent(deleted_at); }

bool within(std::string_view date, const std::optional<std::string>& from, const std::optional<std::string>& to) {
    const std::string_view day = first10(date);
    if (!empty_or_absent(from) && day < first10(*from)) return false;
    if (!empty_or_absent(to)) return day <= first10(*to);
    return true;
}

bool list_in_force(const PriceList& list, std::string_view date) {
    return is_live(list.deleted_at) && list.status == "active" && within(date, list.starts_on, list.ends_on);
}

bool same_unit(const std::optional<std::string>& entry_unit, const std::optional<std::string>& wanted_unit) {
    if (empty_or_absent(entry_unit)) return empty_or_absent(wanted_unit);
    return wanted_unit && *wanted_unit == *entry_unit;
}

double unit_factor(const Catalog& catalog, const std::optional<std::string>& unit_id) {
    if (empty_or_absent(unit_id) || catalog.units.empty()) return 1;
    const Unit* unit = find_live_unit(catalog, *unit_id);
    if (unit == nullptr) return 1;
    return unit->factor > 0 ? unit->factor : 1;
}

std::string_view list_basis_text(ListBasis basis) {
    switch (basis) {
        case ListBasis::Standard:
            return "standard";
        case ListBasis::Typed:
            return "typed";
        case ListBasis::ByHand:
            return "by_hand";
        case ListBasis::Percent:
            return "percent";
    }
    return "standard";
}

double standard_price(const Catalog& catalog, std::string_view product_id, const std::optional<std::string>& unit_id) {
    const Product* product = find_product(catalog, product_id);
    const double base = product ? product->unit_price : 0;
    if (empty_or_absent(unit_id)) return base;
    const Unit* unit = find_live_unit(catalog, *unit_id);
    if (unit == nullptr) return base;
    if (unit->unit_price > 0) return unit->unit_price;
    return base * (unit->factor > 0 ? unit->factor : 1);
}

std::vector<const ListPrice*> prices_for(const std::vector<ListPrice>& prices, std::string_view list_id,
                                         std::string_view product_id, const std::optional<std::string>& unit_id,
                                         std::string_view date) {
    std::vector<const ListPrice*> out;
    for (const auto& p : prices) {
        if (is_live(p.deleted_at) && p.price_level_id == list_id && p.product_id == product_id &&
            same_unit(p.product_unit_id, unit_id) && within(date, p.effective_from, p.effective_to))
            out.push_back(&p);
    }
    return out;
}

const ListPrice& better(const ListPrice& kept, const ListPrice& newcomer) {
    const auto key = [](const ListPrice& p) {
        const bool dated = !empty_or_absent(p.effective_from) || !empty_or_absent(p.effective_to);
        return std::make_pair(dated, p.effective_from.value_or(""));
    };
    return key(kept) < key(newcomer) ? newcomer : kept;
}

namespace {

// The list-price and break rules over the candidates of one product and unit.
std::pair<double, ListBasis> list_price_of(double standard, const PriceList* list, std::string_view date,
                                           const std::vector<const ListPrice*>& candidates) {
    if (list == nullptr || !list_in_force(*list, date)) return {standard, ListBasis::Standard};
    const ListPrice* chosen = nullptr;
    for (const ListPrice* p : candidates) {
        if (p->min_quantity > 0) continue;
        chosen = chosen == nullptr ? p : &better(*chosen, *p);
    }
    const bool percent_off = list->pricing_mode == "percent_off";
    if (chosen != nullptr) return {chosen->unit_price, percent_off ? ListBasis::ByHand : ListBasis::Typed};
    if (!percent_off) return {standard, ListBasis::Standard};
    const double p = std::clamp(list->percent_off, 0.0, 100.0);
    double price = standard * (1 - p / 100);
    return {money::round_half_up_to_step(price, list->rounding), ListBasis::Percent};
}

std::vector<Break> breaks_of(const PriceList* list, std::string_view date,
                             const std::vector<const ListPrice*>& candidates) {
    if (list == nullptr || !list_in_force(*list, date)) return {};
    std::vector<const ListPrice*> kept;
    for (const ListPrice* p : candidates) {
        if (!(p->min_quantity > 0)) continue;
        auto same = std::find_if(kept.begin(), kept.end(),
                                 [&](const ListPrice* k) { return k->min_quantity == p->min_quantity; });
        if (same != kept.end()) {
            *same = &better(**same, *p);
        } else {
            kept.push_back(p);
        }
    }
    std::vector<Break> out;
    for (const ListPrice* k : kept) out.push_back({k->min_quantity, k->unit_price});
    std::stable_sort(out.begin(), out.end(),
                     [](const Break& a, const Break& b) { return a.min_quantity < b.min_quantity; });
    return out;
}

}  // namespace

std::pair<double, ListBasis> list_price(const Catalog& catalog, const PriceList* list, std::string_view product_id,
                                        const std::optional<std::string>& unit_id, std::string_view date) {
    const double standard = standard_price(catalog, product_id, unit_id);
    if (list == nullptr) return {standard, ListBasis::Standard};
    return list_price_of(standard, list, date, prices_for(catalog.prices, list->id, product_id, unit_id, date));
}

std::vector<Break> breaks(const Catalog& catalog, const PriceList* list, std::string_view product_id,
                          const std::optional<std::string>& unit_id, std::string_view date) {
    if (list == nullptr) return {};
    return breaks_of(list, date, prices_for(catalog.prices, list->id, product_id, unit_id, date));
}

std::vector<LadderStep> ladder(const std::vector<Break>& breaks, double list_unit_price) {
    std::vector<LadderStep> out;
    if (breaks.empty()) return out;
    if (breaks.front().min_quantity > 1) out.push_back({1, breaks.front().min_quantity - 1, list_unit_price});
    for (std::size_t i = 0; i < breaks.size(); ++i) {
        std::optional<double> to;
        if (i + 1 < breaks.size()) to = breaks[i + 1].min_quantity - 1;
        out.push_back({breaks[i].min_quantity, to, breaks[i].unit_price});
    }
    return out;
}

OrderPricing price_order(const Catalog& catalog, const std::optional<std::string>& list_id,
                         std::string_view pricing_date, const std::vector<LineInput>& lines) {
    const PriceList* list = nullptr;
    if (!empty_or_absent(list_id)) {
        for (const auto& l : catalog.lists) {
            if (l.id == *list_id) {
                list = &l;
                break;
            }
        }
    }

    // Indexes built once per call, each keeping catalogue order.
    std::unordered_map<std::string, const Product*> products;
    for (const auto& p : catalog.products) products.emplace(p.id, &p);
    std::unordered_map<std::string, const Unit*> units;
    for (const auto& u : catalog.units)
        if (is_live(u.deleted_at)) units.emplace(u.id, &u);
    std::unordered_map<std::string, std::vector<const ListPrice*>> prices_by_product;
    if (list != nullptr)
        for (const auto& p : catalog.prices)
            if (p.price_level_id == list->id) prices_by_product[p.product_id].push_back(&p);

    std::map<std::pair<std::string, std::string>, double> quantities;
    for (const auto& line : lines) quantities[group_key(line)] += line.quantity;

    OrderPricing out;
    double total = 0;
    for (const auto& line : lines) {
        PricedLine r;
        r.id = line.id;
        const bool base_unit = empty_or_absent(line.product_unit_id);
        const Unit* unit = base_unit ? nullptr : [&]() -> const Unit* {
            auto it = units.find(*line.product_unit_id);
            return it == units.end() ? nullptr : it->second;
        }();
        auto product_it = products.find(line.product_id);
        const Product* product = product_it == products.end() ? nullptr : product_it->second;

        r.factor = unit != nullptr && unit->factor > 0 ? unit->factor : 1;
        const double base_price = product ? product->unit_price : 0;
        r.standard_unit_price =
            unit == nullptr ? base_price : (unit->unit_price > 0 ? unit->unit_price : base_price * r.factor);

        std::vector<const ListPrice*> candidates;
        if (auto it = prices_by_product.find(line.product_id); it != prices_by_product.end()) {
            for (const ListPrice* p : it->second)
                if (is_live(p->deleted_at) && same_unit(p->product_unit_id, line.product_unit_id) &&
                    within(pricing_date, p->effective_from, p->effective_to))
                    candidates.push_back(p);
        }
        std::tie(r.list_unit_price, r.list_basis) =
            list_price_of(r.standard_unit_price, list, pricing_date, candidates);
        const std::vector<Break> line_breaks = breaks_of(list, pricing_date, candidates);

        r.order_quantity = money::round_half_away_plain_zero(quantities[group_key(line)], 6);
        const Break* applicable = nullptr;
        const Break* next = nullptr;
        for (const auto& b : line_breaks) {
            if (b.min_quantity <= r.order_quantity) applicable = &b;
            if (next == nullptr && b.min_quantity > r.order_quantity) next = &b;
        }
        r.auto_unit_price = applicable ? applicable->unit_price : r.list_unit_price;
        const bool manual =
            line.manual_unit_price && std::fabs(*line.manual_unit_price - r.auto_unit_price) > 0.000000001;
        if (manual) {
            r.source = "manual";
        } else if (applicable != nullptr) {
            r.source = "break";
        } else {
            r.source = r.list_basis == ListBasis::Standard ? "standard" : "list";
        }
        r.unit_price = line.manual_unit_price ? *line.manual_unit_price : r.auto_unit_price;
        if (applicable != nullptr) {
            r.break_unit_price = applicable->unit_price;
            r.break_min_quantity = applicable->min_quantity;
        }
        if (next != nullptr) {
            r.next_break_quantity = next->min_quantity;
            r.next_break_more = money::round_half_away_plain_zero(next->min_quantity - r.order_quantity, 6);
            r.next_break_unit_price = next->unit_price;
        }
        r.ladder = ladder(line_breaks, r.list_unit_price);
        const double cost = (product ? product->unit_cost : 0) * r.factor;
        r.unit_cost = money::round_half_away_plain_zero(cost, 6);
        r.base_quantity = money::round_half_away_plain_zero(r.factor * line.quantity, 6);
        r.line_total = money::round_half_away_plain_zero(r.unit_price * line.quantity, 6);
        if (r.unit_price > 0) r.margin = (r.unit_price - cost) / r.unit_price;
        r.below_list = manual && r.auto_unit_price > r.unit_price;
        r.below_cost = cost > 0 && r.unit_price < r.unit_cost;

        out.at_standard += r.standard_unit_price * line.quantity;
        out.list_savings += (r.standard_unit_price - r.list_unit_price) * line.quantity;
        if (applicable != nullptr) {
            out.break_savings += (r.list_unit_price - applicable->unit_price) * line.quantity;
            ++out.break_lines;
        }
        if (manual) {
            out.manual_savings += (r.auto_unit_price - r.unit_price) * line.quantity;
            ++out.manual_lines;
        }
        total += r.line_total;
        out.lines.push_back(std::move(r));
    }
    out.at_standard = money::round_half_away_plain_zero(out.at_standard, 6);
    out.list_savings = money::round_half_away_plain_zero(out.list_savings, 6);
    out.break_savings = money::round_half_away_plain_zero(out.break_savings, 6);
    out.manual_savings = money::round_half_away_plain_zero(out.manual_savings, 6);
    out.total = money::round_half_away_plain_zero(total, 6);
    return out;
}

std::optional<std::string> order_price_list_id(const std::optional<std::string>& chosen_list_id,
                                               const std::optional<std::string>& customer_list_id,
                                               const std::vector<PriceList>& lists) {
    for (const auto* wanted : {&chosen_list_id, &customer_list_id}) {
        if (empty_or_absent(*wanted)) continue;
        for (const auto& l : lists)
            if (l.id == **wanted && is_live(l.deleted_at) && l.status == "active") return l.id;
    }
    return std::nullopt;
}

namespace {

nlohmann::ordered_json number_or_null(const std::optional<double>& v) {
    if (!v) return nullptr;
    return text::js_number_value(*v);
}

nlohmann::ordered_json num(double v) { return text::js_number_value(v); }

}  // namespace

std::string order_pricing_json(const OrderPricing& pricing) {
    using oj = nlohmann::ordered_json;
    oj lines = oj::array();
    for (const auto& l : pricing.lines) {
        oj ladder_json = oj::array();
        for (const auto& s : l.ladder)
            ladder_json.push_back(
                oj{{"from", num(s.from)}, {"to", number_or_null(s.to)}, {"unitPrice", num(s.unit_price)}});
        lines.push_back(oj{{"id", l.id},
                           {"source", l.source},
                           {"unitPrice", num(l.unit_price)},
                           {"standardUnitPrice", num(l.standard_unit_price)},
                           {"listUnitPrice", num(l.list_unit_price)},
                           {"breakUnitPrice", number_or_null(l.break_unit_price)},
                           {"breakMinQuantity", number_or_null(l.break_min_quantity)},
                           {"autoUnitPrice", num(l.auto_unit_price)},
                           {"listBasis", list_basis_text(l.list_basis)},
                           {"orderQuantity", num(l.order_quantity)},
                           {"ladder", ladder_json},
                           {"nextBreakQuantity", number_or_null(l.next_break_quantity)},
                           {"nextBreakMore", number_or_null(l.next_break_more)},
                           {"nextBreakUnitPrice", number_or_null(l.next_break_unit_price)},
                           {"factor", num(l.factor)},
                           {"baseQuantity", num(l.base_quantity)},
                           {"lineTotal", num(l.line_total)},
                           {"unitCost", num(l.unit_cost)},
                           {"margin", number_or_null(l.margin)},
                           {"belowList", l.below_list},
                           {"belowCost", l.below_cost}});
    }
    oj out = oj{{"lines", lines},
                {"atStandard", num(pricing.at_standard)},
                {"listSavings", num(pricing.list_savings)},
                {"breakSavings", num(pricing.break_savings)},
                {"breakLines", pricing.break_lines},
                {"manualSavings", num(pricing.manual_savings)},
                {"manualLines", pricing.manual_lines},
                {"total", num(pricing.total)}};
    return out.dump();
}

}  // namespace orvik_core::purchasing
