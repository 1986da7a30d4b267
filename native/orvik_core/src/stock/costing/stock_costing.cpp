#include "orvik_core/stock/costing/stock_costing.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/stock/costing/stock_costing_kept_ledger.hpp"
#include "stock/costing/stock_costing_internal.hpp"

namespace orvik_core::stock {

namespace {

constexpr double kTransferMatch = 1e-6;

bool is_transfer(const CostMovement& m) {
    return m.type == "transfer" || (m.related_document_type && *m.related_document_type == "stock_transfer");
}

std::string moment_key(const CostMovement& m) { return m.day + '\x1f' + m.created_at; }

// The stored movements a new one is costed against. A restatement adds to
// it one movement at a time and keeps indexes; a single costing only scans it
// for the few look-ups it makes; a kept ledger asks its lookup.
class History {
  public:
    explicit History(bool indexed) : indexed_(indexed) {}
    explicit History(const HistoryLookup& lookup) : lookup_(&lookup) {}

    void add(const CostMovement* m) {
        const std::size_t position = items_.size();
        items_.push_back(m);
        if (!indexed_) return;
        if (m->related_document_id)
            by_document_[*m->related_document_id].push_back(position);
        else
            by_moment_[moment_key(*m)].push_back(position);
        first_by_id_.try_emplace(m->id, position);
    }

    const CostMovement* first_with_id(const std::string& id) const {
        if (lookup_) {
            auto found = lookup_->with_id(id);
            return found ? &held_.emplace_back(std::move(*found)) : nullptr;
        }
        if (!indexed_) {
            for (const CostMovement* m : items_)
                if (m->id == id) return m;
            return nullptr;
        }
        auto it = first_by_id_.find(id);
        return it == first_by_id_.end() ? nullptr : items_[it->second];
    }

    // The movements naming the document, in history order.
    std::vector<const CostMovement*> with_document(const std::string& document) const {
        if (lookup_) return hold(lookup_->with_document(document));
        std::vector<const CostMovement*> found;
        if (!indexed_) {
            for (const CostMovement* m : items_)
                if (m->related_document_id == document) found.push_back(m);
            return found;
        }
        if (auto it = by_document_.find(document); it != by_document_.end())
            for (std::size_t position : it->second) found.push_back(items_[position]);
        return found;
    }

    // The movements without a document on m's day and moment.
    std::vector<const CostMovement*> at_moment(const CostMovement& m) const {
        if (lookup_) return hold(lookup_->at_moment(m.day, m.created_at));
        std::vector<const CostMovement*> found;
        if (!indexed_) {
            for (const CostMovement* x : items_)
                if (!x->related_document_id && x->day == m.day && x->created_at == m.created_at) found.push_back(x);
            return found;
        }
        if (auto it = by_moment_.find(moment_key(m)); it != by_moment_.end())
            for (std::size_t position : it->second) found.push_back(items_[position]);
        return found;
    }

  private:
    std::vector<const CostMovement*> hold(std::vector<CostMovement> movements) const {
        std::vector<const CostMovement*> found;
        found.reserve(movements.size());
        for (CostMovement& m : movements) found.push_back(&held_.emplace_back(std::move(m)));
        return found;
    }

