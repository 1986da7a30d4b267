#include "api/domain/domain_rules_reading.hpp"

#include <cmath>
#include <limits>

#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_writer.hpp"
#include "orvik_common/json/json_parse.hpp"

namespace orvik_bridge::api::domain {

using nlohmann::json;

namespace {

const json kNull = nullptr;

// What a field had to hold, in the refusal's words.
std::string_view must_hold(orvik_common::json::Expect expected) {
    using orvik_common::json::Expect;
    switch (expected) {
        case Expect::Text:
            return "text";
        case Expect::TextOrNull:
            return "text or null";
        case Expect::Number:
        case Expect::NumberOrNull:
            return "a number";
        case Expect::Integer:
            return "an integer";
        case Expect::Flag:
            return "true or false";
        case Expect::FlagOrNull:
            return "true, false or null";
        case Expect::List:
            return "a list";
        case Expect::Any:
            break;
    }
    return "a value";
}

// A number, or null for a value that is not a number.
double number_or_nan(const json& value) {
    return value.is_null() ? std::numeric_limits<double>::quiet_NaN() : value.get<double>();
}

}  // namespace

void refuse(std::string_view name, const std::string& detail) {
    throw DomainError("Invalid " + std::string(name) + " JSON: " + detail + (detail.ends_with('.') ? "" : "."));
}

json parse(std::string_view text, std::string_view name) {
    // A record with two values for one field is ambiguous, so it is refused.
    try {
        return orvik_common::json::parse(text, orvik_common::json::Keys::Unique);
    } catch (const orvik_common::json::RepeatedKey& e) {
        refuse(name, "duplicate field \"" + e.key() + "\"");
    } catch (const orvik_common::json::ParseError& e) {
        refuse(name, e.what());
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

orvik_common::json::Fields Record::fields() const {
    return orvik_common::json::Fields(value_, [this](const orvik_common::json::FieldFault& fault) {
        const std::string key(fault.key);
        if (fault.found == nullptr) refuse(argument_, place_ + " has no \"" + key + "\"");
        refuse_field(key.c_str(), must_hold(fault.expected));
    });
}

std::string Record::text(const char* key) const {
    const auto f = fields();
    f.required(key);
    return f.text(key);
}

std::string Record::text_or_empty(const char* key) const { return fields().text(key); }

std::optional<std::string> Record::optional_text(const char* key) const { return fields().optional_text(key); }

double Record::number(const char* key) const {
    const auto f = fields();
    f.required(key);
    return f.optional_number(key).value_or(std::numeric_limits<double>::quiet_NaN());
}

bool Record::flag(const char* key) const {
    const auto f = fields();
    f.required(key);
    return f.flag(key);
}

std::optional<bool> Record::optional_flag(const char* key) const { return fields().optional_flag(key); }

const json& Record::value(const char* key) const {
    const json& v = orvik_common::json::Fields(value_).at(key);
    return v.is_number() || v.is_string() ? v : kNull;
}

json Record::json_text(const char* key) const {
    const std::string text = this->text(key);
    try {
        return orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& e) {
        refuse(argument_, place_of(key) + " is not JSON: " + e.what());
    }
}

const json& Record::list(const char* key) const {
    const auto f = fields();
    f.required(key);
    return f.list(key);
}

Record Record::record(const char* key) const { return Record(fields().required(key), argument_, place_of(key)); }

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
