#include "orvik_core/dataset_model/value_rules.hpp"

#include <cmath>
#include <limits>

#include "orvik_common/number/number_text.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::dataset_model {
namespace {

using nlohmann::json;

bool dataset_is_nan_word(std::string_view text) {
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return text.size() == 3 && (text[0] | 0x20) == 'n' && (text[1] | 0x20) == 'a' && (text[2] | 0x20) == 'n';
}

std::optional<double> dataset_number(const json& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return read_decimal_text(value.get_ref<const std::string&>());
    return std::nullopt;
}

}  // namespace

std::string read_string(const json& value) { return value.is_string() ? value.get<std::string>() : std::string(); }

std::optional<double> read_decimal_text(std::string_view text) {
    // The same literal as Number(text), but blank text is no number and "nan" is.
    if (text::is_blank(text)) return std::nullopt;
    const std::string trimmed = text::trim_white_space(text);
    if (dataset_is_nan_word(trimmed)) return std::numeric_limits<double>::quiet_NaN();
    return orvik_common::number::ecma_parse_number(trimmed);
}

const json& member(const json& object, std::string_view key) {
    static const json missing;
    if (!object.is_object()) return missing;
    const auto found = object.find(key);
    return found == object.end() ? missing : *found;
}

void read_value(const json& value, std::string& out) { out = read_string(value); }

void read_value(const json& value, std::optional<std::string>& out) {
    out = value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

void read_value(const json& value, double& out) { out = dataset_number(value).value_or(0.0); }

void read_value(const json& value, std::optional<double>& out) { out = dataset_number(value); }

void read_value(const json& value, bool& out) { out = value.is_boolean() && value.get<bool>(); }

void read_value(const json& value, std::optional<bool>& out) {
    out = value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

void read_value(const json& value, std::vector<std::string>& out) {
    out.clear();
    if (!value.is_array()) return;
    out.reserve(value.size());
    for (const json& element : value) out.push_back(read_string(element));
}

void read_value(const json& value, std::optional<std::vector<std::string>>& out) {
    if (value.is_null()) {
        out.reset();
        return;
    }
    out.emplace();
    read_value(value, *out);
}

void read_value(const json& value, JsonObject& out) { out.value = value.is_object() ? value : json::object(); }

void read_value(const json& value, std::optional<JsonObject>& out) {
    out = value.is_object() ? std::optional<JsonObject>(JsonObject{value}) : std::nullopt;
}

json write_value(const std::string& value) { return value; }

json write_value(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

json write_value(bool value) { return value; }

json write_value(const std::vector<std::string>& value) { return value; }

json write_value(const JsonObject& value) { return value.value; }

}  // namespace orvik_core::dataset_model
