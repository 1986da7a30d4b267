#include "orvik_core/sales/sales_order_returns.hpp"

#include <algorithm>
#include <cmath>

#include "orvik_core/text/js_number.hpp"

namespace orvik_core::sales {

namespace {

constexpr double kTolerance = 1e-9;
constexpr std::string_view kReversedPrefix = "Reversed return of";
constexpr std::string_view kDiscardedPrefix = "Discarded on return of";

double number(const nlohmann::json& value) { return text::js_to_number(value, 0); }

double factor_of(const ReturnOrderLine& line) { return line.unit_factor > 0 ? line.unit_factor : 1.0; }

double ordered_base(const ReturnOrderLine& line) { return std::max(line.quantity, 0.0) * factor_of(line); }

bool belongs(const ReturnSalesOrder& order, const ReturnStockMovement& movement) {
    return movement.related_document_id && *movement.related_document_id == order.id;
}

// The smaller of two values; the first when the comparison is undecided.
double min_or_first(double first, double second) {
    if (std::isnan(first) || std::isnan(second)) return first;
    return std::min(first, second);
}

}  // namespace

bool is_return_reversal(const ReturnStockMovement& movement) {
    return std::string_view(movement.note).starts_with(kReversedPrefix);
}

bool is_discard_write_off(const ReturnStockMovement& movement) {
    return movement.type == "adjustment" && std::string_view(movement.note).starts_with(kDiscardedPrefix);
}

double refunded_amount_for_order(const ReturnSalesOrder& order, std::span<const ReturnCustomerPayment> payments) {
    double refunded = -0.0;
    for (const auto& payment : payments) {
        if (!payment.sales_order_id || *payment.sales_order_id != order.id) continue;
        const double amount = number(payment.amount);
        if (amount < 0) refunded += std::fabs(amount);
    }
    return refunded;
}

double max_refundable_amount(std::span<const ReturnCustomerPayment> payments, const ReturnSalesOrder& order) {
    const double left = number(order.paid) - refunded_amount_for_order(order, payments);
    return left > 0 ? left : 0.0;
}

text::InsertionOrderedMap<ReturnedTotals> returned_totals_by_product(const ReturnSalesOrder& order,
                                                                     std::span<const ReturnStockMovement> movements) {
    text::InsertionOrderedMap<ReturnedTotals> totals;
    for (const auto& movement : movements) {
        if (!belongs(order, movement)) continue;
        const double q = number(movement.quantity);
        if (movement.type == "sales_return") {
            if (q > 0) totals[movement.product_id].returned += q;
        } else if (is_discard_write_off(movement)) {
            totals[movement.product_id].discarded += std::fabs(q);
        }
    }
    for (auto& [product, t] : totals.entries()) {
        const double kept = t.returned - t.discarded;
        t.restocked = kept > 0 ? kept : 0.0;
    }
    return totals;
}

ReturnQuantities reversible_returns_by_product(const ReturnSalesOrder& order,
                                               std::span<const ReturnStockMovement> movements) {
    const auto totals = returned_totals_by_product(order, movements);
    ReturnQuantities reversed;
    for (const auto& movement : movements)
        if (belongs(order, movement) && is_return_reversal(movement))
            reversed[movement.product_id] += std::fabs(number(movement.quantity));
    ReturnQuantities out;
    for (const auto& [product, t] : totals) {
        const double value = t.returned - reversed.value_or_default(product);
        if (value > 0) out.set(product, value);
    }
    return out;
}

ReturnQuantities returnable_by_product(const ReturnSalesOrder& order, std::string_view order_status,
                                       std::span<const ReturnOrderLine> lines,
                                       std::span<const ReturnStockMovement> movements) {
    const auto totals = returned_totals_by_product(order, movements);
    ReturnQuantities reversed;
    ReturnQuantities sold;
    for (const auto& movement : movements) {
        if (!belongs(order, movement)) continue;
        const double q = std::fabs(number(movement.quantity));
        if (is_return_reversal(movement))
            reversed[movement.product_id] += q;
        else if (movement.type == "sale")
            sold[movement.product_id] += q;
    }
    const bool any_sold = std::any_of(sold.begin(), sold.end(), [](const auto& e) { return e.second > 0; });
    // An order closed without sale movements falls back to what was ordered.
    const bool ordered_stands_in = !any_sold && (order_status == "complete" || order_status == "fulfilled");

    ReturnQuantities ordered;
    text::InsertionOrderedMap<bool> all_stocked;
    for (const auto& line : lines) {
        const bool first = !ordered.contains(line.product_id);
        ordered[line.product_id] += factor_of(line) * line.quantity;
        if (first)
            all_stocked.set(line.product_id, line.stocked);
        else if (!line.stocked)
            all_stocked.set(line.product_id, false);
    }

    ReturnQuantities out;
    for (const auto& [product, ordered_quantity] : ordered) {
        const bool by_sales = all_stocked.value_or_default(product) && !ordered_stands_in;
        const double base = by_sales ? sold.value_or_default(product) : ordered_quantity;
        const ReturnedTotals* t = totals.find(product);
        const double net_returned = std::max((t ? t->returned : 0.0) - reversed.value_or_default(product), 0.0);
        const double result = base - net_returned;
        if (result > kTolerance) out.set(product, result);
    }
    return out;
}

ReturnQuantities returned_base_by_line(const ReturnSalesOrder& order, std::span<const ReturnOrderLine> lines,
                                       std::span<const ReturnStockMovement> movements) {
    ReturnQuantities assigned;
    for (const auto& line : lines) assigned.set(line.id, 0.0);
    ReturnQuantities unassigned;
    for (const auto& movement : movements) {
        if (!belongs(order, movement)) continue;
        const double q = number(movement.quantity);
        if (movement.type == "sales_return" && q > 0) {
            const bool on_line =
                movement.related_document_line_id &&
                std::any_of(lines.begin(), lines.end(), [&](const ReturnOrderLine& line) {
                    return line.id == *movement.related_document_line_id && line.product_id == movement.product_id;
                });
            if (on_line)
                assigned[*movement.related_document_line_id] += q;
            else
                unassigned[movement.product_id] += q;
        }
        if (is_return_reversal(movement)) unassigned[movement.product_id] -= std::fabs(q);
    }

    for (const auto& [product, amount] : unassigned) {
        double x = amount;
        std::vector<const ReturnOrderLine*> candidates;
        for (const auto& line : lines)
            if (line.product_id == product) candidates.push_back(&line);
        if (candidates.empty()) continue;

        if (x < 0) {
            // More reversed than returned without a line: take back from the last lines first.
            for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
                double& a = assigned[(*it)->id];
                const double take = std::min(a, -x);
                a -= take;
                x += take;
            }
            continue;
        }

        std::stable_sort(candidates.begin(), candidates.end(), [](const ReturnOrderLine* a, const ReturnOrderLine* b) {
            return factor_of(*a) > factor_of(*b);
        });
        auto room = [&](const ReturnOrderLine& line) { return ordered_base(line) - assigned[line.id]; };
        // Whole units first, largest units first, so packs come back as packs.
        for (const ReturnOrderLine* line : candidates) {
            const double factor = factor_of(*line);
            const double fit = std::max(std::floor(room(*line) / factor + kTolerance), 0.0);
            const double wanted = std::floor(x / factor + kTolerance);
            const double give = std::max(std::min(wanted, fit), 0.0) * factor;
            assigned[line->id] += give;
            x -= give;
        }
        for (auto it = candidates.rbegin(); it != candidates.rend() && x > kTolerance; ++it) {
            const double give = std::min(x, std::max(room(**it), 0.0));
            assigned[(*it)->id] += give;
            x -= give;
        }
        if (x > kTolerance) {
            const ReturnOrderLine* largest = candidates.front();
            for (const ReturnOrderLine* line : candidates)
                if (ordered_base(*line) >= ordered_base(*largest)) largest = line;
            assigned[largest->id] += x;
        }
    }
    return assigned;
}

