#include "features/shared/country_labels.hpp"

#include "orvik_bridge/api/domain/settings.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_common/number/number_text.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace orvik_app::shared {

namespace {

struct CountryLabelRow {
    const char* code;
    const char* english;
    const char* swahili;
};

constexpr CountryLabelRow kCurrencyLabels[] = {
    {"TZS", "TZS — Tanzanian shilling", "TZS — shilingi ya Tanzania"},
    {"KES", "KES — Kenyan shilling", "KES — shilingi ya Kenya"},
    {"USD", "USD — US dollar", "USD — dola ya Marekani"},
    {"UGX", "UGX — Ugandan shilling", "UGX — shilingi ya Uganda"},
    {"RWF", "RWF — Rwandan franc", "RWF — faranga ya Rwanda"},
    {"BIF", "BIF — Burundian franc", "BIF — faranga ya Burundi"},
    {"EUR", "EUR — euro", "EUR — yuro"},
    {"GBP", "GBP — pound sterling", "GBP — pauni ya Uingereza"},
    {"ZAR", "ZAR — South African rand", "ZAR — randi ya Afrika Kusini"},
};

constexpr CountryLabelRow kCountryNames[] = {
    {"TZ", "Tanzania", "Tanzania"},
    {"KE", "Kenya", "Kenya"},
    {"UG", "Uganda", "Uganda"},
    {"RW", "Rwanda", "Rwanda"},
    {"OTHER", "Another country", "Nchi nyingine"},
};

template <size_t N>
QString countryLabelLookup(const CountryLabelRow (&table)[N], const OrvikLocalizations& catalogue,
                           const QString& code) {
    for (const auto& row : table)
        if (code == QLatin1String(row.code))
            return QString::fromUtf8(catalogue.isSwahili() ? row.swahili : row.english);
    return code;
}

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
    return countryLabelLookup(kCountryNames, catalogue, code);
}

QString currencyLabel(const OrvikLocalizations& catalogue, const QString& code) {
    return countryLabelLookup(kCurrencyLabels, catalogue, code);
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
    const bool sw = catalogue.isSwahili();
    if (region.countryCode == QLatin1String("OTHER") || region.phoneHint.isEmpty())
        return sw ? QStringLiteral("Hii si namba ya simu. Tumia tarakimu, na anza na + kwa nchi nyingine.")
                  : QStringLiteral("This is not a phone number. Use digits, and start with + for another country.");
    const QString country = countryName(catalogue, region.countryCode);
    if (sw)
        return QStringLiteral("Hii si namba kamili ya ") + country + QStringLiteral(". Iandike kama ") +
               region.phoneHint + QStringLiteral(", au anza na + na msimbo wa nchi.");
    return QStringLiteral("This is not a complete ") + country + QStringLiteral(" number. Write it like ") +
           region.phoneHint + QStringLiteral(", or start with + and the country code.");
}

QString taxAuthorityName(const OrvikLocalizations& catalogue, const RegionFacts& region) {
    if (!region.taxAuthority.isEmpty()) return region.taxAuthority;
    return catalogue.isSwahili() ? QStringLiteral("mamlaka ya kodi") : QStringLiteral("your tax authority");
}

QString taxRateText(double rate) {
    if (rate == std::round(rate)) return QString::number(static_cast<qint64>(rate));
    return QString::fromStdString(orvik_common::number::ecma_number_text(rate));
}

}  // namespace orvik_app::shared
