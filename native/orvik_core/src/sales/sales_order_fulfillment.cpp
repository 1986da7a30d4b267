#include "orvik_core/sales/sales_order_fulfillment.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "orvik_core/text/js_number.hpp"

namespace orvik_core::sales {

namespace {

constexpr char kShelfSeparator = '\x1f';
constexpr std::string_view kReversedReturn = "Reversed return of";

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

std::string product_prefix(std::string_view product_id) {
    std::string prefix(product_id);
    prefix.push_back(kShelfSeparator);
    return prefix;
}

bool is_unstocked(const std::string& type) { return type == "service" || type == "non_stocked"; }

// Later records with the same id replace earlier ones.
template <typename T>
std::unordered_map<std::string, const T*> index_by_id(const std::vector<T>& records) {
    std::unordered_map<std::string, const T*> out;
    for (const auto& r : records) out[r.id] = &r;
    return out;
}

}  // namespace

std::optional<double> QuantityMap::get(std::string_view key) const {
    for (const auto& [k, v] : entries_)
        if (k == key) return v;
    return std::nullopt;
}

double& QuantityMap::at(std::string_view key) {
    for (auto& [k, v] : entries_)
        if (k == key) return v;
    entries_.emplace_back(std::string(key), 0.0);
    return entries_.back().second;
}

std::string shelf_key(std::string_view product_id, std::string_view location_id) {
    return product_prefix(product_id) + std::string(location_id);
}

double quantity_of(const nlohmann::json& value) { return text::js_to_number(value, 0); }

void shelf_take(ShelfTable& table, std::string_view product_id, const std::optional<std::string>& location_id,
                double quantity) {
    if (location_id) {
        double& shelf = table.at(shelf_key(product_id, *location_id));
        const double taken = std::fmax(std::fmin(quantity, shelf), 0.0);
        shelf -= taken;
        return;
    }
    const std::string prefix = product_prefix(product_id);
    std::vector<std::string> keys;
    for (const auto& [key, stock] : table.entries())
        if (starts_with(key, prefix)) keys.push_back(key);
    double left = quantity;
    for (const auto& key : keys) {
        if (left <= 0) break;
        double& shelf = table.at(key);
        const double taken = std::fmax(std::fmin(left, shelf), 0.0);
        shelf -= taken;
        left -= taken;
    }
}

double product_on_hand(std::string_view product_id, const ShelfTable& table) {
    const std::string prefix = product_prefix(product_id);
    double sum = 0;
    for (const auto& [key, stock] : table.entries())
        if (starts_with(key, prefix)) sum += stock;
    return sum;
}

QuantityMap ordered_quantity_by_product(const FulfillmentSalesOrder& order,
                                        const std::vector<FulfillmentProduct>& products) {
    const auto by_id = index_by_id(products);
    QuantityMap out;
    for (const auto& line : order.lines) {
        auto it = by_id.find(line.product_id);
        if (it == by_id.end() || is_unstocked(it->second->type)) continue;
        if (!(line.quantity > 0)) continue;
        out.at(line.product_id) += line.quantity;
    }
    return out;
}

QuantityMap fulfilled_quantity_by_product(std::string_view order_id,
                                          const std::vector<FulfillmentStockMovement>& movements) {
    QuantityMap out;
    for (const auto& m : movements) {
        if (!m.related_document_id || *m.related_document_id != order_id) continue;
        if (m.type != "sale" || starts_with(m.note, kReversedReturn)) continue;
        out.at(m.product_id) += std::fabs(m.qty);
    }
    return out;
}

QuantityMap returned_net_by_product(std::string_view order_id, const std::vector<FulfillmentStockMovement>& movements) {
    QuantityMap all;
    for (const auto& m : movements) {
        if (!m.related_document_id || *m.related_document_id != order_id) continue;
        if (m.type == "sales_return" && m.qty > 0) all.at(m.product_id) += m.qty;
        if (starts_with(m.note, kReversedReturn)) all.at(m.product_id) -= std::fabs(m.qty);
    }
    QuantityMap out;
    for (const auto& [product, q] : all.entries())
        if (q > 1e-9) out.set(product, q);
    return out;
}

std::string sales_order_fulfillment_state(const FulfillmentSalesOrder& order,
                                          const std::vector<FulfillmentProduct>& products,
                                          const std::vector<FulfillmentStockMovement>& movements) {
    const QuantityMap ordered = ordered_quantity_by_product(order, products);
    if (ordered.empty()) return order.status == "fulfilled" ? "fulfilled" : "unfulfilled";
    const QuantityMap picked = fulfilled_quantity_by_product(order.id, movements);
    bool short_somewhere = false;
    bool any_picked = false;
    for (const auto& [product, quantity] : ordered.entries()) {
        const double p = picked.value_or_zero(product);
        if (p < quantity) short_somewhere = true;
        if (p > 0) any_picked = true;
    }
    if (!short_somewhere) return "fulfilled";
    return any_picked ? "partial" : "unfulfilled";
}

std::vector<FulfillmentRow> build_fulfillment_rows(const std::vector<FulfillmentLocation>& locations,
                                                   const FulfillmentSalesOrder& order,
                                                   const std::vector<FulfillmentProduct>& products,
                                                   const std::optional<std::string>& default_location_id,
                                                   const std::vector<FulfillmentStockMovement>& movements) {
    const auto by_id = index_by_id(products);
    const auto listed = [&](const std::optional<std::string>& id) -> const FulfillmentLocation* {
        if (!id) return nullptr;
        for (const auto& l : locations)
            if (l.id == *id) return &l;
        return nullptr;
    };
    const FulfillmentLocation* fallback = listed(default_location_id);
    if (fallback == nullptr && !locations.empty()) fallback = &locations.front();
    const FulfillmentLocation* any_line_location = nullptr;
    for (const auto& line : order.lines) {
        if ((any_line_location = listed(line.source_location_id)) != nullptr) break;
    }

    const QuantityMap ordered = ordered_quantity_by_product(order, products);
    const QuantityMap picked = fulfilled_quantity_by_product(order.id, movements);
    std::vector<FulfillmentRow> rows;
    for (const auto& [product_id, quantity] : ordered.entries()) {
        auto product_it = by_id.find(product_id);
        if (product_it == by_id.end()) continue;
        const FulfillmentProduct& product = *product_it->second;
        const FulfillmentOrderLine* first_line = nullptr;
        for (const auto& line : order.lines) {
            if (line.product_id == product_id) {
                first_line = &line;
                break;
            }
        }
        const FulfillmentLocation* source = first_line ? listed(first_line->source_location_id) : nullptr;
        if (source == nullptr) source = any_line_location;
        if (source == nullptr) source = listed(product.location_id);
        if (source == nullptr) source = fallback;
        if (source == nullptr) continue;

        FulfillmentRow row;
        for (const auto& m : movements)
            if (m.product_id == product_id && m.location_id == source->id) row.available += m.qty;
        row.location_id = source->id;
        row.location_name = source->name;
        row.product_id = product_id;
        row.product_name = product.name;
        row.sku = first_line && first_line->sku ? *first_line->sku : product.sku;
        row.ordered = quantity;
        row.fulfilled = picked.value_or_zero(product_id);
        row.remaining = std::fmax(quantity - row.fulfilled, 0.0);
        rows.push_back(std::move(row));
    }
    return rows;
}

double max_fulfillable_quantity(bool allow_negative_stock, double available, double remaining) {
    if (allow_negative_stock) return remaining;
    const double smaller = std::isnan(available) || std::isnan(remaining) ? remaining : std::min(available, remaining);
    // fmax: a remaining that is not a number gives no room at all.
    return std::fmax(smaller, 0.0);
}

std::vector<FulfillmentPlanLine> plan_fulfillment(bool allow_negative_stock, const FulfillmentRequests& requests,
                                                  const std::vector<FulfillmentRow>& rows) {
    QuantityMap taken;
    std::vector<FulfillmentPlanLine> plan;
    for (const auto& row : rows) {
        const FulfillmentRequest* request = nullptr;
        for (const auto& [product, r] : requests) {
            if (product == row.product_id) {
                request = &r;
                break;
            }
        }
        if (request == nullptr) continue;
        const std::string location_id = request->location_id.value_or(row.location_id);
        const std::string location_name = request->location_name.value_or(row.location_name);
        const double stock = location_id == row.location_id && !request->sublocation_id
                                 ? row.available
                                 : request->available.value_or(0.0);
        const std::string key = shelf_key(row.product_id, location_id);
        const double already = taken.value_or_zero(key);
        const double room = max_fulfillable_quantity(allow_negative_stock, stock - already, row.remaining);
        const double quantity = std::fmin(std::fmax(request->quantity, 0.0), room);
        if (!(quantity > 0)) continue;
        taken.set(key, already + quantity);
        plan.push_back({location_id, location_name, row.product_id, quantity, request->sublocation_id});
    }
    return plan;
}

nlohmann::json fulfillment_row_json(const FulfillmentRow& row) {
    using text::js_number_value;
    return {{"available", js_number_value(row.available)},
            {"fulfilled", js_number_value(row.fulfilled)},
            {"locationId", row.location_id},
            {"locationName", row.location_name},
            {"ordered", js_number_value(row.ordered)},
            {"productId", row.product_id},
            {"productName", row.product_name},
            {"remaining", js_number_value(row.remaining)},
            {"sku", row.sku}};
}

nlohmann::json plan_line_json(const FulfillmentPlanLine& line) {
    return {{"locationId", line.location_id},
            {"locationName", line.location_name},
            {"productId", line.product_id},
            {"quantity", text::js_number_value(line.quantity)},
            {"sublocationId", line.sublocation_id ? nlohmann::json(*line.sublocation_id) : nlohmann::json()}};
}

}  // namespace orvik_core::sales
