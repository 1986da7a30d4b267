#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "orvik_common/number/number_text.hpp"
#include "orvik_core/stock/inventory_operations.hpp"
#include "orvik_core/text/unicode_text.hpp"
#include "orvik_store/cloud_commands/refusal.hpp"
#include "orvik_store/operation_receipts/row_reading.hpp"
#include "orvik_store/operation_receipts/stock_frame.hpp"
#include "orvik_store/operation_receipts/stock_operations.hpp"
#include "orvik_store/stock/replenishment.hpp"
#include "orvik_store/store/store.hpp"

namespace orvik_store::operation_receipts {

using nlohmann::json;

namespace {

constexpr const char* kStockCountCommand = "stock.count";
constexpr const char* kStockCountNone = "Enter at least one counted quantity.";
constexpr const char* kStockCountNegative = "Counted quantities must be zero or more.";
constexpr const char* kStockCountUncountable = "A counted product cannot be counted.";
constexpr const char* kStockCountMoved = "Stock moved at this location since the count sheet was opened. Count again.";
constexpr const char* kStockCountNothing = "Nothing to adjust: every count matches what is on hand.";
// How far a sheet's figure may sit from on hand before it counts as moved.
constexpr double kStockCountTolerance = 1e-9;

// The shortest round-trip digits in plain notation: the planner reads only
// an optional "-", digits and a fraction, never an exponent.
std::string stock_count_plain_text(double value) {
    std::string text = orvik_common::number::ecma_number_text(value);
    const auto e = text.find('e');
    if (e == std::string::npos) return text;
    const int exponent = std::stoi(text.substr(e + 1));
    std::string digits = text.substr(0, e);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    const auto point = digits.find('.');
    int whole = point == std::string::npos ? static_cast<int>(digits.size()) : static_cast<int>(point);
    if (point != std::string::npos) digits.erase(point, 1);
    whole += exponent;  // digits before the point once the exponent is applied
    if (whole <= 0) return sign + "0." + std::string(static_cast<std::size_t>(-whole), '0') + digits;
    if (whole >= static_cast<int>(digits.size()))
        return sign + digits + std::string(static_cast<std::size_t>(whole) - digits.size(), '0');
    return sign + digits.substr(0, static_cast<std::size_t>(whole)) + "." +
           digits.substr(static_cast<std::size_t>(whole));
}

// The counts in ascending id order; the first that is not a number of zero or more refuses.
orvik_core::stock::TypedFigures stock_count_figures(const json& payload) {
    const auto counts = payload.is_object() ? payload.find("counts") : payload.end();
    if (!payload.is_object() || counts == payload.end() || !counts->is_object() || counts->empty())
        throw cloud_commands::fail(kStockCountNone);
    std::vector<std::string> ids;
    for (const auto& [id, value] : counts->items()) ids.push_back(id);
    std::sort(ids.begin(), ids.end());
    orvik_core::stock::TypedFigures figures;
    for (const auto& id : ids) {
        const json& value = (*counts)[id];
        if (!value.is_number()) throw cloud_commands::fail(kStockCountNegative);
        const double counted = value.get<double>();
        if (!(counted >= 0) || !std::isfinite(counted)) throw cloud_commands::fail(kStockCountNegative);
        figures.emplace(id, stock_count_plain_text(counted));
    }
    return figures;
}

// Refuses when a counted product has no row, or the sheet showed another on-hand figure.
void stock_count_check_sheet(const json& payload, const orvik_core::stock::TypedFigures& figures,
                             const std::vector<orvik_core::stock::StockCountRow>& rows) {
    const auto sheet = payload.find("expected");
    const json expected = sheet != payload.end() && sheet->is_object() ? *sheet : json::object();
    // The first row of each product; a sheet may run to thousands of lines.
    std::unordered_map<std::string_view, const orvik_core::stock::StockCountRow*> by_product;
    for (const auto& row : rows) by_product.emplace(row.product_id, &row);
    for (const auto& [id, figure] : figures) {
        const auto row = by_product.find(id);
        if (row == by_product.end()) throw cloud_commands::fail(kStockCountUncountable);
        const auto seen = expected.find(id);
        if (seen == expected.end() || !seen->is_number() ||
            std::fabs(seen->get<double>() - row->second->expected) > kStockCountTolerance)
            throw cloud_commands::fail(kStockCountMoved);
    }
}

std::string stock_count_note(const json& payload, const json& location) {
    const std::string given = orvik_core::text::trim_white_space(text_of(payload, "note"));
    return given.empty() ? "Stock count " + text_of(location, "name") : given;
}

}  // namespace

json execute_stock_count(store::Store& store, std::string_view actor_id, std::string_view device_id,
                         std::string_view request_id, const json& payload, const json& context) {
    if (auto stored = replay(store, request_id)) return *stored;
    require_stock_permission(store, kStockCountCommand, actor_id);

    const std::string location_id = text_of(payload, "locationId");
    const json location = require_active_location(store, location_id);
    const orvik_core::stock::TypedFigures figures = stock_count_figures(payload);

    const auto rows = orvik_core::stock::build_stock_count_rows(figures, location_id, inventory_products(store),
                                                                on_hand_movements(store));
    stock_count_check_sheet(payload, figures, rows);
    const auto adjustments = orvik_core::stock::stock_count_adjustments(rows);
    if (adjustments.empty()) throw cloud_commands::fail(kStockCountNothing);

    const std::string note = stock_count_note(payload, location);
    const StockMoment moment = stock_moment(store, actor_id);
    // One read of the table numbers the whole count: a count sheet may run to thousands of lines.
    const auto numbers =
        stock::next_location_numbers(store, kMovementsTable, moment.prefix, location_id, adjustments.size());
    std::vector<json> movements;
    movements.reserve(adjustments.size());
    std::size_t n = 0;
    for (const auto& adjustment : adjustments) {
        json row = {{"id", "cloud-count-" + std::string(request_id) + "-" + std::to_string(n + 1)},
                    {"number", numbers[n++]},
                    {"product_id", adjustment.product_id},
                    {"product", adjustment.product},
                    {"type", "count_adjustment"},
                    {"reason_code", "count"},
                    {"quantity_before", adjustment.expected},
                    {"quantity_after", adjustment.counted},
                    {"qty", adjustment.variance},
                    {"location_id", location_id},
                    {"location", copied(location, "name")},
                    {"unit_cost", adjustment.unit_cost},
                    {"note", note}};
        movements.push_back(std::move(row));
    }
    json entries = write_movements(store, moment, actor_id, std::move(movements), location_id);
    const OperationCall call{std::string(actor_id), std::string(device_id), std::string(request_id), &context};
    return finish_stock_operation(store, kStockCountCommand, call, std::move(entries), moment);
}

}  // namespace orvik_store::operation_receipts
