#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "orvik_core/stock/costing/stock_costing.hpp"
#include "stock/costing/stock_costing_internal.hpp"
#include "stock/costing/stock_costing_line_costs.hpp"
#include "stock/costing/stock_costing_views.hpp"

namespace orvik_core::stock {

using nlohmann::json;

namespace {

json draws_value_list(const std::optional<std::vector<LotDraw>>& draws) {
    json list = json::array();
    if (draws)
        for (const LotDraw& d : *draws) list.push_back(lot_draw_value(d));
    return list;
}

// Any item that does not read makes the whole list empty.
std::vector<LineRef> read_lines(const json& value) {
    std::vector<LineRef> lines;
    if (!value.is_array()) return lines;
    for (const json& item : value) {
        if (!item.is_object()) return {};
        LineRef line;
        line.unit_factor = 0;
        for (const auto& [key, field] : item.items()) {
            if (key == "id" || key == "productId") {
                if (!field.is_string()) return {};
                (key == "id" ? line.id : line.product_id) = field.get<std::string>();
            } else if (key == "quantity" || key == "unitFactor") {
                if (!field.is_number()) return {};
                (key == "quantity" ? line.quantity : line.unit_factor) = field.get<double>();
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace

double sold_last_30_days(const std::vector<CostMovement>& movements, const std::string& product_id,
                         const std::string& today) {
    double sum = 0;
    for (const CostMovement& m : movements) {
        if (m.product_id != product_id || m.deleted) continue;
        const auto age = days_between(m.day, today);
        if (age < 0 || age > 29) continue;
        if (m.type == "sale" || m.type == "sales_return") sum -= m.qty;
    }
    return sum > 0 ? sum : 0.0;
}

json product_costing(const json& settings_value, const json& movements_value, const std::string& product_id,
                     double last_known_cost, const std::string& today) {
    const CostingSettings settings = CostingSettings::from_value(settings_value);
    const std::vector<CostMovement> movements = read_movements(movements_value);
    const ProductLedger ledger = replay(settings, product_id, movements, last_known_cost, std::nullopt, today);

    json lots = json::array();
    for (const LotSummary& s : lot_summaries(ledger)) {
        json lot = s.to_value();
        lot["ageDays"] = days_between(s.date, today);
        lots.push_back(std::move(lot));
    }
    const std::vector<Lot> live = ledger.live_lots();
    json places = json::object();
    for (const auto& [location, qty] : ledger.on_hand_by_location()) places[location] = qty;
    json steps = json::array();
    for (const AverageStep& step : ledger.average_steps()) steps.push_back(step.to_value());
    json waiting = json::array();
    for (const Waiting& w : ledger.waiting()) waiting.push_back(w.to_value());
    json delivered = json::array();
    for (const Delivery& d : deliveries(movements, product_id))
        delivered.push_back(
            json{{"date", d.day}, {"cost", d.unit_cost}, {"qty", d.qty}, {"documentId", text_or_null(d.document_id)}});
    std::vector<CostMovement> own;
    for (const CostMovement& m : movements)
        if (m.product_id == product_id) own.push_back(m);
    json entries = json::array();
    for (const CostEntry& e : cost_entries(own)) entries.push_back(e.to_value());

    json out = json::object();
    out["productId"] = product_id;
    out["method"] = std::string(method_text(ledger.method()));
    out["lots"] = std::move(lots);
    out["value"] = ledger.value();
    out["onHand"] = ledger.on_hand();
    out["locationQty"] = std::move(places);
    out["averageCost"] = ledger.average_unit_cost();
    out["nextSaleCost"] = live.empty() ? json(nullptr) : json(live.front().cost);
    out["newestLotCost"] = live.empty() ? json(nullptr) : json(live.back().cost);
    out["lastDeliveryCost"] = ledger.last_receipt_cost() ? json(*ledger.last_receipt_cost()) : json(nullptr);
    out["averageSteps"] = std::move(steps);
    out["waiting"] = std::move(waiting);
    out["openedOn"] = text_or_null(ledger.opened_on());
    out["deliveries"] = std::move(delivered);
    out["soldLast30Days"] = sold_last_30_days(movements, product_id, today);
    out["costEntries"] = std::move(entries);
    return out;
}

json preview_movement(const json& settings_value, const json& movements_value, const json& movement_row,
                      double last_known_cost) {
    const CostingSettings settings = CostingSettings::from_value(settings_value);
    const std::vector<CostMovement> movements = read_movements(movements_value);
    CostMovement m = CostMovement::from_row(movement_row);
    m.cost_lots.reset();
    m.cost_status.reset();
    const CostedMovement costed = cost_new_movement(settings, movements, m, last_known_cost);
    m.unit_cost = costed.unit_cost;
    m.cost_lots = costed.lots;
    m.cost_status = costed.status;
    const auto entries = cost_entries({m});
    json out = json::object();
    out["unitCost"] = m.unit_cost;
    out["costLots"] = draws_value_list(m.cost_lots);
    out["costStatus"] = text_or_null(m.cost_status);
    out["entry"] = entries.empty() ? json(nullptr) : entries.front().to_value();
    return out;
}

json line_costs(const json& movements_value, const std::string& document_id, const json& lines_value) {
    const std::vector<CostMovement> movements = read_movements(movements_value);
    const std::vector<LineRef> lines = read_lines(lines_value);
    std::vector<std::string> products;
    for (const LineRef& line : lines)
        if (std::find(products.begin(), products.end(), line.product_id) == products.end())
            products.push_back(line.product_id);
    std::unordered_map<std::string, std::optional<LineCost>> shared;
    for (const std::string& product : products) {
        std::vector<LineRef> of_product;
        for (const LineRef& line : lines)
            if (line.product_id == product) of_product.push_back(line);
        if (of_product.size() < 2) continue;
        auto costs = shared_line_costs(movements, document_id, of_product);
        for (std::size_t i = 0; i < of_product.size(); ++i) shared[of_product[i].id] = std::move(costs[i]);
    }
    json out = json::array();
    for (const LineRef& line : lines) {
        std::optional<LineCost> cost;
        if (auto it = shared.find(line.id); it != shared.end()) {
            cost = it->second;
        } else {
            const bool named = std::any_of(movements.begin(), movements.end(), [&](const CostMovement& m) {
                return m.related_document_id == document_id && m.related_document_line_id == line.id;
            });
            cost = line_cost(movements, document_id, named ? std::optional<std::string>(line.id) : std::nullopt,
                             line.product_id);
        }
        out.push_back(json{
            {"lineId", line.id}, {"productId", line.product_id}, {"cost", cost ? cost->to_value() : json(nullptr)}});
    }
    return out;
}

}  // namespace orvik_core::stock
