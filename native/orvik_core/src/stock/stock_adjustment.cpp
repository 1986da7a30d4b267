#include "orvik_core/stock/stock_adjustment.hpp"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::stock {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Optional sign, digits with an optional fraction (not both sides empty),
// optional exponent with at least one digit.
bool is_decimal_literal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t whole = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++whole;
    std::size_t fraction = 0;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++fraction;
    }
    if (whole == 0 && fraction == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponent = 0;
        while (i < s.size() && is_digit(s[i])) ++i, ++exponent;
        if (exponent == 0) return false;
    }
    return i == s.size();
}

bool keeps_stock(std::optional<bool> active, const std::optional<std::string>& type) {
    return active && type && can_add_stock(*active, *type);
}

}  // namespace

bool can_add_stock(bool active, std::string_view product_type) {
    return active && product_type != "service" && product_type != "non_stocked";
}

std::optional<double> js_number_or_none(std::string_view text) {
    const std::string trimmed = text::trim_white_space(text);
    if (trimmed.empty()) return 0.0;
    std::string_view rest = trimmed;
    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    if (rest == "NaN") return std::numeric_limits<double>::quiet_NaN();
    if (rest == "Infinity")
        return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    for (char c : rest)
        if (!is_digit(c) && c != '+' && c != '-' && c != '.' && c != 'e' && c != 'E') return std::nullopt;
    if (!is_decimal_literal(trimmed)) return std::nullopt;
    // strtod reads exactly the literal checked above; overflow gives an infinity.
    return std::strtod(trimmed.c_str(), nullptr);
}

std::optional<std::string> validate_stock_adjustment(std::string_view location_id, std::optional<bool> active,
                                                     const std::optional<std::string>& product_type,
                                                     std::string_view counted) {
    if (!keeps_stock(active, product_type)) return "This product does not keep stock.";
    if (location_id.empty()) return "Select a location before adjusting stock.";
    const auto value = js_number_or_none(counted);
    if (text::is_blank(counted) || !value || !std::isfinite(*value) || *value < 0)
        return "Enter the quantity counted, zero or more.";
    return std::nullopt;
}

std::optional<std::string> validate_direct_stock_addition(std::string_view location_id, std::optional<bool> active,
                                                          const std::optional<std::string>& product_type,
                                                          std::string_view quantity, std::string_view unit_cost) {
    if (!keeps_stock(active, product_type)) return "This product cannot receive stock.";
    if (location_id.empty()) return "Select a location before adding stock.";
    const auto qty = js_number_or_none(quantity);
    if (text::is_blank(quantity) || !qty || !std::isfinite(*qty) || !(*qty > 0))
        return "Enter a quantity greater than zero.";
    const auto cost = js_number_or_none(unit_cost);
    if (text::is_blank(unit_cost) || !cost || !std::isfinite(*cost) || !(*cost >= 0))
        return "Enter a valid non-negative unit cost.";
    return std::nullopt;
}

}  // namespace orvik_core::stock
