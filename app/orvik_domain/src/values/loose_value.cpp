#include "orvik_domain/values/loose_value.hpp"

namespace orvik_domain::values {

using orvik_bridge::api::domain::DomainJsValue;

DomainJsValue nativeJsValue(const LooseValue& value) {
    if (const auto* number = std::get_if<double>(&value)) return DomainJsValue::of_number(*number);
    if (const auto* text = std::get_if<std::string>(&value)) return DomainJsValue::of_text(*text);
    return DomainJsValue{};
}

LooseValue looseValueOf(const DomainJsValue& value) {
    if (value.kind == "number" && value.number) return *value.number;
    if (value.kind == "string" && value.text) return *value.text;
    return std::monostate{};
}

}  // namespace orvik_domain::values
