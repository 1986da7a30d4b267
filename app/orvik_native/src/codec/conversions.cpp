#include "orvik_native/codec/conversions.hpp"
#include "orvik_native/codec/flat_rows.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace orvik_native::codec {
namespace {

std::string conversions_field_text(FieldName field) {
    std::string text(field.table);
    if (!field.key.empty()) {
        text += '.';
        text += field.key;
    }
    return text;
}

const char* conversions_found(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::null:
            return "null or missing";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::binary:
            return "binary data";
        case nlohmann::json::value_t::discarded:
            return "a discarded value";
        default:
            return "a number";
    }
}

[[noreturn]] void conversions_refuse(const nlohmann::json& value, FieldName field, const char* expected) {
    throw DecodeError(
        field, conversions_field_text(field) + " must be " + expected + ", but it is " + conversions_found(value));
}

}  // namespace

DecodeError::DecodeError(FieldName field, const std::string& message)
    : std::runtime_error(message), field_(conversions_field_text(field)) {}

std::string readText(const nlohmann::json& value, FieldName field) {
    if (!value.is_string()) conversions_refuse(value, field, "a text");
    return value.get_ref<const std::string&>();
}

std::optional<std::string> readTextOrNull(const nlohmann::json& value, FieldName field) {
    if (value.is_null()) return std::nullopt;
    return readText(value, field);
}

std::int64_t readInt(const nlohmann::json& value, FieldName field) {
    if (value.is_number_integer() && !value.is_number_unsigned()) return value.get<std::int64_t>();
    if (value.is_number_unsigned()) {
        auto n = value.get<std::uint64_t>();
        if (n > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
            conversions_refuse(value, field, "a number within the 64-bit integer range");
        }
        return static_cast<std::int64_t>(n);
    }
    if (value.is_number_float()) {
        double t = std::trunc(value.get<double>());
        // -2^63 is exact as a double; 2^63 is the first value past the range.
        if (!(t >= -9223372036854775808.0 && t < 9223372036854775808.0)) {
            conversions_refuse(value, field, "a number within the 64-bit integer range");
        }
        return static_cast<std::int64_t>(t);
    }
    conversions_refuse(value, field, "a number");
}

std::optional<std::int64_t> readIntOrNull(const nlohmann::json& value, FieldName field) {
    if (value.is_null()) return std::nullopt;
    return readInt(value, field);
}

double readDouble(const nlohmann::json& value, FieldName field) {
    if (!value.is_number()) conversions_refuse(value, field, "a number");
    return value.get<double>();
}

std::optional<double> readDoubleOrNull(const nlohmann::json& value, FieldName field) {
    if (value.is_null()) return std::nullopt;
    return readDouble(value, field);
}

bool readBool(const nlohmann::json& value, FieldName field) {
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number_float()) return value.get<double>() != 0.0;
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() != 0;
    if (value.is_number_integer()) return value.get<std::int64_t>() != 0;
    conversions_refuse(value, field, "a boolean or a number");
}

std::optional<bool> readBoolOrNull(const nlohmann::json& value, FieldName field) {
    if (value.is_null()) return std::nullopt;
    return readBool(value, field);
}

RowReader::RowReader(const nlohmann::json& row, std::string_view table) : row_(&row), table_(table) {
    if (!row.is_object()) conversions_refuse(row, {table, {}}, "an object");
}

RowReader::RowReader(const FlatRow& row, std::string_view table) : flat_(&row), table_(table) {}

const nlohmann::json& RowReader::at(std::string_view key) const {
    static const nlohmann::json missing;
    if (row_ == nullptr) return missing;
    auto it = row_->find(key);
    return it == row_->end() ? missing : *it;
}

nlohmann::json RowReader::flatScalar(const FlatValue* value) const {
    return value ? value->scalar() : nlohmann::json();
}

// Each reader: the flat row's common case directly, everything else (refusals
// included) through the same reader as a parsed row, so both roads agree.
#define ORVIK_FLAT_OR_JSON(FLAT_CASE, JSON_CALL)    \
    if (flat_ != nullptr) {                         \
        const FlatValue* v = flat_->find(key);      \
        FLAT_CASE                                   \
        const nlohmann::json value = flatScalar(v); \
        return JSON_CALL;                           \
    }                                               \
    const nlohmann::json& value = at(key);          \
    return JSON_CALL;

using FlatKind = FlatValue::Kind;

std::string RowReader::text(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Text) return std::string(v->text);, readText(value, name(key)))
}
std::optional<std::string> RowReader::textOrNull(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Text) return std::string(v->text);
                       if (!v || v->kind == FlatKind::Null) return std::nullopt;, readTextOrNull(value, name(key)))
}
std::int64_t RowReader::integer(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Integer) return v->integer;, readInt(value, name(key)))
}
std::optional<std::int64_t> RowReader::integerOrNull(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Integer) return v->integer;
                       if (!v || v->kind == FlatKind::Null) return std::nullopt;, readIntOrNull(value, name(key)))
}
double RowReader::real(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Real) return v->real;, readDouble(value, name(key)))
}
std::optional<double> RowReader::realOrNull(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Real) return v->real;
                       if (!v || v->kind == FlatKind::Null) return std::nullopt;, readDoubleOrNull(value, name(key)))
}
bool RowReader::boolean(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Boolean) return v->boolean;, readBool(value, name(key)))
}
std::optional<bool> RowReader::booleanOrNull(std::string_view key) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Boolean) return v->boolean;
                       if (!v || v->kind == FlatKind::Null) return std::nullopt;, readBoolOrNull(value, name(key)))
}

std::string RowReader::text(std::string_view key, std::string_view fallback) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Text) return std::string(v->text);
                       if (!v || v->kind == FlatKind::Null) return std::string(fallback);
                       , value.is_null() ? std::string(fallback) : readText(value, name(key)))
}
std::int64_t RowReader::integer(std::string_view key, std::int64_t fallback) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Integer) return v->integer;
                       if (!v || v->kind == FlatKind::Null) return fallback;
                       , value.is_null() ? fallback : readInt(value, name(key)))
}
double RowReader::real(std::string_view key, double fallback) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Real) return v->real;
                       if (!v || v->kind == FlatKind::Null) return fallback;
                       , value.is_null() ? fallback : readDouble(value, name(key)))
}
bool RowReader::boolean(std::string_view key, bool fallback) const {
    ORVIK_FLAT_OR_JSON(if (v && v->kind == FlatKind::Boolean) return v->boolean;
                       if (!v || v->kind == FlatKind::Null) return fallback;
                       , value.is_null() ? fallback : readBool(value, name(key)))
}

#undef ORVIK_FLAT_OR_JSON

}  // namespace orvik_native::codec
