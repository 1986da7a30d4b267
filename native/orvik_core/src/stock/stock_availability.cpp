#include "orvik_core/stock/stock_availability.hpp"

#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "orvik_core/pos/pos_receipt.hpp"

namespace orvik_core::stock {

std::vector<ReservedOrderProduct> reserved_quantity_by_product(
    const std::string& product_id, const std::vector<AvailabilityOrder>& orders,
    const std::vector<AvailabilityLine>& lines, const std::vector<sales::FulfillmentStockMovement>& movements) {
    std::unordered_set<std::string> open;
    for (const auto& o : orders) {
        if (o.status == "open" && !pos::is_pos_receipt(o.number, o.terms) && !pos::is_pos_credit_sale(o.terms))
            open.insert(o.id);
    }
    std::unordered_map<std::string, double> fulfilled;
    for (const auto& m : movements) {
        if (m.product_id != product_id || m.type != "sale" || m.note.starts_with("Reversed return of")) continue;
        if (!m.related_document_id || !open.count(*m.related_document_id)) continue;
        fulfilled[*m.related_document_id] += std::fabs(m.qty);
    }
    std::vector<std::pair<std::string, double>> ordered;
    std::unordered_map<std::string, std::size_t> position;
    for (const auto& line : lines) {
        if (line.product_id != product_id) continue;
        auto [it, fresh] = position.try_emplace(line.order_id, ordered.size());
        if (fresh) ordered.emplace_back(line.order_id, 0.0);
        ordered[it->second].second += line.quantity;
    }
    std::vector<ReservedOrderProduct> rows;
    for (const auto& [order_id, qty] : ordered) {
        if (!open.count(order_id)) continue;
        auto f = fulfilled.find(order_id);
        const double reserved = qty - (f == fulfilled.end() ? 0.0 : f->second);
        if (reserved > 0) rows.push_back(ReservedOrderProduct{order_id, product_id, reserved});
    }
    return rows;
}

}  // namespace orvik_core::stock
