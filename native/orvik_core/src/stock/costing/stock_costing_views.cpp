#include "stock/costing/stock_costing_views.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "orvik_common/time/time_text.hpp"
#include "orvik_core/stock/costing/stock_costing_replay.hpp"
#include "stock/costing/stock_costing_internal.hpp"
#include "stock/costing/stock_costing_line_costs.hpp"

namespace orvik_core::stock {

using nlohmann::json;

namespace {

// Longest value series, about a century of days.
constexpr std::int64_t kMaxSeriesDays = 36525;

struct ValuedProduct {
    std::string id;
    double unit_cost = 0;
    double unit_price = 0;
    std::optional<bool> is_active;
};

std::optional<double> number_field(const json& item, const char* key, bool& ok) {
    auto it = item.find(key);
    if (it == item.end()) return std::nullopt;
    if (!it->is_number()) {
        ok = false;
        return std::nullopt;
    }
    return it->get<double>();
}

// Any item that does not read makes the whole list empty.
std::vector<ValuedProduct> read_products(const json& value) {
    std::vector<ValuedProduct> products;
    if (!value.is_array()) return products;
    for (const json& item : value) {
        if (!item.is_object()) return {};
        bool ok = true;
        ValuedProduct p;
        if (auto it = item.find("id"); it != item.end()) {
            if (!it->is_string()) return {};
            p.id = it->get<std::string>();
        }
        p.unit_cost = number_field(item, "unitCost", ok).value_or(0);
        p.unit_price = number_field(item, "unitPrice", ok).value_or(0);
        if (auto it = item.find("isActive"); it != item.end() && !it->is_null()) {
            if (!it->is_boolean()) return {};
            p.is_active = it->get<bool>();
        }
        if (!ok) return {};
        products.push_back(std::move(p));
    }
    return products;
}

std::map<std::string, double> fallback_costs(const std::vector<ValuedProduct>& products) {
    std::map<std::string, double> costs;
    for (const auto& p : products) costs[p.id] = p.unit_cost;
    return costs;
}

const ValuedProduct* find_product(const std::vector<ValuedProduct>& products, const std::string& id) {
    for (const auto& p : products)
        if (p.id == id) return &p;
    return nullptr;
}

json period_value(const Period& p) {
    return json{{"method", std::string(method_text(p.method))}, {"from", text_or_null(p.from)}};
}

std::map<std::string, ProductLedger> replay_inputs(const CostingSettings& settings,
                                                   const std::vector<CostMovement>& movements,
                                                   const std::vector<ValuedProduct>& products,
                                                   const std::string& today) {
    return replay_all(settings, movements, fallback_costs(products), std::nullopt, today);
}

int band_of_delivery_age(std::int64_t age) {
    if (age < 15) return 0;
    if (age < 31) return 1;
    if (age < 61) return 2;
    return 3;
}

}  // namespace

std::vector<CostMovement> read_movements(const json& rows) {
    std::vector<CostMovement> out;
    if (!rows.is_array()) return out;
    out.reserve(rows.size());
    for (const json& row : rows) out.push_back(CostMovement::from_row(row));
    return out;
}

std::vector<Delivery> deliveries(const std::vector<CostMovement>& movements, const std::string& product_id) {
    std::vector<const CostMovement*> kept;
    for (const CostMovement& m : movements)
        if (m.product_id == product_id && !m.deleted && m.type == "receipt" && m.qty > 0) kept.push_back(&m);
    std::stable_sort(kept.begin(), kept.end(), [](const CostMovement* a, const CostMovement* b) {
        if (a->day != b->day) return a->day < b->day;
        return a->created_at < b->created_at;
    });
    std::vector<Delivery> out;
    out.reserve(kept.size());
    for (const CostMovement* m : kept) out.push_back(Delivery{m->day, m->unit_cost, m->qty, m->related_document_id});
    return out;
}

json stock_value(const json& settings_value, const json& movements_value, const json& products_value,
                 const std::string& today, std::int64_t days) {
    const CostingSettings settings = CostingSettings::from_value(settings_value);
    const std::vector<CostMovement> movements = read_movements(movements_value);
    const std::vector<ValuedProduct> products = read_products(products_value);
    const auto ledgers = replay_inputs(settings, movements, products, today);

    json rows = json::array();
    std::int64_t lot_count = 0;
    double total = 0;
    double at_latest = 0;
    double at_selling = 0;
    double bands[4] = {0, 0, 0, 0};
    json oldest = nullptr;
    std::int64_t oldest_age = 0;
    double older_value = 0;
    std::int64_t older_lots = 0;
    json cost_went_up = json::array();
    std::vector<ValueChange> changes;

    for (const auto& [product_id, ledger] : ledgers) {
        const ValuedProduct* product = find_product(products, product_id);
        const double on_hand = ledger.on_hand();
        if (product && product->is_active == false && std::fabs(on_hand) <= kQtyEpsilon) continue;
        const double value = ledger.value();
        const double average = ledger.average_unit_cost();
        const double stocked = std::max(on_hand, 0.0);
        const double latest = product ? product->unit_cost * stocked : average * stocked;
        const double selling = product ? stocked * product->unit_price : 0.0;
        changes.insert(changes.end(), ledger.value_changes().begin(), ledger.value_changes().end());

        json lots = json::array();
        const auto delivered = deliveries(movements, product_id);
        if (ledger.method() == Method::Average) {
            if (delivered.empty())
                bands[0] += value;
            else
                bands[band_of_delivery_age(days_between(delivered.back().day, today))] += value;
        } else {
            for (const LotSummary& s : lot_summaries(ledger)) {
                if (!(s.remaining > kQtyEpsilon)) continue;
                const std::int64_t age = days_between(s.date, today);
                if (age < 15) {
                    bands[0] += s.value;
                } else if (age <= 30) {
                    bands[1] += s.value;
                } else if (age > 60) {
                    bands[3] += s.value;
                    ++older_lots;
                    older_value += s.value;
                } else {
                    bands[2] += s.value;
                }
                if (oldest.is_null() || age > oldest_age) {
                    oldest = json{{"productId", product_id}, {"date", s.date}, {"ageDays", age}};
                    oldest_age = age;
                }
                json lot = s.to_value();
                lot["ageDays"] = age;
                lots.push_back(std::move(lot));
                ++lot_count;
            }
        }
        if (delivered.size() >= 2) {
            const Delivery& last = delivered.back();
            const Delivery& before = delivered[delivered.size() - 2];
            if (last.unit_cost - before.unit_cost > 1e-6 && days_between(last.day, today) <= 29)
                cost_went_up.push_back(product_id);
        }
        if (!(std::fabs(on_hand) < kQtyEpsilon && lots.empty())) {
            json row = json::object();
            row["productId"] = product_id;
            row["method"] = std::string(method_text(ledger.method()));
            row["onHand"] = on_hand;
            row["value"] = value;
            row["averageCost"] = average;
            row["lots"] = std::move(lots);
            double waiting = 0;
            for (const Waiting& w : ledger.waiting()) waiting += w.qty;
            row["waiting"] = waiting;
            rows.push_back(std::move(row));
        }
        total += value;
        at_latest += latest;
        at_selling += selling;
    }

    json series = json::array();
    std::string window_start;
    const std::string today_day = day(today);
    if (auto parsed = read_date(today_day)) {
        const std::int64_t count = std::min(days, kMaxSeriesDays);
        std::sort(changes.begin(), changes.end(),
                  [](const ValueChange& a, const ValueChange& b) { return a.day < b.day; });
        // later[i]: sum of the changes from position i on.
        std::vector<double> later(changes.size() + 1, 0.0);
        for (std::size_t i = changes.size(); i-- > 0;) later[i] = later[i + 1] + changes[i].amount;
        for (std::int64_t k = count - 1; k >= 0; --k) {
            const std::chrono::year_month_day date{*parsed - std::chrono::days{k}};
            const std::string d = orvik_common::time::date_text(date);
            auto first_later = std::upper_bound(changes.begin(), changes.end(), d,
                                                [](const std::string& x, const ValueChange& c) { return x < c.day; });
            series.push_back(json{{"date", d}, {"value", total - later[first_later - changes.begin()]}});
        }
        const auto first_day = *parsed - std::chrono::days{std::max<std::int64_t>(count - 1, 0)};
        window_start = orvik_common::time::date_text(std::chrono::year_month_day{first_day});
    }
    json entries = json::array();
    double entries_total = 0;
    for (const CostEntry& e : cost_entries(movements)) {
        if (e.date < window_start || e.date > today) continue;
        entries.push_back(e.to_value());
        entries_total += e.amount;
    }

    std::optional<std::string> since;
    if (auto in_force = settings.current_period(today); in_force && in_force->from)
        since = in_force->from;
    else
        since = settings.lots_began();

    json out = json::object();
    out["rows"] = rows;
    out["products"] = static_cast<std::int64_t>(rows.size());
    out["lots"] = lot_count;
    out["total"] = total;
    out["atLatestPrice"] = at_latest;
    out["atSellingPrice"] = at_selling;
    out["ageBands"] = json::array({bands[0], bands[1], bands[2], bands[3]});
    out["oldest"] = oldest;
    out["olderThan60"] = json{{"value", older_value}, {"lots", older_lots}};
    out["costWentUp"] = cost_went_up;
    out["series"] = series;
    out["costEntries"] = entries;
    out["costEntriesTotal"] = entries_total;
    out["method"] = std::string(method_text(settings.current_method(today)));
    out["since"] = text_or_null(since);
    out["lotsBegan"] = text_or_null(settings.lots_began());
    return out;
}

json costing_overview(const json& settings_value, const json& movements_value, const json& products_value,
                      const std::string& today) {
    const CostingSettings settings = CostingSettings::from_value(settings_value);
    const auto ledgers = replay_inputs(settings, read_movements(movements_value), read_products(products_value), today);
    std::int64_t lots_on_hand = 0;
    std::int64_t stocked = 0;
    std::int64_t opening = 0;
    std::int64_t opening_with_stock = 0;
    double value_now = 0;
    for (const auto& [product_id, ledger] : ledgers) {
        bool has_opening = false;
        bool opening_stocked = false;
        for (const Lot& lot : ledger.lots()) {
            if (lot.remaining > kQtyEpsilon) ++lots_on_hand;
            if (lot.kind == "opening") {
                has_opening = true;
                if (lot.remaining > kQtyEpsilon) opening_stocked = true;
            }
        }
        if (std::fabs(ledger.on_hand()) > kQtyEpsilon) ++stocked;
        if (has_opening) ++opening;
        if (opening_stocked) ++opening_with_stock;
        value_now += ledger.value();
    }
    const auto in_force = settings.current_period(today);
    const auto scheduled = settings.scheduled_change(today);
    json out = json::object();
    out["method"] = std::string(method_text(settings.current_method(today)));
    out["since"] = in_force ? text_or_null(in_force->from) : json(nullptr);
    out["lotsBegan"] = text_or_null(settings.lots_began());
    out["scheduled"] = scheduled ? period_value(*scheduled) : json(nullptr);
    out["lotsOnHand"] = lots_on_hand;
    out["products"] = stocked;
    out["openingLots"] = opening;
    out["openingLotsWithStock"] = opening_with_stock;
    out["valueNow"] = value_now;
    out["settings"] = settings.to_value();
    return out;
}

std::variant<json, std::string> change_method_settings(const json& settings_value, const std::string& method,
                                                       const std::string& from, const std::string& today) {
    const CostingSettings settings = CostingSettings::from_value(settings_value);
    const Method to = method == "average" || method == "weighted_average" ? Method::Average : Method::Fifo;
    auto changed = change_method(settings, to, from, today);
    if (changed.refusal) return *changed.refusal;
    return changed.settings->to_value();
}

}  // namespace orvik_core::stock
