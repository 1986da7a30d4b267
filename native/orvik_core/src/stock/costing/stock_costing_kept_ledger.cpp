#include "orvik_core/stock/costing/stock_costing_kept_ledger.hpp"

#include <bit>
#include <cstdint>

#include "stock/costing/stock_costing_internal.hpp"

namespace orvik_core::stock {

namespace {

bool kept_same_bits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

bool kept_same_draws(const std::optional<std::vector<LotDraw>>& a, const std::optional<std::vector<LotDraw>>& b) {
    if (!a || !b) return !a && !b;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        const LotDraw& x = (*a)[i];
        const LotDraw& y = (*b)[i];
        if (x.lot != y.lot || x.origin != y.origin || x.date != y.date || !kept_same_bits(x.qty, y.qty) ||
            !kept_same_bits(x.cost, y.cost) || x.estimated != y.estimated || x.expensed != y.expensed)
            return false;
    }
    return true;
}

// The fields every branch of apply reads besides the costs.
bool kept_same_movement(const CostMovement& a, const CostMovement& b) {
    return a.id == b.id && a.product_id == b.product_id && a.location_id == b.location_id && a.type == b.type &&
           a.day == b.day && a.created_at == b.created_at && a.number == b.number &&
           a.related_document_id == b.related_document_id && a.related_document_line_id == b.related_document_line_id &&
           a.related_document_type == b.related_document_type && kept_same_bits(a.qty, b.qty) && a.deleted == b.deleted;
}

bool kept_plain_periods(const CostingSettings& settings) {
    for (std::size_t i = 1; i < settings.periods.size(); ++i)
        if (!settings.periods[i].from) return false;
    return true;
}

}  // namespace

struct KeptLedger::Run : ReplayRun {
    using ReplayRun::ReplayRun;
};

KeptLedger::KeptLedger(CostingSettings settings, const std::string& product_id,
                       const std::vector<CostMovement>& movements, double fallback_cost)
    : settings_(std::move(settings)), fallback_cost_(fallback_cost) {
    std::vector<const CostMovement*> all;
    all.reserve(movements.size());
    for (const CostMovement& m : movements) all.push_back(&m);
    const auto sorted = product_history(product_id, all);
    run_ = std::make_unique<Run>(settings_, product_id, fallback_cost);
    for (const CostMovement* m : sorted) run_->feed(settings_, *m);
    if (!sorted.empty()) last_ = *sorted.back();
}

KeptLedger::~KeptLedger() = default;
KeptLedger::KeptLedger(KeptLedger&&) noexcept = default;
KeptLedger& KeptLedger::operator=(KeptLedger&&) noexcept = default;

const ProductLedger& KeptLedger::ledger() const { return run_->ledger; }

std::optional<CostedMovement> KeptLedger::cost(const CostingSettings& settings, const HistoryLookup& history,
                                               const CostMovement& m, double fallback_cost) {
    costed_.reset();
    // A replay switches periods before each movement by a rule that differs
    // from its final switches once a later period lacks a start day.
    if (!(settings == settings_) || !kept_plain_periods(settings)) return std::nullopt;
    if (m.deleted || m.product_id != run_->ledger.product_id() || day(m.day) != m.day) return std::nullopt;
    // Equal keys would leave the order among them to the order rows are read in.
    if (last_ && !costing_order(*last_, m)) return std::nullopt;
    if (!run_->opened) {
        if (m.day < *run_->start || !kept_same_bits(fallback_cost, fallback_cost_)) return std::nullopt;
    }
    // A stored movement with m's id is left out of m's history by a fresh costing.
    if (history.with_id(m.id)) return std::nullopt;

    if (!run_->opened) run_->open_now();
    switch_through(settings_, run_->ledger, run_->next, m.day);
    Costed costed;
    costed.given = m;
    costed.answer = cost_with_lookup(settings_, run_->ledger, history, m);
    if (m.type == "landed_cost" || m.type == "cost_correction")
        costed.branch = Branch::LaterCost;
    else if (m.qty > 0)
        costed.branch = Branch::Incoming;
    last_ = m;
    last_->cost_lots.reset();
    CostedMovement answer = costed.answer;
    costed_ = std::move(costed);
    return answer;
}

bool KeptLedger::hold(const CostMovement& stored) {
    if (!costed_) return false;
    const Costed costed = std::move(*costed_);
    costed_.reset();
    // Corrections rewrite earlier rows, which a replay then applies anew.
    if (!costed.answer.corrections.empty() || !kept_same_movement(costed.given, stored)) return false;
    switch (costed.branch) {
        case Branch::LaterCost:
            // Applied as given; only its unit cost counts.
            return kept_same_bits(stored.unit_cost, costed.given.unit_cost);
        case Branch::Incoming:
            // Applied with the answer's unit cost and lots.
            return kept_same_bits(stored.unit_cost, costed.answer.unit_cost) &&
                   kept_same_draws(stored.cost_lots, costed.answer.lots);
        case Branch::Outgoing:
            // The moving average reads neither. Under FIFO a replay draws the
            // stored draws again, from the same lots in the same order, and
            // takes an estimate from the stored estimated draw; that holds
            // while every lot id names one lot.
            if (run_->ledger.method() == Method::Average) return true;
            return run_->ledger.lot_ids_unique() && kept_same_draws(stored.cost_lots, costed.answer.lots);
    }
    return false;
}

}  // namespace orvik_core::stock
