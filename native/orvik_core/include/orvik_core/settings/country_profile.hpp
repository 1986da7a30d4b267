#pragma once
// The countries and currencies the system knows, money and cash rounding,
// phone numbers, and the JSON forms of these tables for the app.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::settings {

struct CurrencyInfo {
    std::string code;
    std::string name;
    std::string symbol;
    std::uint8_t minor_units = 0;
    std::uint8_t display_decimals = 0;
    double cash_increment = 1;
    double cash_chip_unit = 1;
};

struct CountryTaxDefault {
    std::string label;
    double rate_percent = 0;
    bool prices_include_tax = false;
};

struct CountryProfile {
    std::string code;
    std::string name;
    std::string currency;
    std::string calling_code;
    std::uint8_t national_digits = 0;
    std::vector<std::string> mobile_prefixes;
    std::string tax_id_label;
    std::string tax_authority;
    std::optional<std::string> vat_number_label;
    std::optional<CountryTaxDefault> tax;
    std::vector<std::string> mobile_money_networks;
    std::string timezone;
    std::uint8_t vat_return_due_day = 0;
};

const std::vector<CurrencyInfo>& currencies();
const std::vector<CountryProfile>& countries();

std::optional<CurrencyInfo> currency(std::string_view code);
bool is_supported_currency(std::string_view code);
std::string currency_symbol(std::string_view code);
std::uint8_t currency_decimals(std::string_view code);

std::optional<CountryProfile> find_country_profile(std::string_view code);
CountryProfile country_profile(std::string_view code);
std::vector<std::string> default_mobile_money_networks(std::string_view country);

double round_to_currency(std::string_view currency, double amount);
double cash_round(std::string_view currency, double amount);

std::optional<std::string> normalize_phone(std::string_view raw, std::string_view calling_code,
                                           std::uint8_t national_digits);
bool phone_is_valid(std::string_view raw, std::string_view calling_code, std::uint8_t national_digits);
std::string phone_key(std::string_view raw, std::uint8_t length);
std::optional<std::string> normalize_calling_code(std::string_view text);

nlohmann::json currency_json(const CurrencyInfo& info);
nlohmann::json profile_json(const CountryProfile& profile);
nlohmann::json country_catalogue_json();
nlohmann::json country_settings_patch(std::string_view country, bool tax_enabled);

}  // namespace orvik_core::settings
