#include "orvik_common/json/json_fields.hpp"

#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace orvik_common::json {

namespace {

using nlohmann::json;

const json kNull = nullptr;
const json kEmptyList = json::array();

bool fits_int64(const json& v) {
    return !v.is_number_unsigned() ||
           v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
}

}  // namespace

Fields::Fields(const json& value) : value_(value) {}

Fields::Fields(const json& value, Refusal refuse) : value_(value), refuse_(std::move(refuse)) {}

void Fields::fault(std::string_view key, const json* found, Expect expected) const {
    if (!refuse_) return;
    refuse_(FieldFault{key, found, expected});
    throw std::logic_error("a JSON field refusal returned");
}

const json* Fields::find(std::string_view key) const {
    if (!value_.is_object()) return nullptr;
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

const json& Fields::at(std::string_view key) const {
    const json* v = find(key);
    return v == nullptr ? kNull : *v;
}

const json& Fields::required(std::string_view key) const {
    const json* v = find(key);
    if (v == nullptr) fault(key, nullptr, Expect::Any);
    return v == nullptr ? kNull : *v;
}

const std::string* Fields::find_text(std::string_view key) const {
    const json* v = find(key);
    if (v == nullptr || v->is_null()) return nullptr;
    if (!v->is_string()) {
        fault(key, v, Expect::TextOrNull);
        return nullptr;
    }
    return &v->get_ref<const std::string&>();
}

std::string Fields::text(std::string_view key, std::string_view fallback) const {
    const json* v = find(key);
    if (v != nullptr && v->is_string()) return v->get<std::string>();
    if (v != nullptr) fault(key, v, Expect::Text);
    return std::string(fallback);
}

std::optional<std::string> Fields::optional_text(std::string_view key) const {
    const std::string* text = find_text(key);
    return text == nullptr ? std::nullopt : std::optional<std::string>(*text);
}

double Fields::number(std::string_view key, double fallback) const {
    const json* v = find(key);
    if (v != nullptr && v->is_number()) return v->get<double>();
    if (v != nullptr) fault(key, v, Expect::Number);
    return fallback;
}

std::optional<double> Fields::optional_number(std::string_view key) const {
    const json* v = find(key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (v->is_number()) return v->get<double>();
    fault(key, v, Expect::NumberOrNull);
    return std::nullopt;
}

std::int64_t Fields::integer(std::string_view key, std::int64_t fallback) const {
    const json* v = find(key);
    if (v != nullptr && v->is_number_integer() && fits_int64(*v)) return v->get<std::int64_t>();
    if (v != nullptr) fault(key, v, Expect::Integer);
    return fallback;
}

bool Fields::flag(std::string_view key, bool fallback) const {
    const json* v = find(key);
    if (v != nullptr && v->is_boolean()) return v->get<bool>();
    if (v != nullptr) fault(key, v, Expect::Flag);
    return fallback;
}

std::optional<bool> Fields::optional_flag(std::string_view key) const {
    const json* v = find(key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    fault(key, v, Expect::FlagOrNull);
    return std::nullopt;
}

const json& Fields::list(std::string_view key) const {
    const json* v = find(key);
    if (v != nullptr && v->is_array()) return *v;
    if (v != nullptr) fault(key, v, Expect::List);
    return kEmptyList;
}

}  // namespace orvik_common::json
