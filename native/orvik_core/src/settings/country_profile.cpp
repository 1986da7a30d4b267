#include "orvik_core/settings/country_profile.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_core/money/rounding.hpp"
#include "orvik_core/text/js_number.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::settings {

namespace {

const char* const kDefaultCountry = "TZ";

bool is_ascii_digit(char32_t c) { return c >= '0' && c <= '9'; }

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && text.substr(0, prefix.size()) == prefix;
}

bool national_length_ok(std::size_t length, std::uint8_t national_digits) {
    if (national_digits == 0) return length >= 4 && length <= 14;
    return length == national_digits;
}

}  // namespace

const std::vector<CurrencyInfo>& currencies() {
    static const std::vector<CurrencyInfo> table = {
        {"TZS", "Tanzanian shilling", "TSh", 2, 0, 50, 1000},
        {"KES", "Kenyan shilling", "KSh", 2, 2, 1, 100},
        {"UGX", "Ugandan shilling", "USh", 0, 0, 100, 1000},
        {"RWF", "Rwandan franc", "RWF", 0, 0, 10, 1000},
        {"BIF", "Burundian franc", "FBu", 0, 0, 50, 1000},
        {"USD", "US dollar", "USD", 2, 2, 0.01, 1},
        {"EUR", "Euro", "EUR", 2, 2, 0.01, 1},
        {"GBP", "Pound sterling", "GBP", 2, 2, 0.01, 1},
        {"ZAR", "South African rand", "R", 2, 2, 0.1, 10},
    };
    return table;
}

const std::vector<CountryProfile>& countries() {
    static const std::vector<CountryProfile> table = {
        {"TZ",
         "Tanzania",
         "TZS",
         "255",
         9,
         {"6", "7"},
         "TIN",
         "TRA",
         "VRN",
         CountryTaxDefault{"VAT", 18, true},
         {"M-Pesa", "Mixx by Yas", "Airtel Money", "HaloPesa"},
         "Africa/Dar_es_Salaam",
         20},
        {"KE",
         "Kenya",
         "KES",
         "254",
         9,
         {"7", "1"},
         "KRA PIN",
         "KRA",
         std::nullopt,
         CountryTaxDefault{"VAT", 16, true},
         {"M-Pesa", "Airtel Money"},
         "Africa/Nairobi",
         20},
        {"UG",
         "Uganda",
         "UGX",
         "256",
         9,
         {"7"},
         "TIN",
         "URA",
         std::nullopt,
         CountryTaxDefault{"VAT", 18, true},
         {"MTN MoMo", "Airtel Money"},
         "Africa/Kampala",
         15},
        {"RW",
         "Rwanda",
         "RWF",
         "250",
         9,
         {"7"},
         "TIN",
         "RRA",
         std::nullopt,
         CountryTaxDefault{"VAT", 18, true},
         {"MTN MoMo", "Airtel Money"},
         "Africa/Kigali",
         15},
        {"OTHER", "Other country", "USD", "", 0, {}, "Tax ID", "", "VAT number", std::nullopt, {}, "UTC", 0},
    };
    return table;
}

std::optional<CurrencyInfo> currency(std::string_view code) {
    if (code.size() != 3) return std::nullopt;
    for (const auto& row : currencies())
        if (row.code == code) return row;
    return std::nullopt;
}

bool is_supported_currency(std::string_view code) { return currency(code).has_value(); }

std::string currency_symbol(std::string_view code) {
    auto row = currency(code);
    return row ? row->symbol : std::string(code);
}

std::uint8_t currency_decimals(std::string_view code) {
    auto row = currency(code);
    return row ? row->display_decimals : 0;
}

std::optional<CountryProfile> find_country_profile(std::string_view code) {
    for (const auto& row : countries())
        if (row.code == code) return row;
    return std::nullopt;
}

CountryProfile country_profile(std::string_view code) {
    auto row = find_country_profile(code);
    return row ? *row : *find_country_profile(kDefaultCountry);
}

std::vector<std::string> default_mobile_money_networks(std::string_view country) {
    return country_profile(country).mobile_money_networks;
}

double round_to_currency(std::string_view code, double amount) {
    if (!std::isfinite(amount)) return amount;
    return money::round_half_away_after_nudge_saturating(amount, currency_decimals(code));
}

double cash_round(std::string_view code, double amount) {
    auto row = currency(code);
    const double step = row ? row->cash_increment : 1.0;
    if (!std::isfinite(amount) || !(step > 0)) return amount;
    // Whole increments: 1e-9 is added before the half, unlike round_half_up_to_step,
    // and the count saturates; kept as the cash figures were settled.
    const std::int64_t q = money::saturating_int64(std::floor(amount / step + 0.000000001 + 0.5));
    const double v = static_cast<double>(q) * step;
    if (!std::isfinite(v)) return v;
    return money::round_half_away_after_nudge_saturating(v, 2);
}

