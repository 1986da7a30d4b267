// Back orders of sales orders and what a goods receipt lets be picked.

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "orvik_core/pos/pos_receipt.hpp"
#include "orvik_core/sales/sales_order_fulfillment.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::sales {

namespace {

bool is_digit(char32_t c) { return c >= '0' && c <= '9'; }

// Takes what it can (at most `left`) from one received entry, lowering it.
double draw(double& entry, double left) {
    const double given = std::fmin(left, entry);
    entry -= given;
    return given;
}

}  // namespace

bool backorder_eligible(const BackorderOrder& order) {
    return order.status == "open" && !pos::is_pos_receipt(order.number, order.terms) &&
           !pos::is_pos_credit_sale(order.terms);
}

std::vector<BackorderRow> backorder_rows(const BackorderOrder& order, const std::vector<BackorderLine>& lines,
                                         const std::vector<FulfillmentStockMovement>& movements,
                                         const ShelfTable& shelves) {
    QuantityMap ordered;
    std::vector<std::optional<std::string>> locations;
    for (const auto& line : lines) {
        if (!(line.quantity > 0)) continue;
        if (!ordered.get(line.product_id)) locations.push_back(line.location_id);
        ordered.at(line.product_id) += line.quantity;
    }
    const QuantityMap picked = fulfilled_quantity_by_product(order.id, movements);
    const bool eligible = backorder_eligible(order);
    std::vector<BackorderRow> rows;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        const auto& [product, quantity] = ordered.entries()[i];
        BackorderRow row;
        row.product_id = product;
        row.ordered = quantity;
        row.picked = picked.value_or_zero(product);
        row.open = std::fmax(quantity - row.picked, 0.0);
        row.location_id = locations[i];
        row.available_at_source = row.location_id ? shelves.value_or_zero(shelf_key(product, *row.location_id))
                                                  : product_on_hand(product, shelves);
        row.backordered = eligible && row.open > 0 && (row.picked > 0 || row.open > row.available_at_source);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string order_backorder_state(const BackorderOrder& order, const std::vector<BackorderLine>& lines,
                                  const std::vector<FulfillmentStockMovement>& movements, const ShelfTable& shelves) {
    bool any = false;
    bool ready = true;
    for (const auto& row : backorder_rows(order, lines, movements, shelves)) {
        if (!row.backordered) continue;
        any = true;
        if (row.open > row.available_at_source) ready = false;
    }
    if (!any) return "none";
    return ready ? "ready" : "backordered";
}

ShelfTable on_hand_before_receipt(const std::vector<BackorderReceipt>& receipts, const ShelfTable& shelves) {
    ShelfTable copy = shelves;
    for (const auto& r : receipts) {
        const double q = std::fmax(r.quantity, 0.0);
        if (q > 0) shelf_take(copy, r.product_id, r.location_id, q);
    }
    return copy;
}

std::strong_ordering natural_cmp(std::string_view a, std::string_view b) {
    const auto pa = text::code_points(a);
    const auto pb = text::code_points(b);
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < pa.size() && j < pb.size()) {
        if (is_digit(pa[i]) && is_digit(pb[j])) {
            const std::size_t si = i;
            const std::size_t sj = j;
            while (i < pa.size() && is_digit(pa[i])) ++i;
            while (j < pb.size() && is_digit(pb[j])) ++j;
            std::size_t zi = si;
            std::size_t zj = sj;
            while (zi < i && pa[zi] == '0') ++zi;
            while (zj < j && pb[zj] == '0') ++zj;
            if (i - zi != j - zj) return (i - zi) <=> (j - zj);
            for (std::size_t k = 0; k < i - zi; ++k)
                if (pa[zi + k] != pb[zj + k]) return pa[zi + k] <=> pb[zj + k];
            if (i - si != j - sj) return (i - si) <=> (j - sj);
            continue;
        }
        if (pa[i] != pb[j]) return pa[i] <=> pb[j];
        ++i;
        ++j;
    }
    return (pa.size() - i == 0 ? 0 : 1) <=> (pb.size() - j == 0 ? 0 : 1);
}

