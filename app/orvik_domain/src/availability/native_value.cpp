#include "orvik_domain/availability/native_value.hpp"

#include <QMetaType>
#include <QString>

namespace orvik_domain::availability {

namespace {

bool native_value_is_number(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

}  // namespace

DomainJsValue nativeJsValue(const QVariant& value) {
    if (native_value_is_number(value)) return DomainJsValue::of_number(value.toDouble());
    if (value.typeId() == QMetaType::QString) return DomainJsValue::of_text(value.toString().toStdString());
    return DomainJsValue{};
}

DomainJsValue nativeJsValue(double value) { return DomainJsValue::of_number(value); }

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

}  // namespace orvik_domain::availability
