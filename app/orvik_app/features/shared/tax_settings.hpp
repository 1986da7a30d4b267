#pragma once
// The shop's tax section of the settings document, and the tax word printed on documents.

#include <QString>

#include <optional>

#include <nlohmann/json_fwd.hpp>

namespace orvik_app::shared {

struct TaxSettings {
    bool enabled = false;  // only a JSON true enables it
    QString label = QStringLiteral("VAT");
    QString mode = QStringLiteral("disabled");
    double ratePercent = 0;
    QString registrationNumber;
    QString rounding = QStringLiteral("nearest");

    static TaxSettings fromJson(const nlohmann::json& section);
    bool operator==(const TaxSettings&) const = default;
};

// The settings row's payload; anything unreadable gives the disabled settings.
TaxSettings readWorkspaceTaxSettings(const std::optional<QString>& payload);

// "VAT" for a blank label or "tax" in any case; otherwise the trimmed label.
QString shopTaxLabel(const QString& label);

}  // namespace orvik_app::shared
