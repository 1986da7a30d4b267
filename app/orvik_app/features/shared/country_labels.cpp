#include "features/shared/country_labels.hpp"

#include "orvik_bridge/api/domain/settings.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/number/number_text.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace orvik_app::shared {

namespace {

// Read once, kept for the life of the app.
const std::vector<QString>& catalogueCurrencyCodes() {
    static const std::vector<QString> codes = [] {
        std::vector<QString> out;
        const auto catalogue = orvik_common::json::parse(orvik_bridge::api::domain::domain_country_catalogue());
        for (const auto& currency : catalogue.at("currencies"))
            out.push_back(QString::fromStdString(currency.at("code").get<std::string>()));
        return out;
    }();
    return codes;
}

}  // namespace

QString countryName(const OrvikLocalizations& catalogue, const QString& code) {
    return catalogue.settingsCountryName(code);
}

QString currencyLabel(const OrvikLocalizations& catalogue, const QString& code) {
    return catalogue.settingsCurrencyName(code);
}

std::vector<std::pair<QString, QString>> currencyOptions(const OrvikLocalizations& catalogue) {
    std::vector<std::pair<QString, QString>> out;
    for (const QString& code : catalogueCurrencyCodes()) out.emplace_back(code, currencyLabel(catalogue, code));
    return out;
}

std::optional<QString> phoneError(const OrvikLocalizations& catalogue, const RegionFacts& region,
                                  const QString& typed) {
    if (typed.trimmed().isEmpty()) return std::nullopt;
    if (region.phoneIsValid && region.phoneIsValid(typed)) return std::nullopt;
    if (region.countryCode == QLatin1String("OTHER") || region.phoneHint.isEmpty())
        return catalogue.settingsPhoneNotANumber();
    return catalogue.settingsPhoneIncomplete(countryName(catalogue, region.countryCode), region.phoneHint);
}

QString taxAuthorityName(const OrvikLocalizations& catalogue, const RegionFacts& region) {
    if (!region.taxAuthority.isEmpty()) return region.taxAuthority;
    return catalogue.settingsYourTaxAuthority();
}

QString taxRateText(double rate) {
    if (rate == std::round(rate)) return QString::number(static_cast<qint64>(rate));
    return QString::fromStdString(orvik_common::number::ecma_number_text(rate));
}

}  // namespace orvik_app::shared
