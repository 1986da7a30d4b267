#include "orvik_domain/region/country_catalogue.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/settings.hpp"
#include "orvik_common/json/json_fields.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "region/catalogue_slot.hpp"

namespace orvik_domain::region {

namespace {

using nlohmann::json;
using orvik_common::json::FieldFault;
using orvik_common::json::Fields;

[[noreturn]] void catalogueRefuse(const FieldFault& fault) {
    throw CatalogueTypeError("Country catalogue entry \"" + std::string(fault.key) +
                             "\" is missing or of the wrong type.");
}

Fields catalogueFields(const json& value) { return Fields(value, catalogueRefuse); }

std::string catalogueText(const Fields& fields, std::string_view key) {
    fields.required(key);
    return fields.text(key);
}

double catalogueNumber(const Fields& fields, std::string_view key) {
    fields.required(key);
    return fields.number(key);
}

std::vector<std::string> catalogueTexts(const Fields& fields, std::string_view key) {
    fields.required(key);
    std::vector<std::string> texts;
    for (const auto& item : fields.list(key)) {
        if (!item.is_string()) catalogueRefuse({key, &item, orvik_common::json::Expect::Text});
        texts.push_back(item.get<std::string>());
    }
    return texts;
}

const json& catalogueArray(const Fields& fields, std::string_view key) {
    fields.required(key);
    return fields.list(key);
}

CountryProfile catalogueCountry(const json& item) {
    if (!item.is_object())
        throw CatalogueTypeError("Country catalogue entry \"countries\" holds a value that is not an object.");
    const Fields fields = catalogueFields(item);
    CountryProfile profile;
    profile.code = catalogueText(fields, "code");
    catalogueText(fields, "name");
    profile.currency = catalogueText(fields, "currency");
    profile.callingCode = catalogueText(fields, "callingCode");
    profile.nationalDigits = static_cast<int>(catalogueNumber(fields, "nationalDigits"));
    catalogueTexts(fields, "mobilePrefixes");
    if (const json* tax = fields.find("tax"); tax && tax->is_object()) {
        const Fields taxFields = catalogueFields(*tax);
        CountryTaxDefault taxDefault;
        taxDefault.label = catalogueText(taxFields, "label");
        taxDefault.ratePercent = catalogueNumber(taxFields, "ratePercent");
        taxFields.required("pricesIncludeTax");
        taxFields.flag("pricesIncludeTax");
        profile.tax = taxDefault;
    }
    profile.taxIdLabel = catalogueText(fields, "taxIdLabel");
    profile.vatNumberLabel = fields.optional_text("vatNumberLabel");
    profile.taxAuthority = catalogueText(fields, "taxAuthority");
    profile.vatReturnDueDay = static_cast<int>(catalogueNumber(fields, "vatReturnDueDay"));
    profile.mobileMoneyNetworks = catalogueTexts(fields, "mobileMoneyNetworks");
    catalogueText(fields, "timezone");
    return profile;
}

CurrencyInfo catalogueCurrency(const json& item) {
    if (!item.is_object())
        throw CatalogueTypeError("Country catalogue entry \"currencies\" holds a value that is not an object.");
    const Fields fields = catalogueFields(item);
    CurrencyInfo currency;
    currency.code = catalogueText(fields, "code");
    catalogueText(fields, "name");
    currency.symbol = catalogueText(fields, "symbol");
    catalogueNumber(fields, "minorUnits");
    currency.displayDecimals = static_cast<int>(catalogueNumber(fields, "displayDecimals"));
    catalogueNumber(fields, "cashIncrement");
    currency.cashChipUnit = catalogueNumber(fields, "cashChipUnit");
    return currency;
}

// Loaded once per process and never refreshed.
CatalogueSlot& processCatalogue() {
    static CatalogueSlot slot([] { return orvik_bridge::api::domain::domain_country_catalogue(); });
    return slot;
}

}  // namespace

CountryCatalogue CountryCatalogue::fromJson(std::string_view text) {
    const json document = orvik_common::json::parse(text);
    if (!document.is_object()) throw CatalogueTypeError("The country catalogue is not a JSON object.");
    const Fields fields = catalogueFields(document);
    CountryCatalogue catalogue;
    for (const auto& item : catalogueArray(fields, "countries")) catalogue.countries.push_back(catalogueCountry(item));
    for (const auto& item : catalogueArray(fields, "currencies"))
        catalogue.currencies.push_back(catalogueCurrency(item));
    if (catalogue.countries.empty()) throw CatalogueTypeError("The country catalogue holds no country.");
    return catalogue;
}

const CountryCatalogue& CountryCatalogue::instance() { return processCatalogue().get(); }

const CountryProfile& CountryCatalogue::country(const std::optional<std::string>& code) const {
    if (code)
        for (const auto& profile : countries)
            if (profile.code == *code) return profile;
    return countries.front();
}

const CurrencyInfo* CountryCatalogue::currency(std::string_view code) const {
    for (const auto& info : currencies)
        if (info.code == code) return &info;
    return nullptr;
}

std::string currencySymbol(std::string_view code) {
    const CurrencyInfo* info = CountryCatalogue::instance().currency(code);
    return info ? info->symbol : std::string(code);
}

nlohmann::json countrySettingsPatch(const std::string& countryCode) {
    return orvik_common::json::parse(orvik_bridge::api::domain::domain_country_settings_patch(countryCode));
}

}  // namespace orvik_domain::region
