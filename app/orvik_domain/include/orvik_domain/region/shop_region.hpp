#pragma once
// The app-wide shop region: the shop's country profile and the calling code
// its phones use (the settings may name another than the country's own), with
// the label and phone answers that screens, printed documents and customer
// forms ask. Phone numbers are normalised by the core, so the App and the core
// accept and store the same numbers.

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "orvik_domain/region/country_catalogue.hpp"

namespace orvik_domain::region {

struct ShopRegion {
    CountryProfile profile;
    std::string phoneCallingCode;  // without "+"

    // settings: the settings document; null (or anything but an object with
    // an object "region") gives the "TZ" profile with its calling code.
    static ShopRegion fromSettings(const nlohmann::json& settings);
    // Blank, unreadable or non-object JSON gives fromSettings(null).
    static ShopRegion fromPayload(const std::optional<std::string>& settingsJson);

    // An example number for the country's phone fields.
    std::string phoneHint() const;
    // "+", the calling code and the national number; none when the text is not
    // a phone number of the region.
    std::optional<std::string> normalizePhone(const std::string& raw) const;
    bool phoneIsValid(const std::string& raw) const;
    // The last national-length digits: equal keys are one phone.
    std::string phoneKey(const std::string& raw) const;

    bool operator==(const ShopRegion&) const = default;
};

// The current shop region; until one is set, the default region, which the
// first reader stores.
ShopRegion shopRegion();
// Written by the settings layer each time it reads the company settings.
void setShopRegion(ShopRegion region);

CountryProfile shopCountry();
std::string shopTaxIdLabel();
// The country's VAT number label, or "VAT No." when it has none.
std::string shopVatNumberLabel();
// Filters over the labelled lines of printed business details.
bool isTaxIdLabel(const std::string& label);
bool isVatNumberLabel(const std::string& label);

// The digits of the number for a WhatsApp link: normalised with the shop
// region when possible, as typed otherwise; never a "+".
std::string whatsAppNumber(const std::string& phone);

}  // namespace orvik_domain::region
