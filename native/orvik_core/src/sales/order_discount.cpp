#include "orvik_core/sales/order_discount.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/number/number_text.hpp"
#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/js_number.hpp"

namespace orvik_core::sales {

namespace {

double subtotal_of(std::span<const DiscountLine> lines) {
    double subtotal = 0;
    for (const auto& line : lines) subtotal += line.quantity * line.unit_price;
    return subtotal;
}

std::string real_text(double x) { return std::isfinite(x) ? orvik_common::number::core_real_text(x) : "null"; }

}  // namespace

DiscountLine DiscountLine::from_json(const nlohmann::json& value) {
    DiscountLine line;
    if (!value.is_object()) return line;
    if (auto q = value.find("quantity"); q != value.end()) line.quantity = text::js_to_number(*q, 0);
    if (auto p = value.find("unitPrice"); p != value.end()) line.unit_price = text::js_to_number(*p, 0);
    return line;
}

std::string LineDiscount::to_json_text() const {
    std::string out = "{\"type\":";
    out += type ? orvik_common::json::json_string(*type) : "null";
    out += ",\"value\":";
    out += value ? real_text(*value) : "null";
    out += ",\"lineTotal\":";
    out += real_text(line_total);
    out += '}';
    return out;
}

double order_discount_amount(std::span<const DiscountLine> lines, std::string_view type, double value) {
    const double subtotal = subtotal_of(lines);
    // Line products that overflow leave no base to take a discount from.
    if (!std::isfinite(value) || !(value > 0) || !std::isfinite(subtotal) || !(subtotal > 0)) return 0;
    double amount = type == "percent" ? subtotal * std::min(value, 100.0) / 100 : value;
    amount = std::min(amount, subtotal);
    return money::round_half_away_after_nudge(amount, 2);
}

std::vector<LineDiscount> allocate_order_discount(std::span<const DiscountLine> lines, std::string_view type,
                                                  double value) {
    const double amount = order_discount_amount(lines, type, value);
    std::vector<LineDiscount> out;
    if (!(amount > 0)) {
        for (const auto& line : lines) out.push_back({std::nullopt, std::nullopt, line.quantity * line.unit_price});
        return out;
    }
    if (type == "percent") {
        const double p = std::clamp(value, 0.0, 100.0);
        for (const auto& line : lines) {
            const double base = std::max(line.quantity * line.unit_price, 0.0);
            out.push_back({"percent", p, money::round_half_away_after_nudge(base - base * p / 100, 2)});
        }
        return out;
    }
    const double subtotal = subtotal_of(lines);
    double given = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const double total = lines[i].quantity * lines[i].unit_price;
        const double share = i + 1 < lines.size() ? money::round_half_away_after_nudge(total * amount / subtotal, 2)
                                                  : money::round_half_away_after_nudge(amount - given, 2);
        given += share;
        out.push_back({"amount", share, money::round_half_away_after_nudge(total - share, 2)});
    }
    return out;
}

}  // namespace orvik_core::sales
