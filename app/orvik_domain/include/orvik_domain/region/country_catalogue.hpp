#pragma once
// The five countries and nine currencies the App knows, as the core's tables
// hand them over once per process.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_domain::region {

// A catalogue document without an entry it must have: a fault of the core.
class CatalogueTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct CountryTaxDefault {
    std::string label;  // "VAT"
    double ratePercent = 0;

    bool operator==(const CountryTaxDefault&) const = default;
};

struct CountryProfile {
    std::string code;         // "TZ", "KE", "UG", "RW" or "OTHER"
    std::string currency;     // the country's currency code
    std::string callingCode;  // without "+"; empty for "OTHER"
    int nationalDigits = 0;   // length of a national subscriber number; 0 for "OTHER"
    std::optional<CountryTaxDefault> tax;
    std::string taxIdLabel;                     // what the country calls a business tax number
    std::optional<std::string> vatNumberLabel;  // none when the country has no own name for it
    std::string taxAuthority;
    int vatReturnDueDay = 0;  // day of the month; 0 for "OTHER"
    std::vector<std::string> mobileMoneyNetworks;

    bool isOther() const { return code == "OTHER"; }
    bool operator==(const CountryProfile&) const = default;
};

struct CurrencyInfo {
    std::string code;
    std::string symbol;
    int displayDecimals = 0;  // decimals shown in money texts
    double cashChipUnit = 0;  // step of the quick cash buttons

    bool operator==(const CurrencyInfo&) const = default;
};

class CountryCatalogue {
  public:
    // Loaded from the core on first use and kept for the process. A load that
    // fails throws CatalogueTypeError and leaves nothing loaded, so the next
    // use tries again.
    static const CountryCatalogue& instance();
    // Reads the core's catalogue document; throws CatalogueTypeError when a
    // required entry is missing or of another type.
    static CountryCatalogue fromJson(std::string_view text);

    // The first profile with exactly this code; the first profile ("TZ") otherwise.
    const CountryProfile& country(const std::optional<std::string>& code) const;
    // The currency with exactly this code; nullptr when none.
    const CurrencyInfo* currency(std::string_view code) const;

    std::vector<CountryProfile> countries;  // in the core's order
    std::vector<CurrencyInfo> currencies;   // in the core's order

    bool operator==(const CountryCatalogue&) const = default;
};

// The currency's symbol, or the code itself when the catalogue has no such currency.
std::string currencySymbol(std::string_view code);

// The core's settings patch for the country (tax switched off): sections
// "currency", "tax", "region" and "pos".
nlohmann::json countrySettingsPatch(const std::string& countryCode);

}  // namespace orvik_domain::region
