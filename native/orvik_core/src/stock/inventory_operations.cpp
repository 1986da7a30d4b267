#include "orvik_core/stock/inventory_operations.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::stock {

namespace {

bool takes_part(const InventoryProduct& p) { return p.active && p.type != "service" && p.type != "non_stocked"; }

double available_of(const InventoryProduct& p, const std::string& location_id,
                    const std::vector<OnHandMovement>& movements) {
    if (location_id.empty()) return p.on_hand;
    return compute_location_on_hand(p.id, location_id, movements);
}

// A typed figure: unreadable or negative counts 0.
std::optional<double> typed(const TypedFigures& figures, const std::string& product_id) {
    auto it = figures.find(product_id);
    if (it == figures.end()) return std::nullopt;
    const double v = text::js_to_number(nlohmann::json(it->second), 0);
    return v >= 0 ? v : 0.0;
}

std::string number_text(double v) { return text::js_number_to_string(v); }

}  // namespace

std::vector<AssemblyComponentRow> build_assembly_rows(const TypedFigures& component_quantities,
                                                      const std::string& location_id,
                                                      const std::string& built_product_id, double build_qty,
                                                      const std::vector<InventoryProduct>& products,
                                                      const std::vector<OnHandMovement>& movements) {
    const double builds = std::isfinite(build_qty) ? build_qty : 0.0;
    std::vector<AssemblyComponentRow> rows;
    for (const InventoryProduct& p : products) {
        if (!takes_part(p) || p.id == built_product_id) continue;
        AssemblyComponentRow row;
        row.product_id = p.id;
        row.sku = p.sku;
        row.product = p.name;
        row.available = available_of(p, location_id, movements);
        row.qty_per_build = typed(component_quantities, p.id).value_or(0.0);
        row.total_consume = builds * row.qty_per_build;
        row.unit_cost = p.unit_cost;
        row.value = row.total_consume * row.unit_cost;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::optional<std::string> assembly_blocker(const std::string& built_product_id,
                                            const std::vector<AssemblyComponentRow>& rows, double build_qty) {
    if (built_product_id.empty()) return "Choose what you are building.";
    if (!(std::isfinite(build_qty) && build_qty > 0)) return "Enter how many to build.";
    bool any = false;
    for (const auto& row : rows)
        if (row.total_consume > 0) any = true;
    if (!any) return "Add at least one component.";
    for (const auto& row : rows) {
        // A product the build does not take is never short, even below zero.
        if (row.total_consume > 0 && row.total_consume > row.available)
            return "Only " + number_text(row.available) + " " + row.product + " available; " +
                   number_text(row.total_consume) + " needed.";
    }
    return std::nullopt;
}

TransferPlan plan_stock_transfer(const std::string& source_id, const std::string& source_name,
                                 const std::string& product_id, const std::string& destination_id,
                                 const std::string& destination_name, double available, double qty, double unit_cost,
                                 const std::optional<std::string>& note) {
    TransferPlan plan;
    if (source_id.empty() || product_id.empty() || destination_id.empty()) {
        plan.error = "Select a product, source, and destination.";
        return plan;
    }
    if (source_id == destination_id) {
        plan.error = "Source and destination must be different.";
        return plan;
    }
    const double given = std::isfinite(qty) ? qty : 0.0;
    if (given == 0) {
        plan.error = "Enter a transfer quantity.";
        return plan;
    }
    const double moved = std::fabs(given);
    if (moved > available) {
        plan.error = "Only " + number_text(available) + " available at " + source_name + ".";
        return plan;
    }
    const double cost = std::isfinite(unit_cost) ? unit_cost : 0.0;
    const std::string trimmed = note ? text::trim_ecma(*note) : std::string();
    const std::string out_note =
        trimmed.empty() ? "Transfer to " + destination_name : trimmed + " \u00b7 to " + destination_name;
    const std::string in_note =
        trimmed.empty() ? "Transfer from " + source_name : trimmed + " \u00b7 from " + source_name;
    plan.movements.push_back(PlannedMovement{product_id, source_id, -moved, "transfer", out_note, cost});
    plan.movements.push_back(PlannedMovement{product_id, destination_id, moved, "transfer", in_note, cost});
    return plan;
}

std::vector<ReceiptLinePlan> plan_purchase_receipt(const std::vector<ReceiptOrderLine>& lines,
                                                   const std::optional<std::vector<RequestedReceiptLine>>& requested) {
    std::unordered_map<std::string, double> wanted;
    if (requested) {
        for (const auto& r : *requested) wanted[r.line_id] = std::isfinite(r.qty) && r.qty > 0 ? r.qty : 0.0;
    }
    std::vector<ReceiptLinePlan> plan;
    for (const auto& line : lines) {
        const double left = line.ordered - line.received;
        const double remaining = left > 0 ? left : 0.0;
        double take = remaining;
        if (requested) {
            auto it = wanted.find(line.line_id);
            take = std::min(remaining, it == wanted.end() ? 0.0 : it->second);
        }
        if (take > 0) plan.push_back(ReceiptLinePlan{line.line_id, line.product_id, take});
    }
    return plan;
}

std::vector<StockCountRow> build_stock_count_rows(const TypedFigures& counted, const std::string& location_id,
                                                  const std::vector<InventoryProduct>& products,
                                                  const std::vector<OnHandMovement>& movements) {
    // One pass over the movements instead of one per product: a count sheet
    // may list thousands of products. Each product's sum adds its movements
    // in the same order as compute_location_on_hand, so the sums are equal.
    std::unordered_map<std::string_view, double> at_location;
    if (!location_id.empty())
        for (const auto& m : movements)
            if (m.location_id == location_id) at_location[m.product_id] += m.quantity;
    std::vector<StockCountRow> rows;
    for (const InventoryProduct& p : products) {
        if (!takes_part(p)) continue;
        StockCountRow row;
        row.product_id = p.id;
        row.sku = p.sku;
        row.product = p.name;
        if (location_id.empty()) {
            row.expected = available_of(p, location_id, movements);
        } else {
            const auto sum = at_location.find(p.id);
            row.expected = sum != at_location.end() ? sum->second : 0.0;
        }
        row.counted = typed(counted, p.id).value_or(row.expected);
        row.variance = row.counted - row.expected;
        row.unit_cost = p.unit_cost;
        row.value_change = row.variance * row.unit_cost;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<StockCountRow> stock_count_adjustments(const std::vector<StockCountRow>& rows) {
    std::vector<StockCountRow> kept;
    for (const auto& row : rows)
        if (row.variance != 0) kept.push_back(row);
    return kept;
}

}  // namespace orvik_core::stock