    bool indexed_ = false;
    const HistoryLookup* lookup_ = nullptr;
    // What the lookup answered, kept while the costing points into it.
    mutable std::deque<CostMovement> held_;
    std::vector<const CostMovement*> items_;
    std::unordered_map<std::string, std::vector<std::size_t>> by_document_;
    std::unordered_map<std::string, std::vector<std::size_t>> by_moment_;
    std::unordered_map<std::string, std::size_t> first_by_id_;
};

struct TransferHalf {
    bool found = false;
    std::optional<std::vector<LotDraw>> draws;
};

TransferHalf transfer_half(const History& history, const ProductLedger& ledger, const CostMovement& m) {
    const auto candidates =
        m.related_document_id ? history.with_document(*m.related_document_id) : history.at_moment(m);
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
        const CostMovement& t = **it;
        if (!(t.qty < 0) || !is_transfer(t) || !(std::fabs(t.qty + m.qty) <= kTransferMatch)) continue;
        TransferHalf half;
        half.found = true;
        if (t.cost_lots) {
            half.draws = *t.cost_lots;
        } else if (auto drawn = ledger.draws_by_movement().find(t.id); drawn != ledger.draws_by_movement().end()) {
            half.draws = drawn->second;
        }
        if (half.draws) {
            for (LotDraw& d : *half.draws) {
                if (!d.origin) d.origin = d.lot;
                d.estimated = false;
            }
        }
        return half;
    }
    return {};
}

const std::optional<std::string>& key_of(const LotDraw& d) { return d.origin ? d.origin : d.lot; }

std::vector<LotDraw> return_draws(const History& history, const ProductLedger& ledger, const CostMovement& m) {
    const auto related = history.with_document(*m.related_document_id);
    std::vector<LotDraw> sold;
    for (const CostMovement* sale : related) {
        const CostMovement& s = *sale;
        if (!(s.qty < 0) || s.type != "sale") continue;
        if (m.related_document_line_id && s.related_document_line_id &&
            *m.related_document_line_id != *s.related_document_line_id)
            continue;
        if (s.cost_lots) {
            sold.insert(sold.end(), s.cost_lots->begin(), s.cost_lots->end());
        } else if (auto drawn = ledger.draws_by_movement().find(s.id); drawn != ledger.draws_by_movement().end()) {
            sold.insert(sold.end(), drawn->second.begin(), drawn->second.end());
        } else {
            sold.push_back(LotDraw{std::nullopt, std::nullopt, std::nullopt, -s.qty, s.unit_cost});
        }
    }
    if (sold.empty()) return {};
    for (const CostMovement* earlier : related) {
        const CostMovement& r = *earlier;
        if (!(r.qty > 0) || !is_return_type(r.type) || !r.cost_lots) continue;
        for (const LotDraw& e : *r.cost_lots) {
            double left = e.qty;
            for (auto it = sold.rbegin(); it != sold.rend() && left > kQtyEpsilon; ++it) {
                if (key_of(*it) != key_of(e) || it->cost != e.cost) continue;
                const double t = std::min(it->qty, left);
                it->qty -= t;
                left -= t;
            }
        }
    }
    std::vector<LotDraw> picked;
    double left = m.qty;
    if (left > kQtyEpsilon) {
        for (auto it = sold.rbegin(); it != sold.rend(); ++it) {
            const double t = std::min(it->qty, left);
            if (t > kQtyEpsilon) {
                picked.push_back(LotDraw{it->lot, it->origin ? it->origin : it->lot, it->date, t, it->cost});
                left -= t;
            }
            if (left <= kQtyEpsilon) break;
        }
    }
    std::reverse(picked.begin(), picked.end());
    return picked;
}

bool any_estimated(const std::vector<LotDraw>& draws) {
    return std::any_of(draws.begin(), draws.end(), [](const LotDraw& d) { return d.estimated; });
}

CostedMovement cost_later_cost(ProductLedger& ledger, const CostMovement& m) {
    CostedMovement answer;
    ledger.apply(m);
    auto change = std::find_if(ledger.cost_changes().begin(), ledger.cost_changes().end(),
                               [&](const CostChange& c) { return c.movement == m.id; });
    if (change == ledger.cost_changes().end()) {
        answer.unit_cost = m.unit_cost;
        return answer;
    }
    const double c = change->unit_cost;
    std::string origin = change->delivery;
    std::optional<std::string> date;
    if (auto it = ledger.lot_index().find(change->delivery); it != ledger.lot_index().end()) {
        origin = ledger.lots()[it->second].origin;
        date = ledger.lots()[it->second].date;
    }
    std::vector<LotDraw> draws;
    if (ledger.method() == Method::Average) {
        if (change->applied > kQtyEpsilon) draws.push_back(LotDraw{std::nullopt, origin, date, change->applied, c});
    } else {
        for (std::size_t position : ledger.lots_of_origin(origin)) {
            const Lot& lot = ledger.lots()[position];
            if (lot.remaining > kQtyEpsilon) draws.push_back(LotDraw{lot.id, origin, lot.date, lot.remaining, c});
        }
    }
    if (change->expensed > kQtyEpsilon)
        draws.push_back(LotDraw{std::nullopt, origin, date, change->expensed, c, false, true});
    answer.unit_cost = c;
    answer.lots = std::move(draws);
    return answer;
}

CostedMovement cost_incoming(const CostingSettings& settings, ProductLedger& ledger, const History& history,
                             CostMovement m) {
    std::optional<std::vector<LotDraw>> preset;
    bool half_found = false;
    if (is_transfer(m)) {
        TransferHalf half = transfer_half(history, ledger, m);
        half_found = half.found;
        preset = std::move(half.draws);
    } else if (is_return_type(m.type) && m.related_document_id) {
        preset = return_draws(history, ledger, m);
    }
    if (preset && !preset->empty()) {
        const double q = draws_qty(*preset);
        if (q > kQtyEpsilon) m.unit_cost = draws_value(*preset) / q;
        m.cost_lots = std::move(preset);
    } else {
        m.cost_lots.reset();
        if (m.type == "count_adjustment") {
            if (auto known = ledger.last_known_cost(m.location_id)) m.unit_cost = *known;
        } else if (is_transfer(m) && !half_found) {
            if (ledger.method() == Method::Average && (ledger.average_cost() > 0 || !ledger.average_steps().empty())) {
                m.unit_cost = ledger.average_cost();
            } else if (ledger.lots().empty()) {
                if (ledger.last_receipt_cost()) m.unit_cost = *ledger.last_receipt_cost();
            } else if (ledger.lots().size() == 1) {
                m.unit_cost = ledger.lots().front().cost;
            } else {
                m.unit_cost = ledger.newest_lot()->cost;
            }
        }
    }
    if (settings.method_on(m.day) == Method::Average) m.cost_lots.reset();

    const std::size_t fills_before = ledger.fills().size();
    ledger.apply(m);
    CostedMovement answer;
    std::unordered_set<std::string> seen;
    for (std::size_t i = fills_before; i < ledger.fills().size(); ++i) {
        const std::string& id = ledger.fills()[i].movement;
        if (!seen.insert(id).second) continue;
        const CostMovement* earlier = history.first_with_id(id);
        if (earlier == nullptr || (earlier->cost_status && *earlier->cost_status == "corrected")) continue;
        auto drawn = ledger.draws_by_movement().find(id);
        if (drawn == ledger.draws_by_movement().end()) continue;
        Correction correction;
        correction.id = id;
        correction.lots = drawn->second;
        const double q = draws_qty(correction.lots);
        correction.unit_cost = q > kQtyEpsilon ? draws_value(correction.lots) / q : earlier->unit_cost;
        correction.status = any_estimated(correction.lots) ? "estimated" : "corrected";
        answer.corrections.push_back(std::move(correction));
    }
    answer.unit_cost = m.unit_cost;
    answer.lots = std::move(m.cost_lots);
    return answer;
}

CostedMovement cost_outgoing(ProductLedger& ledger, const CostMovement& given) {
    // The stored lots are dropped; copy only when there are any.
    std::optional<CostMovement> bare;
    if (given.cost_lots) {
        bare = given;
        bare->cost_lots.reset();
    }
    const CostMovement& m = bare ? *bare : given;
    ledger.apply(m);
    std::vector<LotDraw> draws;
    if (auto drawn = ledger.draws_by_movement().find(m.id); drawn != ledger.draws_by_movement().end())
        draws = drawn->second;
    CostedMovement answer;
    answer.unit_cost = m.unit_cost;
    if (!(m.type == "purchase_unstock" && m.unit_cost > 0) && !draws.empty()) {
        const double q = draws_qty(draws);
        if (q > kQtyEpsilon) answer.unit_cost = draws_value(draws) / q;
    }
    if (any_estimated(draws)) answer.status = "estimated";
    if (!draws.empty()) answer.lots = std::move(draws);
    return answer;
}

// Costs m against a ledger that holds every earlier movement; the ledger
// then holds m too.
CostedMovement cost_against(const CostingSettings& settings, ProductLedger& ledger, const History& history,
                            const CostMovement& given) {
    if (given.type == "landed_cost" || given.type == "cost_correction") return cost_later_cost(ledger, given);
    const bool incoming = given.qty > 0;
    if (!incoming) return cost_outgoing(ledger, given);
    CostMovement m = given;
    if (m.type == "receipt_correction" && m.related_document_line_id) {
        const std::string& line = *m.related_document_line_id;
        if (auto it = ledger.lot_index().find(line); it != ledger.lot_index().end()) {
            m.unit_cost = ledger.lots()[it->second].cost;
        } else if (const CostMovement* delivery = history.first_with_id(line)) {
            m.unit_cost = delivery->unit_cost;
        }
    }
    return cost_incoming(settings, ledger, history, std::move(m));
}

void take_answer(CostMovement& m, const CostedMovement& answer) {
    m.unit_cost = answer.unit_cost;
    m.cost_lots = answer.lots;
    m.cost_status = answer.status;
}

std::vector<RestatedCost> restate_by_calls(const CostingSettings& settings,
                                           const std::vector<const CostMovement*>& sorted, double fallback_cost) {
    std::vector<CostMovement> written;
    written.reserve(sorted.size());
    std::vector<RestatedCost> answer;
    answer.reserve(sorted.size());
    for (const CostMovement* original : sorted) {
        CostMovement m = *original;
        m.cost_lots.reset();
        m.cost_status.reset();
        const CostedMovement costed = cost_new_movement(settings, written, m, fallback_cost);
        for (const Correction& c : costed.corrections) {
            auto w = std::find_if(written.begin(), written.end(), [&](const CostMovement& x) { return x.id == c.id; });
            if (w != written.end()) {
                w->unit_cost = c.unit_cost;
                w->cost_lots = c.lots;
                w->cost_status = c.status;
            }
            auto a = std::find_if(answer.begin(), answer.end(), [&](const RestatedCost& x) { return x.id == c.id; });
            if (a != answer.end()) {
                a->unit_cost = c.unit_cost;
                a->lots = c.lots;
                a->status = c.status;
            }
        }
        take_answer(m, costed);
        answer.push_back(RestatedCost{m.id, m.unit_cost, m.cost_lots, m.cost_status});
        written.push_back(std::move(m));
    }
    return answer;
}

// The same answers as costing each movement against a fresh replay of the
// ones before it, but keeping one ledger alive: a fresh replay of the movements
// costed so far always ends in the state the kept ledger is in, as far as
// every later cost is concerned.
std::vector<RestatedCost> restate_incrementally(const CostingSettings& settings, const std::string& product_id,
                                                const std::vector<const CostMovement*>& sorted, double fallback_cost) {
    const Method start_method = settings.periods.empty() ? Method::Fifo : settings.periods.front().method;
    const std::optional<std::string> start = settings.lots_began();
    ProductLedger ledger(product_id, start_method);
    ledger.reserve_lots(sorted.size() + 16);
    bool opened = !start;
    std::map<std::string, double> opening;
    double opening_cost = fallback_cost;
    std::optional<double> receipt_before;
    std::size_t next = 1;

    std::deque<CostMovement> written;
    std::unordered_map<std::string, std::size_t> position_of;
    std::vector<RestatedCost> answer;
    answer.reserve(sorted.size());
    History history(true);

    for (const CostMovement* original : sorted) {
        CostMovement m = *original;
        m.cost_lots.reset();
        m.cost_status.reset();
        const bool before_lots = !opened && m.day < *start;
        CostedMovement costed;
        if (before_lots) {
            ProductLedger fresh(product_id, start_method);
            fresh.open(*start, opening, opening_cost, receipt_before);
            std::size_t fresh_next = 1;
            switch_through(settings, fresh, fresh_next, m.day);
            costed = cost_against(settings, fresh, history, m);
        } else {
            if (!opened) {
                ledger.open(*start, opening, opening_cost, receipt_before);
                opened = true;
            }
            switch_through(settings, ledger, next, m.day);
            costed = cost_against(settings, ledger, history, m);
        }
        for (const Correction& c : costed.corrections) {
            auto at = position_of.find(c.id);
            if (at == position_of.end()) continue;
            CostMovement& w = written[at->second];
            w.unit_cost = c.unit_cost;
            w.cost_lots = c.lots;
            w.cost_status = c.status;
            answer[at->second] = RestatedCost{c.id, c.unit_cost, c.lots, c.status};
        }
        take_answer(m, costed);
        if (before_lots) {
            opening[m.location_id] += m.qty;
            if (m.type == "receipt" && m.qty > 0) {
                opening_cost = m.unit_cost;
                receipt_before = m.unit_cost;
            }
        }
        position_of.emplace(m.id, written.size());
        answer.push_back(RestatedCost{m.id, m.unit_cost, m.cost_lots, m.cost_status});
        written.push_back(std::move(m));
        history.add(&written.back());
    }
    return answer;
}

}  // namespace

