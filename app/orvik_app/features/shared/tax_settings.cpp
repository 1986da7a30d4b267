#include "features/shared/tax_settings.hpp"

#include "orvik_common/json/json_parse.hpp"

#include <nlohmann/json.hpp>

namespace orvik_app::shared {

namespace {

QString taxSettingsText(const nlohmann::json& section, const char* key, const QString& fallback) {
    auto it = section.find(key);
    if (it == section.end() || it->is_null()) return fallback;
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    return QString::fromStdString(it->dump());  // a number 5 reads as "5"
}

}  // namespace

TaxSettings TaxSettings::fromJson(const nlohmann::json& section) {
    TaxSettings s;
    if (!section.is_object()) return s;
    auto enabled = section.find("enabled");
    s.enabled = enabled != section.end() && enabled->is_boolean() && enabled->get<bool>();
    s.label = taxSettingsText(section, "label", s.label);
    s.mode = taxSettingsText(section, "mode", s.mode);
    s.registrationNumber = taxSettingsText(section, "registrationNumber", s.registrationNumber);
    s.rounding = taxSettingsText(section, "rounding", s.rounding);
    auto rate = section.find("ratePercent");
    if (rate != section.end() && rate->is_number()) s.ratePercent = rate->get<double>();
    return s;
}

TaxSettings readWorkspaceTaxSettings(const std::optional<QString>& payload) {
    if (!payload || payload->trimmed().isEmpty()) return {};
    nlohmann::json doc;
    try {
        doc = orvik_common::json::parse(payload->toStdString());
    } catch (const orvik_common::json::ParseError&) {
        return {};
    }
    if (!doc.is_object()) return {};
    auto tax = doc.find("tax");
    if (tax == doc.end() || !tax->is_object()) return {};
    return TaxSettings::fromJson(*tax);
}

QString shopTaxLabel(const QString& label) {
    const QString trimmed = label.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("tax"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("VAT");
    return trimmed;
}

}  // namespace orvik_app::shared