std::vector<FulfilmentSuggestion> suggest_fulfilment_after_receipt(const std::vector<BackorderReceipt>& receipts,
                                                                   const std::vector<BackorderCandidate>& candidates,
                                                                   const ShelfTable& shelves) {
    QuantityMap at_shelves;
    QuantityMap without_location;
    for (const auto& r : receipts) {
        const double q = std::fmax(r.quantity, 0.0);
        if (!(q > 0)) continue;
        if (r.location_id) {
            at_shelves.at(shelf_key(r.product_id, *r.location_id)) += q;
        } else {
            without_location.at(r.product_id) += q;
        }
    }

    std::vector<const BackorderCandidate*> ordered;
    for (const auto& c : candidates) ordered.push_back(&c);
    std::stable_sort(ordered.begin(), ordered.end(), [](const BackorderCandidate* x, const BackorderCandidate* y) {
        if (x->order.date != y->order.date) return x->order.date < y->order.date;
        return natural_cmp(x->order.number, y->order.number) < 0;
    });

    ShelfTable stock = shelves;
    std::vector<FulfilmentSuggestion> out;
    for (const BackorderCandidate* c : ordered) {
        if (!backorder_eligible(c->order)) continue;
        const auto rows = backorder_rows(c->order, c->lines, c->movements, stock);
        bool fully_ready = true;
        std::vector<FulfilmentSuggestion> suggestions;
        for (const auto& row : rows) {
            if (!(row.open > 0)) continue;
            double left = std::fmax(row.open - row.available_at_source, 0.0);
            const double shortfall = left;
            if (row.location_id) {
                left -= draw(at_shelves.at(shelf_key(row.product_id, *row.location_id)), left);
            } else {
                const std::string prefix = shelf_key(row.product_id, "");
                std::vector<std::string> keys;
                for (const auto& [key, q] : at_shelves.entries())
                    if (key.compare(0, prefix.size(), prefix) == 0) keys.push_back(key);
                for (const auto& key : keys) {
                    if (left <= 0) break;
                    left -= draw(at_shelves.at(key), left);
                }
            }
            if (auto entry = without_location.get(row.product_id))
                left -= draw(without_location.at(row.product_id), left);
            const double covered = shortfall - left;
            const double now = std::fmin(row.open, row.available_at_source + covered);
            shelf_take(stock, row.product_id, row.location_id,
                       std::fmax(std::fmin(row.open, row.available_at_source), 0.0));
            if (row.open > now) fully_ready = false;
            if (covered > 0) suggestions.push_back({c->order.id, row.product_id, now, false});
        }
        for (auto& s : suggestions) {
            s.fully_ready = fully_ready;
            out.push_back(std::move(s));
        }
    }
    return out;
}

nlohmann::ordered_json backorder_row_json(const BackorderRow& row) {
    using text::js_number_value;
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["productId"] = row.product_id;
    out["ordered"] = js_number_value(row.ordered);
    out["picked"] = js_number_value(row.picked);
    out["open"] = js_number_value(row.open);
    out["availableAtSource"] = js_number_value(row.available_at_source);
    out["locationId"] = row.location_id ? nlohmann::ordered_json(*row.location_id) : nlohmann::ordered_json();
    out["backordered"] = row.backordered;
    return out;
}

nlohmann::ordered_json suggestion_json(const FulfilmentSuggestion& suggestion) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["orderId"] = suggestion.order_id;
    out["productId"] = suggestion.product_id;
    out["qtyNowFulfillable"] = text::js_number_value(suggestion.qty_now_fulfillable);
    out["fullyReady"] = suggestion.fully_ready;
    return out;
}

}  // namespace orvik_core::sales
