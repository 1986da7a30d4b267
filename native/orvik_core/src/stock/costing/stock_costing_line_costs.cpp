#include "stock/costing/stock_costing_line_costs.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/sales/sales_order_returns.hpp"
#include "orvik_core/stock/costing/stock_costing.hpp"
#include "stock/costing/stock_costing_internal.hpp"

namespace orvik_core::stock {

using nlohmann::json;

namespace {

bool names_document(const CostMovement& m, const std::string& document_id) {
    return !m.deleted && m.related_document_id && *m.related_document_id == document_id;
}

void merge_draw(std::vector<LotDraw>& merged, const LotDraw& d) {
    for (LotDraw& existing : merged) {
        if (existing.lot == d.lot && existing.estimated == d.estimated && existing.cost == d.cost) {
            existing.qty += d.qty;
            return;
        }
    }
    merged.push_back(d);
}

// Base quantity returned against each line, by the returns rule of sales
// orders: every return of the document counts as a customer return.
sales::ReturnQuantities returned_base_by_line(const std::string& document_id, const std::vector<LineRef>& lines,
                                              const std::vector<const CostMovement*>& returns) {
    const sales::ReturnSalesOrder order{document_id, 0.0};
    std::vector<sales::ReturnOrderLine> order_lines;
    order_lines.reserve(lines.size());
    for (const LineRef& line : lines)
        order_lines.push_back({line.id, line.product_id, line.quantity, line.unit_factor, true});
    std::vector<sales::ReturnStockMovement> movements;
    movements.reserve(returns.size());
    for (const CostMovement* m : returns)
        movements.push_back(
            {"", m->product_id, "sales_return", m->related_document_id, m->related_document_line_id, m->qty});
    return sales::returned_base_by_line(order, order_lines, movements);
}

}  // namespace

json LineCost::to_value() const {
    json list = json::array();
    for (const LotDraw& d : draws) list.push_back(lot_draw_value(d));
    return json{{"draws", std::move(list)}, {"qty", qty},        {"cost", cost}, {"estimated", estimated},
                {"corrected", corrected},   {"unknown", unknown}};
}

json CostEntry::to_value() const {
    return json{{"movementId", movement_id},
                {"productId", product_id},
                {"locationId", location_id},
                {"date", date},
                {"number", number},
                {"kind", kind},
                {"documentId", text_or_null(document_id)},
                {"documentType", text_or_null(document_type)},
                {"delivery", text_or_null(delivery)},
                {"qty", qty},
                {"amount", amount},
                {"stockValue", stock_value}};
}

std::optional<LineCost> line_cost(const std::vector<CostMovement>& movements, const std::string& document_id,
                                  const std::optional<std::string>& line_id, const std::string& product_id) {
    auto of_line = [&](const CostMovement& m) {
        if (!names_document(m, document_id)) return false;
        if (m.related_document_line_id && line_id) return *m.related_document_line_id == *line_id;
        return m.product_id == product_id;
    };
    LineCost cost;
    double value = 0;
    bool any_sale = false;
    for (const CostMovement& s : movements) {
        if (!of_line(s) || !(s.qty < 0) || s.type != "sale") continue;
        any_sale = true;
        const std::vector<LotDraw> draws =
            s.cost_lots ? *s.cost_lots
                        : std::vector<LotDraw>{LotDraw{std::nullopt, std::nullopt, std::nullopt, -s.qty, s.unit_cost}};
        cost.qty += -s.qty;
        value += draws_value(draws);
        if (s.cost_status && *s.cost_status == "corrected") cost.corrected = true;
        for (const LotDraw& d : draws) merge_draw(cost.draws, d);
    }
    if (!any_sale) return std::nullopt;
    for (const CostMovement& r : movements) {
        if (!of_line(r) || !(r.qty > 0) || !is_return_type(r.type)) continue;
        cost.qty -= r.qty;
        value -= r.cost_lots ? draws_value(*r.cost_lots) : r.qty * r.unit_cost;
    }
    cost.estimated = std::any_of(cost.draws.begin(), cost.draws.end(), [](const LotDraw& d) { return d.estimated; });
    cost.unknown = cost.qty > kQtyEpsilon &&
                   std::any_of(cost.draws.begin(), cost.draws.end(), [](const LotDraw& d) { return d.cost <= 0; });
    cost.cost = money::round_half_away_cents(value);
    return cost;
}

std::vector<std::pair<double, double>> line_net_base(const std::vector<CostMovement>& movements,
                                                     const std::string& document_id,
                                                     const std::vector<LineRef>& lines) {
    std::vector<const CostMovement*> candidates;
    for (const CostMovement& m : movements) {
        if (!names_document(m, document_id)) continue;
        if (std::any_of(lines.begin(), lines.end(), [&](const LineRef& l) { return l.product_id == m.product_id; }))
            candidates.push_back(&m);
    }
    std::vector<double> sold(lines.size(), 0.0);
    double unassigned = 0;
    for (const CostMovement* m : candidates) {
        if (m->type != "sale" || !(m->qty < 0)) continue;
        const double q = -m->qty;
        bool placed = false;
        if (m->related_document_line_id) {
            for (std::size_t i = 0; i < lines.size(); ++i) {
                if (lines[i].id == *m->related_document_line_id && lines[i].product_id == m->product_id) {
                    sold[i] += q;
                    placed = true;
                    break;
                }
            }
        }
        if (!placed) unassigned += q;
    }
    if (unassigned > 0 && !lines.empty()) {
        std::vector<double> weights(lines.size());
        double sum = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            weights[i] = std::max(lines[i].base_quantity() - sold[i], 0.0);
            sum += weights[i];
        }
        if (!(sum > kQtyEpsilon)) {
            sum = 0;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                weights[i] = lines[i].base_quantity();
                sum += weights[i];
            }
        }
        if (!(sum > kQtyEpsilon)) {
            std::fill(weights.begin(), weights.end(), 0.0);
            weights.back() = 1;
            sum = 1;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) sold[i] += weights[i] * unassigned / sum;
    }
    std::vector<const CostMovement*> returns;
    for (const CostMovement* m : candidates)
        if (m->qty > 0 && is_return_type(m->type)) returns.push_back(m);
    const auto returned = returned_base_by_line(document_id, lines, returns);
    std::vector<std::pair<double, double>> bases;
    bases.reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        bases.emplace_back(sold[i], std::max(sold[i] - returned.value_or_default(lines[i].id), 0.0));
    return bases;
}