CostedMovement cost_with_lookup(const CostingSettings& settings, ProductLedger& ledger, const HistoryLookup& history,
                                const CostMovement& m) {
    const History looked_up(history);
    return cost_against(settings, ledger, looked_up, m);
}

CostedMovement cost_new_movement(const CostingSettings& settings, const std::vector<CostMovement>& existing,
                                 const CostMovement& movement, double fallback_cost) {
    std::vector<const CostMovement*> earlier;
    History history(false);
    for (const CostMovement& e : existing) {
        if (e.product_id != movement.product_id || e.id == movement.id) continue;
        earlier.push_back(&e);
        history.add(&e);
    }
    ProductLedger ledger = replay_sorted(settings, movement.product_id, product_history(movement.product_id, earlier),
                                         fallback_cost, std::nullopt, movement.day);
    return cost_against(settings, ledger, history, movement);
}

std::vector<RestatedCost> restate(const CostingSettings& settings, const std::string& product_id,
                                  const std::vector<CostMovement>& movements, double fallback_cost) {
    std::vector<const CostMovement*> all;
    all.reserve(movements.size());
    for (const CostMovement& m : movements) all.push_back(&m);
    const auto sorted = product_history(product_id, all);

    // The kept ledger matches a fresh replay only when ids are unique and no
    // later period lacks a start day (such a period holds back switching
    // inside a replay but not at its end).
    bool plain_periods = true;
    for (std::size_t i = 1; i < settings.periods.size(); ++i)
        if (!settings.periods[i].from) plain_periods = false;
    std::unordered_set<std::string> ids;
    bool unique_ids = true;
    for (const CostMovement* m : sorted)
        if (!ids.insert(m->id).second) unique_ids = false;
    if (plain_periods && unique_ids) return restate_incrementally(settings, product_id, sorted, fallback_cost);
    return restate_by_calls(settings, sorted, fallback_cost);
}

