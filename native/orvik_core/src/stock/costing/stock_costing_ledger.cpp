#include "orvik_core/stock/costing/stock_costing_ledger.hpp"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "stock/costing/stock_costing_internal.hpp"

namespace orvik_core::stock {

using nlohmann::json;

bool fifo_before(const Lot& a, const Lot& b) {
    if (a.date != b.date) return a.date < b.date;
    return a.seq < b.seq;
}

json Waiting::to_value() const {
    return json{{"movementId", text_or_null(movement_id)},
                {"locationId", location_id},
                {"qty", qty},
                {"estimatedCost", estimated_cost},
                {"date", date}};
}

json AverageStep::to_value() const {
    return json{{"movementId", movement_id},
                {"kind", kind},
                {"date", date},
                {"documentId", text_or_null(document_id)},
                {"before", before},
                {"received", received},
                {"cost", cost},
                {"averageBefore", average_before},
                {"averageAfter", average_after}};
}

json LotSummary::to_value() const {
    json places = json::array();
    for (const auto& [location, qty] : locations) places.push_back(json::array({location, qty}));
    return json{{"origin", origin},
                {"date", date},
                {"kind", kind},
                {"cost", cost},
                {"received", received},
                {"remaining", remaining},
                {"value", value},
                {"documentId", text_or_null(document_id)},
                {"documentType", text_or_null(document_type)},
                {"emptiedOn", text_or_null(emptied_on)},
                {"locations", std::move(places)},
                {"corrected", corrected},
                {"costChanged", cost_changed}};
}

ProductLedger::ProductLedger(std::string product, Method start_method)
    : product_id_(std::move(product)), method_(start_method) {}

double ProductLedger::on_hand() const {
    double sum = 0;
    for (const auto& [location, qty] : on_hand_by_location_) sum += qty;
    return sum;
}

double ProductLedger::on_hand_at(const std::string& location) const {
    auto it = on_hand_by_location_.find(location);
    return it == on_hand_by_location_.end() ? 0.0 : it->second;
}

void ProductLedger::add_qty(const std::string& location, double qty) { on_hand_by_location_[location] += qty; }

void ProductLedger::add_lot(Lot lot) {
    const std::size_t position = lots_.size();
    auto [indexed, fresh] = lot_index_.try_emplace(lot.id, position);
    if (!fresh) {
        indexed->second = position;
        lot_ids_unique_ = false;
    }
    listed_.push_back(0);
    if (lot.remaining > kQtyEpsilon) {
        auto& list = open_lots_[lot.location];
        auto at = std::upper_bound(list.begin(), list.end(), lot, [this](const Lot& made, std::size_t other) {
            return fifo_before(made, lots_[other]);
        });
        list.insert(at, position);
        listed_[position] = 1;
        if (lot.document_id) ++open_by_document_[{lot.location, *lot.document_id}];
    }
    lots_by_origin_[lot.origin].push_back(position);
    auto newer = [&](std::size_t other) { return fifo_before(lots_[other], lot); };
    auto at_location = newest_at_location_.find(lot.location);
    if (at_location == newest_at_location_.end())
        newest_at_location_.emplace(lot.location, position);
    else if (newer(at_location->second))
        at_location->second = position;
    if (!newest_ || newer(*newest_)) newest_ = position;
    lots_.push_back(std::move(lot));
}

void ProductLedger::unlist(std::size_t position) {
    if (!listed_[position]) return;
    listed_[position] = 0;
    const Lot& lot = lots_[position];
    if (lot.document_id) {
        auto it = open_by_document_.find({lot.location, *lot.document_id});
        if (it != open_by_document_.end() && --it->second == 0) open_by_document_.erase(it);
    }
}

const Lot* ProductLedger::newest_lot() const { return newest_ ? &lots_[*newest_] : nullptr; }

const std::vector<std::size_t>& ProductLedger::lots_of_origin(const std::string& origin) const {
    static const std::vector<std::size_t> none;
    auto it = lots_by_origin_.find(origin);
    return it == lots_by_origin_.end() ? none : it->second;
}

void ProductLedger::open_location(const std::string& day, const std::string& location, const std::string& kind,
                                  double qty, double unit_cost) {
    add_qty(location, qty);
    if (method_ == Method::Average) return;
    if (qty > kQtyEpsilon) {
        ++lot_seq_;
        Lot lot;
        lot.origin = kind + ":" + day + ":" + product_id_;
        lot.id = lot.origin + ":" + location;
        lot.location = location;
        lot.date = day;
        lot.kind = kind;
        lot.cost = unit_cost;
        lot.qty = qty;
        lot.remaining = qty;
        lot.seq = lot_seq_;
        add_lot(std::move(lot));
    } else if (qty < -kQtyEpsilon) {
        waiting_.push_back(Waiting{std::nullopt, location, -qty, unit_cost, day});
    }
}

void ProductLedger::open(const std::string& day, const std::map<std::string, double>& opening, double unit_cost,
                         std::optional<double> last_receipt_cost) {
    opened_on_ = day;
    last_receipt_cost_ = last_receipt_cost;
    double total = 0;
    for (const auto& [location, qty] : opening) {
        open_location(day, location, "opening", qty, unit_cost);
        total += qty;
    }
    if (method_ == Method::Average) {
        average_qty_ = total;
        average_cost_ = unit_cost;
    }
    check_invariants();
}

void ProductLedger::hold_opening_at_average(const std::map<std::string, double>& opening, double unit_cost) {
    assert(lots_.empty() && waiting_.empty() && !opened_on_);
    double total = 0;
    for (const auto& [location, qty] : opening) {
        add_qty(location, qty);
        total += qty;
    }
    method_ = Method::Average;
    average_qty_ = total;
    average_cost_ = unit_cost;
    check_invariants();
}

void ProductLedger::switch_method(Method to, const std::string& day) {
    if (method_ == to) return;
    if (to == Method::Average) {
        double r = 0;
        double v = 0;
        for (const Lot& lot : lots_) {
            r += lot.remaining;
            v += lot.remaining * lot.cost;
        }
        double fallback = 0;
        if (const Lot* newest = newest_lot())
            fallback = newest->cost;
        else if (last_receipt_cost_)
            fallback = *last_receipt_cost_;
        average_cost_ = r > kQtyEpsilon ? v / r : fallback;
        average_qty_ = on_hand();
        for (std::size_t i = 0; i < lots_.size(); ++i) {
            if (lots_[i].remaining > kQtyEpsilon) {
                lots_[i].remaining = 0;
                lots_[i].emptied_on = day;
            }
            listed_[i] = 0;
        }
        waiting_.clear();
        open_lots_.clear();
        open_by_document_.clear();
        method_ = Method::Average;
        check_invariants();
        return;
    }
    const std::vector<std::pair<std::string, double>> places(on_hand_by_location_.begin(), on_hand_by_location_.end());
    method_ = Method::Fifo;
    std::erase_if(waiting_, [](const Waiting& w) { return !w.movement_id; });
    for (const auto& [location, qty] : places) {
        add_qty(location, -qty);
        open_location(day, location, "switch", qty, average_cost_);
    }
    check_invariants();
}

double ProductLedger::take_fifo(const std::string& day, Lot& lot, std::vector<LotDraw>& draws, double wanted) {
    const double take = std::min(wanted, lot.remaining);
    if (take <= kQtyEpsilon) return 0;
    lot.remaining -= take;
    if (lot.remaining <= kQtyEpsilon) {
        lot.remaining = 0;
        lot.emptied_on = day;
    }
    for (LotDraw& draw : draws) {
        if (draw.lot && *draw.lot == lot.id) {
            draw.qty += take;
            return take;
        }
    }
    draws.push_back(LotDraw{lot.id, lot.origin, lot.date, take, lot.cost, false, false});
    return take;
}

void settle_estimate(std::vector<LotDraw>& draws, const LotDraw& real) {
    auto first = std::find_if(draws.begin(), draws.end(), [](const LotDraw& d) { return d.estimated; });
    if (first != draws.end()) {
        first->qty -= real.qty;
        if (first->qty <= kQtyEpsilon) std::erase_if(draws, [](const LotDraw& d) { return d.estimated; });
    }
    draws.push_back(real);
}

void ProductLedger::apply(const CostMovement& m) {
    if (m.type == "landed_cost" || m.type == "cost_correction") {
        apply_cost_change(m);
        check_invariants();
        return;
    }
    const double q = m.qty;
    if (!(std::fabs(q) > kQtyEpsilon)) return;
    if (m.type == "receipt" && q > 0) {
        last_receipt_cost_ = m.unit_cost;
        received_[m.id] += q;
    } else if (m.type == "receipt_correction" && m.related_document_line_id) {
        corrected_[*m.related_document_line_id] += q;
    }
    if (method_ == Method::Average) {
        if (q > 0)
            apply_average_in(m);
        else
            apply_average_out(m);
    } else {
        if (q > 0)
            apply_fifo_in(m);
        else
            apply_fifo_out(m);
    }
    check_invariants();
}

void ProductLedger::apply_cost_change(const CostMovement& m) {
    if (!m.related_document_line_id) return;
    const std::string& delivery = *m.related_document_line_id;
    double q = 0;
    if (auto it = received_.find(delivery); it != received_.end()) q += it->second;
    if (auto it = corrected_.find(delivery); it != corrected_.end()) q += it->second;
    if (!(std::fabs(m.unit_cost) > kQtyEpsilon) || !(q > kQtyEpsilon)) return;
    double applied = 0;
    if (method_ == Method::Average) {
        applied = std::min(q, std::max(average_qty_, 0.0));
        if (average_qty_ > kQtyEpsilon) average_cost_ += m.unit_cost * applied / average_qty_;
    } else {
        std::string origin = delivery;
        if (auto it = lot_index_.find(delivery); it != lot_index_.end()) origin = lots_[it->second].origin;
        double s = 0;
        if (auto it = lots_by_origin_.find(origin); it != lots_by_origin_.end()) {
            for (std::size_t position : it->second) {
                lots_[position].cost += m.unit_cost;
                s += lots_[position].remaining;
            }
        }
        applied = std::min(s, q);
    }
    value_changes_.push_back(ValueChange{m.id, m.day, m.unit_cost * applied});
    cost_changes_.push_back(
        CostChange{m.id, m.type, m.day, delivery, m.unit_cost, applied, std::max(q - applied, 0.0)});
}

void ProductLedger::apply_average_in(const CostMovement& m) {
    const double q = m.qty;
    add_qty(m.location_id, q);
    const double before = average_qty_;
    const double old = average_cost_;
    double r = q;
    std::size_t i = 0;
    while (r > kQtyEpsilon && i < waiting_.size()) {
        Waiting& w = waiting_[i];
        const double take = std::min(w.qty, r);
        if (w.movement_id) {
            LotDraw draw{std::nullopt, std::nullopt, m.day, take, m.unit_cost, false, false};
            if (auto it = draws_by_movement_.find(*w.movement_id); it != draws_by_movement_.end())
                settle_estimate(it->second, draw);
            fills_.push_back(Fill{*w.movement_id, m.id, std::move(draw)});
        }
        w.qty -= take;
        if (w.qty <= kQtyEpsilon)
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
        r -= take;
    }
    const double b = std::max(before, 0.0);
    const double after_qty = before + q;
    if (before >= 0 && b + r > kQtyEpsilon)
        average_cost_ = (r * m.unit_cost + old * b) / (b + r);
    else if (after_qty > kQtyEpsilon)
        average_cost_ = m.unit_cost;
    average_qty_ = after_qty;
    value_changes_.push_back(ValueChange{m.id, m.day, std::max(after_qty, 0.0) * average_cost_ - b * old});
    average_steps_.push_back(
        AverageStep{m.id, m.type, m.day, m.related_document_id, before, q, m.unit_cost, old, average_cost_});
}

void ProductLedger::apply_average_out(const CostMovement& m) {
    const double q = m.qty;
    add_qty(m.location_id, q);
    const double out = -q;
    const double take = std::min(out, std::max(average_qty_, 0.0));
    std::vector<LotDraw> draws;
    if (take > kQtyEpsilon) draws.push_back(LotDraw{std::nullopt, std::nullopt, std::nullopt, take, average_cost_});
    const double rest = out - take;
    if (rest > kQtyEpsilon) {
        draws.push_back(LotDraw{std::nullopt, std::nullopt, std::nullopt, rest, average_cost_, true, false});
        waiting_.push_back(Waiting{m.id, m.location_id, rest, average_cost_, m.day});
    }
    value_changes_.push_back(ValueChange{m.id, m.day, -average_cost_ * take});
    average_qty_ += q;
    draws_by_movement_[m.id] = std::move(draws);
}

void ProductLedger::apply_fifo_in(const CostMovement& m) {
    const double q = m.qty;
    const bool reuses = m.type == "transfer" ||
                        (m.related_document_type && *m.related_document_type == "stock_transfer") ||
                        is_return_type(m.type);
    const std::string kind = lot_kind(m);
    auto make_lot = [&](std::string id) {
        ++lot_seq_;
        Lot lot;
        lot.id = std::move(id);
        lot.location = m.location_id;
        lot.kind = kind;
        lot.movement = m.id;
        lot.document_id = m.related_document_id;
        lot.document_type = m.related_document_type;
        lot.seq = lot_seq_;
        return lot;
    };
    std::vector<Lot> made;
    double r = q;
    if (reuses && m.cost_lots) {
        std::size_t n = 0;
        for (const LotDraw& draw : *m.cost_lots) {
            ++n;
            const double take = std::min(draw.qty, r);
            if (!(take > kQtyEpsilon)) continue;
            Lot lot = make_lot(m.id + "#" + std::to_string(n));
            lot.origin = draw.origin ? *draw.origin : draw.lot ? *draw.lot : lot.id;
            lot.date = draw.date ? *draw.date : m.day;
            lot.cost = draw.cost;
            lot.qty = take;
            lot.remaining = take;
            made.push_back(std::move(lot));
            r -= take;
        }
    }
    if (r > kQtyEpsilon) {
        const std::size_t k = made.size();
        Lot lot = make_lot(k >= 1 ? m.id + "#" + std::to_string(k + 1) : m.id);
        const Lot* delivery = nullptr;
        if (m.type == "receipt_correction" && m.related_document_line_id) {
            if (auto it = lot_index_.find(*m.related_document_line_id); it != lot_index_.end())
                delivery = &lots_[it->second];
        }
        if (delivery) {
            lot.origin = delivery->origin;
            lot.date = delivery->date;
        } else {
            lot.origin = lot.id;
            lot.date = m.day;
        }
        lot.cost = m.unit_cost;
        lot.qty = r;
        lot.remaining = r;
        made.push_back(std::move(lot));
    }
    double v = 0;
    for (const Lot& lot : made) v += lot.qty * lot.cost;
    for (std::size_t i = 0; i < waiting_.size();) {
        Waiting& w = waiting_[i];
        if (w.location_id != m.location_id) {
            ++i;
            continue;
        }
        double wants = w.qty;
        if (wants > kQtyEpsilon) {
            for (Lot& lot : made) {
                const double take = std::min(wants, lot.remaining);
                if (take > kQtyEpsilon) {
                    lot.remaining -= take;
                    v -= w.estimated_cost * take;
                    wants -= take;
                    if (w.movement_id) {
                        LotDraw draw{lot.id, lot.origin, lot.date, take, lot.cost, false, false};
                        if (auto it = draws_by_movement_.find(*w.movement_id); it != draws_by_movement_.end())
                            settle_estimate(it->second, draw);
                        fills_.push_back(Fill{*w.movement_id, m.id, std::move(draw)});
                    }
                }
                if (wants <= kQtyEpsilon) break;
            }
        }
        if (wants <= kQtyEpsilon) {
            waiting_.erase(waiting_.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            w.qty = wants;
            ++i;
        }
    }
    for (Lot& lot : made) {
        if (lot.remaining <= kQtyEpsilon) {
            lot.remaining = 0;
            lot.emptied_on = m.day;
        }
        add_lot(std::move(lot));
    }
    add_qty(m.location_id, q);
    value_changes_.push_back(ValueChange{m.id, m.day, v});
}

void ProductLedger::apply_fifo_out(const CostMovement& m) {
    double need = -m.qty;
    std::vector<LotDraw> draws;
    std::vector<std::size_t> touched;
    if (m.cost_lots && !lot_index_.empty()) {
        for (const LotDraw& stored : *m.cost_lots) {
            if (need <= kQtyEpsilon) break;
            if (stored.estimated || !stored.lot) continue;
            auto it = lot_index_.find(*stored.lot);
            if (it == lot_index_.end() || lots_[it->second].location != m.location_id) continue;
            need -= take_fifo(m.day, lots_[it->second], draws, std::min(stored.qty, need));
            touched.push_back(it->second);
        }
    }
    auto list_it = open_lots_.find(m.location_id);
    if (list_it != open_lots_.end()) {
        auto& list = list_it->second;
        const bool by_document =
            m.related_document_id && open_by_document_.count({m.location_id, *m.related_document_id}) > 0;
        const bool by_delivery = m.type == "receipt_correction" && m.related_document_line_id;
        if (by_document || by_delivery) {
            std::vector<std::size_t> order(list.begin(), list.end());
            if (m.related_document_id) {
                std::stable_partition(order.begin(), order.end(),
                                      [&](std::size_t p) { return lots_[p].document_id == m.related_document_id; });
            }
            if (by_delivery) {
                std::stable_partition(order.begin(), order.end(),
                                      [&](std::size_t p) { return lots_[p].origin == *m.related_document_line_id; });
            }
            for (std::size_t p : order) {
                if (!(need > kQtyEpsilon)) break;
                need -= take_fifo(m.day, lots_[p], draws, need);
                touched.push_back(p);
            }
        } else {
            for (std::size_t p : list) {
                if (!(need > kQtyEpsilon)) break;
                need -= take_fifo(m.day, lots_[p], draws, need);
            }
        }
        while (!list.empty() && lots_[list.front()].remaining <= kQtyEpsilon) {
            unlist(list.front());
            list.pop_front();
        }
        const bool scattered = std::any_of(touched.begin(), touched.end(), [&](std::size_t p) {
            return listed_[p] && lots_[p].remaining <= kQtyEpsilon;
        });
        if (scattered) {
            std::erase_if(list, [&](std::size_t p) {
                if (lots_[p].remaining > kQtyEpsilon) return false;
                unlist(p);
                return true;
            });
        }
        if (list.empty()) open_lots_.erase(list_it);
    }
    if (need > kQtyEpsilon) {
        std::optional<double> estimate;
        if (m.cost_lots) {
            for (const LotDraw& stored : *m.cost_lots) {
                if (stored.estimated) {
                    estimate = stored.cost;
                    break;
                }
            }
        }
        if (!estimate) estimate = last_known_cost(m.location_id);
        if (!estimate) estimate = m.unit_cost;
        draws.push_back(LotDraw{std::nullopt, std::nullopt, std::nullopt, need, *estimate, true, false});
        waiting_.push_back(Waiting{m.id, m.location_id, need, *estimate, m.day});
    }
    const double v = draws_value(draws);
    draws_by_movement_[m.id] = std::move(draws);
    add_qty(m.location_id, m.qty);
    value_changes_.push_back(ValueChange{m.id, m.day, -v});
}

std::vector<Lot> ProductLedger::live_lots() const {
    std::vector<Lot> live;
    for (const Lot& lot : lots_)
        if (lot.remaining > kQtyEpsilon) live.push_back(lot);
    std::stable_sort(live.begin(), live.end(), fifo_before);
    return live;
}

double ProductLedger::value() const {
    double v = 0;
    if (method_ == Method::Average) {
        v = average_qty_ * average_cost_;
    } else {
        for (const Lot& lot : lots_) v += lot.remaining * lot.cost;
        for (const Waiting& w : waiting_) v -= w.qty * w.estimated_cost;
    }
    return money::round_half_away_cents(v);
}

double ProductLedger::average_unit_cost() const {
    if (method_ == Method::Average) return average_cost_;
    if (lots_.empty()) return last_receipt_cost_.value_or(0);
    double r = 0;
    double v = 0;
    for (const Lot& lot : lots_) {
        r += lot.remaining;
        v += lot.remaining * lot.cost;
    }
    if (r > kQtyEpsilon) return v / r;
    return newest_lot()->cost;
}

std::optional<double> ProductLedger::last_known_cost(const std::optional<std::string>& location) const {
    if (method_ == Method::Average && (average_cost_ > 0 || !average_steps_.empty())) return average_cost_;
    if (lots_.empty()) return last_receipt_cost_;
    if (location) {
        if (auto it = newest_at_location_.find(*location); it != newest_at_location_.end())
            return lots_[it->second].cost;
    }
    return newest_lot()->cost;
}

void ProductLedger::check_invariants() const {
#ifndef NDEBUG
    assert(listed_.size() == lots_.size());
    assert(method_ != Method::Average || open_lots_.empty());
    std::vector<char> seen(lots_.size(), 0);
    std::map<std::pair<std::string, std::string>, std::size_t> by_document;
    for (const auto& [location, list] : open_lots_) {
        assert(!list.empty());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::size_t p = list[i];
            assert(p < lots_.size() && listed_[p] && !seen[p] && lots_[p].location == location);
            assert(i == 0 || !fifo_before(lots_[p], lots_[list[i - 1]]));
            seen[p] = 1;
            if (lots_[p].document_id) ++by_document[{location, *lots_[p].document_id}];
        }
    }
    assert(seen == listed_);
    assert(by_document == open_by_document_);
    for (const auto& [id, p] : lot_index_) assert(p < lots_.size() && lots_[p].id == id);
    for (const auto& [origin, positions] : lots_by_origin_)
        for (std::size_t p : positions) assert(p < lots_.size() && lots_[p].origin == origin);
    for (const auto& [location, p] : newest_at_location_) assert(p < lots_.size() && lots_[p].location == location);
    assert(newest_.has_value() == !lots_.empty());
    assert(!newest_ || *newest_ < lots_.size());
    for (const Lot& lot : lots_) assert(lot.seq <= lot_seq_);
#endif
}

std::vector<LotSummary> lot_summaries(const ProductLedger& ledger) {
    std::vector<std::size_t> order(ledger.lots().size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return fifo_before(ledger.lots()[a], ledger.lots()[b]); });
    std::vector<LotSummary> summaries;
    std::unordered_map<std::string, std::vector<std::size_t>> by_origin;
    for (std::size_t position : order) {
        const Lot& lot = ledger.lots()[position];
        auto& candidates = by_origin[lot.origin];
        LotSummary* s = nullptr;
        for (std::size_t c : candidates) {
            if (std::fabs(summaries[c].cost - lot.cost) <= kQtyEpsilon) {
                s = &summaries[c];
                break;
            }
        }
        if (s == nullptr) {
            candidates.push_back(summaries.size());
            LotSummary fresh;
            fresh.origin = lot.origin;
            fresh.date = lot.date;
            fresh.kind = lot.kind;
            fresh.cost = lot.cost;
            summaries.push_back(std::move(fresh));
            s = &summaries.back();
        }
        if (lot.id == lot.origin || lot.kind == "opening") {
            s->received += lot.qty;
            s->kind = lot.kind;
            s->document_id = lot.document_id;
            s->document_type = lot.document_type;
        }
        s->remaining += lot.remaining;
        if (lot.remaining > kQtyEpsilon) {
            auto entry = std::find_if(s->locations.begin(), s->locations.end(),
                                      [&](const auto& e) { return e.first == lot.location; });
            if (entry == s->locations.end())
                s->locations.emplace_back(lot.location, lot.remaining);
            else
                entry->second += lot.remaining;
        }
        if (lot.emptied_on && (!s->emptied_on || *lot.emptied_on > *s->emptied_on)) s->emptied_on = lot.emptied_on;
    }
    for (LotSummary& s : summaries) {
        if (auto it = ledger.corrected().find(s.origin); it != ledger.corrected().end()) s.corrected = it->second;
        s.received += s.corrected;
        for (const CostChange& change : ledger.cost_changes())
            if (change.delivery == s.origin) s.cost_changed += change.unit_cost;
        if (s.received <= kQtyEpsilon) s.received = std::max(s.remaining, 0.0);
        s.value = money::round_half_away_cents(s.cost * s.remaining);
        if (s.remaining > kQtyEpsilon) s.emptied_on.reset();
    }
    return summaries;
}

}  // namespace orvik_core::stock