std::vector<std::optional<LineCost>> shared_line_costs(const std::vector<CostMovement>& movements,
                                                       const std::string& document_id,
                                                       const std::vector<LineRef>& lines) {
    if (lines.empty()) return {};
    std::vector<std::optional<LineCost>> out(lines.size());
    const auto total = line_cost(movements, document_id, std::nullopt, lines.front().product_id);
    if (!total) return out;
    const auto bases = line_net_base(movements, document_id, lines);
    std::vector<double> weights(lines.size());
    double net_sum = 0;
    for (const auto& b : bases) net_sum += b.second;
    double f = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        weights[i] = net_sum > kQtyEpsilon ? bases[i].second : bases[i].first;
        f += weights[i];
    }
    std::vector<std::size_t> receiving;
    std::vector<double> receiving_weights;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (bases[i].first > kQtyEpsilon) {
            receiving.push_back(i);
            receiving_weights.push_back(weights[i]);
        }
    }
    const auto cents = split_to_cents(receiving_weights, total->cost);
    for (std::size_t k = 0; k < receiving.size(); ++k) {
        const std::size_t i = receiving[k];
        LineCost share;
        const double part = f > kQtyEpsilon ? weights[i] / f : 0.0;
        share.draws = total->draws;
        for (LotDraw& d : share.draws) d.qty *= part;
        share.qty = bases[i].second;
        share.cost = cents[k];
        share.estimated = total->estimated;
        share.corrected = total->corrected;
        share.unknown = total->unknown;
        out[i] = std::move(share);
    }
    return out;
}

std::vector<CostEntry> cost_entries(const std::vector<CostMovement>& movements) {
    std::vector<CostEntry> entries;
    for (const CostMovement& m : movements) {
        if (m.deleted) continue;
        const std::vector<LotDraw> none;
        const std::vector<LotDraw>& draws = m.cost_lots ? *m.cost_lots : none;
        double kept = 0;
        double expensed = 0;
        for (const LotDraw& d : draws) (d.expensed ? expensed : kept) += d.qty * d.cost;
        double amount = 0;
        double stock = 0;
        if (m.type == "landed_cost" || m.type == "cost_correction") {
            amount = expensed;
            stock = kept;
        } else if (m.type == "purchase_unstock") {
            if (!(m.qty < 0)) continue;
            if (!draws.empty()) {
                amount = m.qty * m.unit_cost + kept;
                stock = -kept;
            } else {
                stock = m.qty * m.unit_cost;
            }
        } else if (m.type == "receipt_correction") {
            stock = draws.empty() || m.qty > 0 ? m.qty * m.unit_cost : -kept;
        } else {
            continue;
        }
        CostEntry e;
        e.movement_id = m.id;
        e.product_id = m.product_id;
        e.location_id = m.location_id;
        e.date = m.day;
        e.number = m.number;
        e.kind = m.type;
        e.document_id = m.related_document_id;
        e.document_type = m.related_document_type;
        if (m.type != "purchase_unstock") e.delivery = m.related_document_line_id;
        e.qty = m.qty;
        e.amount = money::round_half_away_cents(amount);
        e.stock_value = money::round_half_away_cents(stock);
        entries.push_back(std::move(e));
    }
    std::stable_sort(entries.begin(), entries.end(), [](const CostEntry& a, const CostEntry& b) {
        if (a.date != b.date) return a.date < b.date;
        if (a.number != b.number) return a.number < b.number;
        return a.movement_id < b.movement_id;
    });
    return entries;
}

}  // namespace orvik_core::stock