std::vector<CostMovement> write_in_order(const CostingSettings& settings, const std::vector<CostMovement>& movements,
                                         double fallback_cost) {
    std::vector<CostMovement> written;
    written.reserve(movements.size());
    for (const CostMovement& original : movements) {
        CostMovement m = original;
        m.cost_lots.reset();
        m.cost_status.reset();
        const CostedMovement costed = cost_new_movement(settings, written, m, fallback_cost);
        apply_corrections(written, costed.corrections);
        take_answer(m, costed);
        written.push_back(std::move(m));
    }
    return written;
}

void apply_corrections(std::vector<CostMovement>& movements, const std::vector<Correction>& corrections) {
    for (const Correction& c : corrections) {
        auto it = std::find_if(movements.begin(), movements.end(), [&](const CostMovement& m) { return m.id == c.id; });
        if (it == movements.end()) continue;
        it->unit_cost = c.unit_cost;
        it->cost_lots = c.lots;
        it->cost_status = c.status;
    }
}

std::vector<double> split_to_cents(const std::vector<double>& weights, double total) {
    if (weights.empty()) return {};
    const double t = money::round_half_away_cents(total);
    double s = 0;
    for (double w : weights) s += w;
    std::vector<double> shares;
    shares.reserve(weights.size());
    for (double w : weights)
        shares.push_back(s > kQtyEpsilon ? money::round_half_away_cents(w * t / s)
                                         : money::round_half_away_cents(t / static_cast<double>(weights.size())));
    double first = 0;
    for (std::size_t i = 0; i + 1 < shares.size(); ++i) first += shares[i];
    shares.back() = money::round_half_away_cents(t - first);
    return shares;
}

}  // namespace orvik_core::stock