std::optional<std::string> normalize_phone(std::string_view raw, std::string_view calling_code,
                                           std::uint8_t national_digits) {
    const std::string trimmed = text::trim_white_space(raw);
    if (trimmed.empty()) return std::nullopt;
    std::string digits;
    for (char c : trimmed) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        } else if (c != ' ' && c != '(' && c != ')' && c != '+' && c != '-' && c != '.') {
            return std::nullopt;
        }
    }
    bool international = trimmed[0] == '+';
    if (digits.size() >= 2 && digits[0] == '0' && digits[1] == '0') {
        international = true;
        digits.erase(0, 2);
    }
    if (!calling_code.empty() && starts_with(digits, calling_code)) {
        const std::string rest = digits.substr(calling_code.size());
        if (national_length_ok(rest.size(), national_digits)) return "+" + std::string(calling_code) + rest;
    }
    if (international) {
        if (digits.size() >= 8 && digits.size() <= 15) return "+" + digits;
        return std::nullopt;
    }
    if (calling_code.empty()) {
        if (digits.size() >= 6 && digits.size() <= 15) return digits;
        return std::nullopt;
    }
    std::string national = digits;
    if (!national.empty() && national[0] == '0') national.erase(0, 1);
    if (!national_length_ok(national.size(), national_digits) || national[0] == '0') return std::nullopt;
    return "+" + std::string(calling_code) + national;
}

bool phone_is_valid(std::string_view raw, std::string_view calling_code, std::uint8_t national_digits) {
    return normalize_phone(raw, calling_code, national_digits).has_value();
}

std::string phone_key(std::string_view raw, std::uint8_t length) {
    std::string digits;
    for (char c : raw)
        if (c >= '0' && c <= '9') digits.push_back(c);
    const std::size_t n = length == 0 ? 9 : length;
    if (digits.size() <= n) return digits;
    return digits.substr(digits.size() - n);
}

std::optional<std::string> normalize_calling_code(std::string_view text) {
    std::string digits;
    for (char32_t c : text::code_points(text)) {
        if (is_ascii_digit(c)) {
            digits.push_back(static_cast<char>(c));
        } else if (c != '+' && !text::is_white_space(c)) {
            return std::nullopt;
        }
    }
    if (digits.empty() || digits.size() > 4 || digits[0] == '0') return std::nullopt;
    return digits;
}

nlohmann::json currency_json(const CurrencyInfo& info) {
    nlohmann::json out = nlohmann::json::object();
    out["cashChipUnit"] = text::js_number_value(info.cash_chip_unit);
    out["cashIncrement"] = text::js_number_value(info.cash_increment);
    out["code"] = info.code;
    out["displayDecimals"] = info.display_decimals;
    out["minorUnits"] = info.minor_units;
    out["name"] = info.name;
    out["symbol"] = info.symbol;
    return out;
}

nlohmann::json profile_json(const CountryProfile& profile) {
    nlohmann::json out = nlohmann::json::object();
    out["callingCode"] = profile.calling_code;
    out["code"] = profile.code;
    out["currency"] = profile.currency;
    out["mobileMoneyNetworks"] = profile.mobile_money_networks;
    out["mobilePrefixes"] = profile.mobile_prefixes;
    out["name"] = profile.name;
    out["nationalDigits"] = profile.national_digits;
    if (profile.tax) {
        out["tax"] = {{"label", profile.tax->label},
                      {"pricesIncludeTax", profile.tax->prices_include_tax},
                      {"ratePercent", text::js_number_value(profile.tax->rate_percent)}};
    } else {
        out["tax"] = nullptr;
    }
    out["taxAuthority"] = profile.tax_authority;
    out["taxIdLabel"] = profile.tax_id_label;
    out["timezone"] = profile.timezone;
    out["vatNumberLabel"] = profile.vat_number_label ? nlohmann::json(*profile.vat_number_label) : nlohmann::json();
    out["vatReturnDueDay"] = profile.vat_return_due_day;
    return out;
}

nlohmann::json country_catalogue_json() {
    nlohmann::json countries_json = nlohmann::json::array();
    for (const auto& row : countries()) countries_json.push_back(profile_json(row));
    nlohmann::json currencies_json = nlohmann::json::array();
    for (const auto& row : currencies()) currencies_json.push_back(currency_json(row));
    return {{"countries", countries_json}, {"currencies", currencies_json}, {"defaultCountry", kDefaultCountry}};
}

nlohmann::json country_settings_patch(std::string_view country, bool tax_enabled) {
    const CountryProfile profile = country_profile(country);
    nlohmann::json out = nlohmann::json::object();
    out["currency"] = profile.currency;
    out["pos"] = {{"mobileMoneyNetworks", profile.mobile_money_networks}};
    out["region"] = {{"country", profile.code}, {"phoneCallingCode", profile.calling_code}};
    if (profile.tax) {
        const char* mode = !tax_enabled ? "disabled" : (profile.tax->prices_include_tax ? "inclusive" : "exclusive");
        out["tax"] = {{"enabled", tax_enabled},
                      {"label", profile.tax->label},
                      {"mode", mode},
                      {"ratePercent", text::js_number_value(profile.tax->rate_percent)}};
    } else {
        out["tax"] = {{"enabled", false}, {"mode", "disabled"}, {"ratePercent", 0}};
    }
    return out;
}

}  // namespace orvik_core::settings
