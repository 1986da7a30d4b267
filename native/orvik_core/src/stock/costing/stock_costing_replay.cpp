#include "orvik_core/stock/costing/stock_costing_replay.hpp"

#include <algorithm>

#include "stock/costing/stock_costing_internal.hpp"

namespace orvik_core::stock {

bool costing_order(const CostMovement& a, const CostMovement& b) {
    if (a.day != b.day) return a.day < b.day;
    if (a.created_at != b.created_at) return a.created_at < b.created_at;
    if (a.number != b.number) return a.number < b.number;
    return a.id < b.id;
}

std::vector<const CostMovement*> product_history(const std::string& product_id,
                                                 const std::vector<const CostMovement*>& movements) {
    std::vector<const CostMovement*> kept;
    for (const CostMovement* m : movements)
        if (m->product_id == product_id && !m->deleted) kept.push_back(m);
    std::stable_sort(kept.begin(), kept.end(),
                     [](const CostMovement* a, const CostMovement* b) { return costing_order(*a, *b); });
    return kept;
}

void switch_through(const CostingSettings& settings, ProductLedger& ledger, std::size_t& next, const std::string& day) {
    while (next < settings.periods.size()) {
        const Period& period = settings.periods[next];
        if (period.from) {
            if (*period.from > day) return;
            ledger.switch_method(period.method, *period.from);
        }
        ++next;
    }
}

ReplayRun::ReplayRun(const CostingSettings& settings, const std::string& product_id, double fallback_cost)
    : ledger(product_id, settings.periods.empty() ? Method::Fifo : settings.periods.front().method),
      start(settings.lots_began()),
      opened(!start),
      opening_cost(fallback_cost) {}

void ReplayRun::open_now() {
    ledger.open(*start, opening, opening_cost, receipt_before);
    opened = true;
}

void ReplayRun::feed(const CostingSettings& settings, const CostMovement& m) {
    if (!opened && m.day < *start) {
        opening[m.location_id] += m.qty;
        if (m.type == "receipt" && m.qty > 0) {
            opening_cost = m.unit_cost;
            receipt_before = m.unit_cost;
        }
        return;
    }
    if (!opened) open_now();
    // Within the loop a period without a start day ends the switching.
    while (next < settings.periods.size()) {
        const Period& period = settings.periods[next];
        if (!period.from || *period.from > m.day) break;
        ledger.switch_method(period.method, *period.from);
        ++next;
    }
    ledger.apply(m);
}

void ReplayRun::finish(const CostingSettings& settings, const std::optional<std::string>& end_day,
                       const std::string& until) {
    if (!opened) {
        if (end_day && *start > *end_day) {
            ledger.hold_opening_at_average(opening, opening_cost);
        } else {
            open_now();
        }
    }
    switch_through(settings, ledger, next, day(until));
}

ProductLedger replay_sorted(const CostingSettings& settings, const std::string& product_id,
                            const std::vector<const CostMovement*>& sorted, double fallback_cost,
                            const std::optional<std::string>& end_day, const std::string& today) {
    ReplayRun run(settings, product_id, fallback_cost);
    // Lots only come from incoming movements; reserving keeps them in place.
    std::size_t incoming = 0;
    for (const CostMovement* m : sorted)
        if (m->qty > 0) ++incoming;
    run.ledger.reserve_lots(incoming + 16);
    for (const CostMovement* m : sorted) {
        if (end_day && m->day > *end_day) break;
        run.feed(settings, *m);
    }
    run.finish(settings, end_day, end_day ? *end_day : today);
    return std::move(run.ledger);
}

ProductLedger replay(const CostingSettings& settings, const std::string& product_id,
                     const std::vector<CostMovement>& movements, double fallback_cost,
                     const std::optional<std::string>& end_day, const std::string& today) {
    std::vector<const CostMovement*> all;
    all.reserve(movements.size());
    for (const CostMovement& m : movements) all.push_back(&m);
    return replay_sorted(settings, product_id, product_history(product_id, all), fallback_cost, end_day, today);
}

std::map<std::string, ProductLedger> replay_all(const CostingSettings& settings,
                                                const std::vector<CostMovement>& movements,
                                                const std::map<std::string, double>& fallback_costs,
                                                const std::optional<std::string>& last_day, const std::string& today) {
    std::map<std::string, std::vector<const CostMovement*>> by_product;
    for (const CostMovement& m : movements)
        if (!m.deleted) by_product[m.product_id].push_back(&m);
    std::map<std::string, ProductLedger> ledgers;
    for (auto& [product, list] : by_product) {
        auto fallback = fallback_costs.find(product);
        std::stable_sort(list.begin(), list.end(),
                         [](const CostMovement* a, const CostMovement* b) { return costing_order(*a, *b); });
        ledgers.emplace(
            product, replay_sorted(settings, product, list, fallback == fallback_costs.end() ? 0.0 : fallback->second,
                                   last_day, today));
    }
    return ledgers;
}

MethodChange change_method(const CostingSettings& settings, Method method, const std::string& from,
                           const std::string& today) {
    const std::string from_day = day(from);
    const std::string today_day = day(today);
    if (from_day.size() != 10) return {std::nullopt, "Pick the day the new method starts."};
    if (from_day < today_day)
        return {std::nullopt, "The new method can start today or later, never on a day that has passed."};
    CostingSettings changed = settings;
    std::erase_if(changed.periods, [&](const Period& p) { return p.from && *p.from >= from_day; });
    if (changed.periods.empty()) changed.periods.push_back(Period{Method::Fifo, std::nullopt});
    if (changed.method_on(from_day) != method) changed.periods.push_back(Period{method, from_day});
    return {std::move(changed), std::nullopt};
}

}  // namespace orvik_core::stock
