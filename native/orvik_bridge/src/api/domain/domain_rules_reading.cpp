#include "api/domain/domain_rules_reading.hpp"

#include <cmath>
#include <limits>

#include "orvik_bridge/error/bridge_error.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/text/strict_json.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;

namespace {

const json kNull = nullptr;

// The reader's message without its exception tag ("[json.exception.parse_error.101] ").
std::string reader_message(const json::exception& e) {
    std::string_view text = e.what();
    if (text.starts_with("[json.exception.")) {
        const auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

// A number, or null for a value that is not a number.
double number_or_nan(const json& value) {
    return value.is_null() ? std::numeric_limits<double>::quiet_NaN() : value.get<double>();
}

}  // namespace

void refuse(std::string_view name, const std::string& detail) {
    throw error::BridgeError("Invalid " + std::string(name) + " JSON: " + detail + (detail.ends_with('.') ? "" : "."));
}

json parse(std::string_view text, std::string_view name) {
    // A record with two values for one field is ambiguous, so it is refused.
    try {
        return orvik_core::text::parse(text);
    } catch (const orvik_core::text::RepeatedKey& e) {
        refuse(name, "duplicate field \"" + e.key() + "\"");
    } catch (const json::exception& e) {
        refuse(name, reader_message(e));
    }
}

Record::Record(const json& value, std::string argument, std::string place)
    : value_(value), argument_(std::move(argument)), place_(std::move(place)) {
    if (!value_.is_object()) refuse(argument_, place_ + " must be an object");
}

std::string Record::place_of(const char* key) const { return place_ + "." + key; }

void Record::refuse_field(const char* key, std::string_view must) const {
    refuse(argument_, place_of(key) + " must be " + std::string(must));
}

const json* Record::find(const char* key) const {
    auto it = value_.find(key);
    return it == value_.end() ? nullptr : &*it;
}

const json* Record::required(const char* key) const {
    const json* v = find(key);
    if (v == nullptr) refuse(argument_, place_ + " has no \"" + key + "\"");
    return v;
}

std::string Record::text(const char* key) const {
    const json* v = required(key);
    if (!v->is_string()) refuse_field(key, "text");
    return v->get<std::string>();
}

std::string Record::text_or_empty(const char* key) const {
    const json* v = find(key);
    if (v == nullptr) return {};
    if (!v->is_string()) refuse_field(key, "text");
    return v->get<std::string>();
}

std::optional<std::string> Record::optional_text(const char* key) const {
    const json* v = find(key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_string()) refuse_field(key, "text or null");
    return v->get<std::string>();
}

double Record::number(const char* key) const {
    const json* v = required(key);
    if (!v->is_number() && !v->is_null()) refuse_field(key, "a number");
    return number_or_nan(*v);
}

bool Record::flag(const char* key) const {
    const json* v = required(key);
    if (!v->is_boolean()) refuse_field(key, "true or false");
    return v->get<bool>();
}

std::optional<bool> Record::optional_flag(const char* key) const {
    const json* v = find(key);
    if (v == nullptr || v->is_null()) return std::nullopt;
    if (!v->is_boolean()) refuse_field(key, "true, false or null");
    return v->get<bool>();
}

const json& Record::value(const char* key) const {
    const json* v = find(key);
    return v != nullptr && (v->is_number() || v->is_string()) ? *v : kNull;
}

json Record::json_text(const char* key) const {
    const std::string text = this->text(key);
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        refuse(argument_, place_of(key) + " is not JSON: " + reader_message(e));
    }
}

const json& Record::list(const char* key) const {
    const json* v = required(key);
    if (!v->is_array()) refuse_field(key, "a list");
    return *v;
}

Record Record::record(const char* key) const { return Record(*required(key), argument_, place_of(key)); }

std::vector<Record> Record::records(const char* key) const {
    const json& items = list(key);
    std::vector<Record> out;
    out.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        out.emplace_back(items[i], argument_, place_of(key) + "[" + std::to_string(i) + "]");
    return out;
}

std::map<std::string, std::string> text_map(std::string_view text, std::string_view name) {
    const json value = parse(text, name);
    if (!value.is_object()) refuse(name, std::string(name) + " must be an object");
    std::map<std::string, std::string> out;
    for (const auto& [key, item] : value.items()) {
        if (!item.is_string()) refuse(name, std::string(name) + "." + key + " must be text");
        out.emplace(key, item.get<std::string>());
    }
    return out;
}

std::map<std::string, double> number_map(std::string_view text, std::string_view name) {
    const json value = parse(text, name);
    if (!value.is_object()) refuse(name, std::string(name) + " must be an object");
    std::map<std::string, double> out;
    for (const auto& [key, item] : value.items()) {
        if (!item.is_number() && !item.is_null()) refuse(name, std::string(name) + "." + key + " must be a number");
        out.emplace(key, number_or_nan(item));
    }
    return out;
}

json loose_value(std::string_view text, std::string_view name) {
    json value = parse(text, name);
    return value.is_number() || value.is_string() ? value : json(nullptr);
}

std::string write(const json& value) { return orvik_common::json::write_json(value); }

json optional_value(const std::optional<std::string>& text) { return text ? json(*text) : json(nullptr); }

}  // namespace orvik_bridge::api::domain
