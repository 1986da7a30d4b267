#include "orvik_core/purchasing/supplier_return_credit.hpp"

#include <cmath>

#include "orvik_core/money/rounding.hpp"

namespace orvik_core::purchasing {

std::map<std::string, double> purchase_return_credits(const std::vector<stock::CostMovement>& movements) {
    std::map<std::string, double> credits;
    for (const auto& m : movements) {
        if (m.deleted || m.type != "purchase_unstock" || m.qty >= 0) continue;
        if (!m.related_document_id || !m.related_document_line_id) continue;
        const double qty = std::isfinite(m.qty) ? m.qty : 0.0;
        const double cost = std::isfinite(m.unit_cost) ? m.unit_cost : 0.0;
        credits[*m.related_document_id] += -qty * cost;
    }
    for (auto& [order, credit] : credits) credit = money::round_half_away_cents_or_zero(credit);
    return credits;
}

}  // namespace orvik_core::purchasing
