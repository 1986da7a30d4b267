#pragma once
// A figure as it was stored or typed: a number, a text, or nothing. Rule
// operations read such figures themselves with the core's lenient reading, so
// the App hands them over unread.

#include <optional>
#include <string>
#include <variant>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_domain::values {

// std::monostate stands for an absent value (and for any value that is neither
// a number nor a text).
using LooseValue = std::variant<std::monostate, double, std::string>;

// A number becomes kind "number", a text kind "string", anything else "null".
orvik_bridge::api::domain::DomainJsValue nativeJsValue(const LooseValue& value);
// Back from the core: kind "number" gives the number, "string" the text, any
// other kind nothing.
LooseValue looseValueOf(const orvik_bridge::api::domain::DomainJsValue& value);

}  // namespace orvik_domain::values
