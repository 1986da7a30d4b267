#include "orvik_core/text/js_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_common/number/number_text.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::text {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

double parse_decimal(std::string_view digits) {
    double out = 0;
    auto res = std::from_chars(digits.data(), digits.data() + digits.size(), out);
    if (res.ec == std::errc::result_out_of_range) {
        // from_chars leaves the value untouched on overflow or underflow.
        bool nonzero = digits.find_first_of("123456789") != std::string_view::npos;
        const auto point = digits.find('.');
        const auto first = digits.find_first_of("123456789");
        bool large = nonzero && (point == std::string_view::npos || first < point);
        double mag = large ? std::numeric_limits<double>::infinity() : 0.0;
        return !digits.empty() && digits[0] == '-' ? -mag : mag;
    }
    if (res.ec != std::errc{}) return kNaN;
    return out;
}

}  // namespace

double js_to_number(const nlohmann::json& value, double fallback) {
    if (value.is_number()) {
        const double v = value.get<double>();
        return std::isfinite(v) ? v : fallback;
    }
    if (!value.is_string()) return fallback;
    return js_text_to_number(value.get_ref<const std::string&>(), fallback);
}

double js_text_to_number(std::string_view text, double fallback) {
    std::string kept;
    for (char c : text)
        if ((c >= '0' && c <= '9') || c == '-' || c == '.') kept.push_back(c);
    if (kept.empty()) return 0.0;
    std::size_t i = kept[0] == '-' ? 1 : 0;
    int points = 0;
    int digits = 0;
    for (std::size_t k = i; k < kept.size(); ++k) {
        if (kept[k] == '.') {
            ++points;
        } else if (kept[k] == '-') {
            return fallback;
        } else {
            ++digits;
        }
    }
    if (points > 1 || digits == 0) return fallback;
    if (kept.back() == '.') kept.pop_back();
    // from_chars takes no leading '.', so give it a zero.
    std::string body = kept.substr(i);
    if (!body.empty() && body[0] == '.') body.insert(body.begin(), '0');
    if (i == 1) body.insert(body.begin(), '-');
    // A digit string too long for a double reads as an infinity, as Number() would.
    return parse_decimal(body);
}

double js_number(std::string_view text) {
    const std::string trimmed = trim_white_space(text);
    if (trimmed.empty()) return 0.0;
    bool all_digits = true;
    for (char c : trimmed)
        if (c < '0' || c > '9') all_digits = false;
    if (all_digits) return parse_decimal(trimmed);
    auto parsed = orvik_common::number::ecma_parse_number(trimmed);
    return parsed ? *parsed : kNaN;
}

std::string js_to_fixed(int decimals, double value) { return orvik_common::number::ecma_to_fixed(value, decimals); }

std::string js_number_to_string(double value) { return orvik_common::number::ecma_number_text(value); }

nlohmann::json js_number_value(double value) {
    if (!std::isfinite(value)) return nullptr;
    if (std::fabs(value) <= 9007199254740992.0 && std::trunc(value) == value) return static_cast<std::int64_t>(value);
    return value;
}

}  // namespace orvik_core::text
