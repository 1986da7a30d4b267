#include "orvik_domain/dataset/read_num.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <string>

#include "orvik_common/number/number_text.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_domain::dataset {
namespace {

std::optional<Num> numFromText(const std::string& raw) {
    const std::string text = orvik_core::text::trim_white_space(raw);
    if (text.empty()) return std::nullopt;
    // Whole-number text: an integer when it fits, else read as a decimal.
    std::string_view digits = text;
    if (digits.front() == '+' || digits.front() == '-') digits.remove_prefix(1);
    const bool whole = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (whole) {
        std::int64_t integer = 0;
        const char* begin = text.data() + (text.front() == '+' ? 1 : 0);
        const auto [end, error] = std::from_chars(begin, text.data() + text.size(), integer);
        if (error == std::errc() && end == text.data() + text.size()) return Num{integer};
    }
    if (const auto decimal = orvik_common::number::ecma_parse_number(text)) return Num{*decimal};
    return std::nullopt;
}

}  // namespace

double Num::toDouble() const {
    return isInteger() ? static_cast<double>(std::get<std::int64_t>(value)) : std::get<double>(value);
}

std::optional<Num> readNumOrNull(const nlohmann::json& value) {
    if (value.is_number_unsigned()) {
        const auto unsigned_value = value.get<std::uint64_t>();
        if (unsigned_value <= static_cast<std::uint64_t>(INT64_MAX))
            return Num{static_cast<std::int64_t>(unsigned_value)};
        return Num{static_cast<double>(unsigned_value)};
    }
    if (value.is_number_integer()) return Num{value.get<std::int64_t>()};
    if (value.is_number_float()) return Num{value.get<double>()};
    if (value.is_string()) return numFromText(value.get_ref<const std::string&>());
    return std::nullopt;
}

Num readNum(const nlohmann::json& value) { return readNumOrNull(value).value_or(Num{}); }

nlohmann::json numJson(const Num& number) {
    if (number.isInteger()) return std::get<std::int64_t>(number.value);
    return std::get<double>(number.value);
}

}  // namespace orvik_domain::dataset
