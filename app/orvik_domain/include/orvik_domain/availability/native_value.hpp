#pragma once
// The one road by which a loosely typed quantity, amount or total reaches a
// rule operation. Nothing is parsed here: the core reads numbers out of the
// portable value itself, so the App and the core agree on every figure.

#include <QVariant>
#include <string>
#include <variant>

#include "orvik_bridge/api/domain/frame.hpp"

namespace orvik_domain::availability {

using orvik_bridge::api::domain::DomainJsValue;

// Any integer or floating number becomes kind "number"; a text (QString)
// travels unchanged as kind "string"; everything else (an invalid variant, a
// boolean, a list, a map, a date and time, any other record) is kind "null".
DomainJsValue nativeJsValue(const QVariant& value);

// Kind "number" for a value already held as a 64-bit float.
DomainJsValue nativeJsValue(double value);

// A figure as it was stored or typed: a number, a text, or nothing
// (std::monostate, also for any value that is neither a number nor a text).
using LooseValue = std::variant<std::monostate, double, std::string>;

DomainJsValue nativeJsValue(const LooseValue& value);
// Back from the core: kind "number" gives the number, "string" the text, any
// other kind nothing.
LooseValue looseValueOf(const DomainJsValue& value);

}  // namespace orvik_domain::availability