ReturnQuantities line_room(const ReturnSalesOrder& order, std::string_view order_status,
                           std::span<const ReturnOrderLine> lines, std::span<const ReturnStockMovement> movements) {
    const auto returnable = returnable_by_product(order, order_status, lines, movements);
    const auto returned = returned_base_by_line(order, lines, movements);
    ReturnQuantities out;
    for (const auto& line : lines) {
        const double m = ordered_base(line) - returned.value_or_default(line.id);
        const double room = min_or_first(m, returnable.value_or_default(line.product_id));
        if (room > kTolerance) out.set(line.id, room);
    }
    return out;
}

ReturnQuantities returnable_by_line(const ReturnSalesOrder& order, std::string_view order_status,
                                    std::span<const ReturnOrderLine> lines,
                                    std::span<const ReturnStockMovement> movements) {
    auto pool = returnable_by_product(order, order_status, lines, movements);
    const auto rooms = line_room(order, order_status, lines, movements);
    ReturnQuantities out;
    for (const auto& line : lines) {
        const double* room = rooms.find(line.id);
        double* left = pool.find(line.product_id);
        if (!room || !left) continue;
        const double give = min_or_first(*room, *left);
        if (give > kTolerance) {
            *left -= give;
            out.set(line.id, give);
        }
    }
    return out;
}

std::vector<ReturnPlanLine> plan_return_by_line(std::span<const ReturnRequestLine> requests,
                                                const ReturnQuantities& product_caps,
                                                const ReturnQuantities* line_caps) {
    ReturnQuantities planned_product;
    ReturnQuantities planned_line;
    std::vector<ReturnPlanLine> plan;
    for (const auto& request : requests) {
        double q = number(request.quantity);
        if (!(q > 0)) continue;
        double room = std::max(
            product_caps.value_or_default(request.product_id) - planned_product.value_or_default(request.product_id),
            0.0);
        if (line_caps && request.line_id) {
            const double line_left = std::max(
                line_caps->value_or_default(*request.line_id) - planned_line.value_or_default(*request.line_id), 0.0);
            room = std::min(room, line_left);
        }
        const double take = std::min(q, room);
        if (!(take > 0)) continue;
        planned_product[request.product_id] += take;
        if (request.line_id) planned_line[*request.line_id] += take;
        plan.push_back(ReturnPlanLine{request.disposition, request.product_id, request.line_id, take});
    }
    return plan;
}

std::vector<ReturnPlanLine> plan_return(std::span<const ReturnRequestLine> requests,
                                        const ReturnQuantities& product_caps) {
    return plan_return_by_line(requests, product_caps, nullptr);
}

}  // namespace orvik_core::sales
