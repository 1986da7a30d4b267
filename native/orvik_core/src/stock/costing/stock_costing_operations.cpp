#include "orvik_core/stock/costing/stock_costing_operations.hpp"

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "stock/costing/stock_costing_receive.hpp"
#include "stock/costing/stock_costing_views.hpp"

namespace orvik_core::stock {

using nlohmann::json;

namespace {

// Arguments are parsed in order; the first that does not parse ends the call.
json parse_argument(const std::string& text, const char* name) {
    try {
        return orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& e) {
        throw CostingOperationError(std::string("invalid ") + name + " JSON\n\nCaused by:\n    " + e.reader_text());
    }
}

std::string write(const json& value) {
    return orvik_common::json::write_json(value, orvik_common::json::NumberStyle::Core);
}

}  // namespace

std::string costing_change_method_json(const std::string& settings, const std::string& method, const std::string& from,
                                       const std::string& today) {
    const json parsed = parse_argument(settings, "costing settings");
    auto answer = change_method_settings(parsed, method, from, today);
    if (auto* refusal = std::get_if<std::string>(&answer)) throw CostingOperationError(*refusal);
    return write(std::get<json>(answer));
}

std::string costing_line_costs_json(const std::string& movements, const std::string& document_id,
                                    const std::string& lines) {
    const json m = parse_argument(movements, "movements");
    const json l = parse_argument(lines, "lines");
    return write(line_costs(m, document_id, l));
}

std::string costing_overview_json(const std::string& settings, const std::string& movements,
                                  const std::string& products, const std::string& today) {
    const json s = parse_argument(settings, "costing settings");
    const json m = parse_argument(movements, "movements");
    const json p = parse_argument(products, "products");
    return write(costing_overview(s, m, p, today));
}

std::string costing_preview_json(const std::string& settings, const std::string& movements, const std::string& movement,
                                 double last_known_cost) {
    const json s = parse_argument(settings, "costing settings");
    const json m = parse_argument(movements, "movements");
    const json one = parse_argument(movement, "movement");
    return write(preview_movement(s, m, one, last_known_cost));
}

std::string costing_product_json(const std::string& settings, const std::string& movements,
                                 const std::string& product_id, double last_known_cost, const std::string& today) {
    const json s = parse_argument(settings, "costing settings");
    const json m = parse_argument(movements, "movements");
    return write(product_costing(s, m, product_id, last_known_cost, today));
}

std::string costing_receive_json(const std::string& settings, const std::string& catalog, const std::string& movements,
                                 const std::string& receive_lines, const std::string& today) {
    const json s = parse_argument(settings, "costing settings");
    const json c = parse_argument(catalog, "catalog");
    const json m = parse_argument(movements, "movements");
    const json r = parse_argument(receive_lines, "receive lines");
    return write(receive_suggestions(s, c, m, r, today));
}

std::string costing_stock_value_json(const std::string& settings, const std::string& movements,
                                     const std::string& products, const std::string& today, std::int64_t days) {
    const json s = parse_argument(settings, "costing settings");
    const json m = parse_argument(movements, "movements");
    const json p = parse_argument(products, "products");
    return write(stock_value(s, m, p, today, days));
}

double costing_suggest_price(double price, double old_cost, double new_cost, double round_to) {
    return suggest_price(price, old_cost, new_cost, round_to);
}

}  // namespace orvik_core::stock
