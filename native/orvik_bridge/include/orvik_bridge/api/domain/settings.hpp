#pragma once
// The company settings document, the country and currency catalogue, and the
// phone rules that decide whether a customer's phone is valid and whether two
// customers share one. Settings cross as compact JSON text (camelCase keys);
// only the core's normaliser builds, repairs or changes them.

#include <cstdint>
#include <optional>
#include <string>

namespace orvik_bridge::api::domain {

// The default document, "companyName" and "currency" exactly as given (an
// unknown code is replaced at the next normalisation). Fallible only when a
// text cannot be written as JSON (it is not UTF-8).
std::string domain_default_orvik_settings(const std::string& company_name, const std::string& currency);
// Every section rebuilt against the defaults; company_name is used when the
// document has no text "companyName". Fallible: the reader's message.
std::string domain_normalize_orvik_settings(const std::string& settings_json, const std::string& company_name);
// The patch's top-level keys replace the document's, its sections merge one
// level deep, then the whole is normalised. Fallible: the reader's message,
// "current settings must be an object", "settings patch must be an object".
std::string domain_merge_orvik_settings_patch(const std::string& settings_json, const std::string& patch_json);

// The patch applying a country's currency, region, tax (switched off) and
// mobile-money networks; an unknown code gives Tanzania's.
std::string domain_country_settings_patch(const std::string& country_code);
// {"countries": [five profiles], "currencies": [nine], "defaultCountry": "TZ"}.
std::string domain_country_catalogue();

// "+", the calling code and the national number when the phone is valid for
// the country; none otherwise. calling_code: digits only ("255"), "" when not
// known; national_digits: 0 when not known.
std::optional<std::string> domain_normalize_phone(const std::string& phone, const std::string& calling_code,
                                                  std::uint8_t national_digits);
// The digits of the phone, cut to its last national_digits (9 when 0): equal
// keys are one phone.
std::string domain_phone_key(const std::string& phone, std::uint8_t national_digits);

}  // namespace orvik_bridge::api::domain
