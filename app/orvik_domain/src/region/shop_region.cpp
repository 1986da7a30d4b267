#include "orvik_domain/region/shop_region.hpp"

#include <mutex>
#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/settings.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_domain::region {

namespace {

std::mutex shopRegionMutex;
std::optional<ShopRegion> currentShopRegion;

std::uint8_t regionNationalDigits(const CountryProfile& profile) {
    return static_cast<std::uint8_t>(profile.nationalDigits < 0 ? 0 : profile.nationalDigits);
}

}  // namespace

ShopRegion ShopRegion::fromSettings(const nlohmann::json& settings) {
    const auto& catalogue = CountryCatalogue::instance();
    if (settings.is_object()) {
        const auto found = settings.find("region");
        if (found != settings.end() && found->is_object()) {
            const auto country = found->find("country");
            const std::optional<std::string> code = country != found->end() && country->is_string()
                                                        ? std::optional(country->get<std::string>())
                                                        : std::nullopt;
            ShopRegion region{catalogue.country(code), {}};
            const auto calling = found->find("phoneCallingCode");
            region.phoneCallingCode = calling != found->end() && calling->is_string() ? calling->get<std::string>()
                                                                                      : region.profile.callingCode;
            return region;
        }
    }
    const CountryProfile& fallback = catalogue.country(std::nullopt);
    return {fallback, fallback.callingCode};
}

ShopRegion ShopRegion::fromPayload(const std::optional<std::string>& settingsJson) {
    if (!settingsJson || orvik_core::text::trim_ecma(*settingsJson).empty()) return fromSettings(nullptr);
    try {
        return fromSettings(orvik_common::json::parse(*settingsJson));
    } catch (const orvik_common::json::ParseError&) {
        // Unreadable settings are the default region, never an error.
        return fromSettings(nullptr);
    }
}

std::string ShopRegion::phoneHint() const {
    if (profile.code == "TZ" || profile.code == "KE") return "0712 345 678";
    if (profile.code == "UG") return "0772 123 456";
    if (profile.code == "RW") return "0788 123 456";
    return phoneCallingCode.empty() ? std::string() : "+" + phoneCallingCode + " \u2026";
}

std::optional<std::string> ShopRegion::normalizePhone(const std::string& raw) const {
    return orvik_bridge::api::domain::domain_normalize_phone(raw, phoneCallingCode, regionNationalDigits(profile));
}

bool ShopRegion::phoneIsValid(const std::string& raw) const { return normalizePhone(raw).has_value(); }

std::string ShopRegion::phoneKey(const std::string& raw) const {
    return orvik_bridge::api::domain::domain_phone_key(raw, regionNationalDigits(profile));
}

ShopRegion shopRegion() {
    {
        std::lock_guard lock(shopRegionMutex);
        if (currentShopRegion) return *currentShopRegion;
    }
    // Built outside the lock: the first use loads the catalogue.
    ShopRegion fallback = ShopRegion::fromSettings(nullptr);
    std::lock_guard lock(shopRegionMutex);
    if (!currentShopRegion) currentShopRegion = std::move(fallback);
    return *currentShopRegion;
}

void setShopRegion(ShopRegion region) {
    std::lock_guard lock(shopRegionMutex);
    currentShopRegion = std::move(region);
}

CountryProfile shopCountry() { return shopRegion().profile; }

std::string shopTaxIdLabel() { return shopCountry().taxIdLabel; }

std::string shopVatNumberLabel() { return shopCountry().vatNumberLabel.value_or("VAT No."); }

bool isTaxIdLabel(const std::string& label) { return label == "TIN" || label == shopTaxIdLabel(); }

bool isVatNumberLabel(const std::string& label) { return label == "VRN" || label == shopVatNumberLabel(); }

std::string whatsAppNumber(const std::string& phone) {
    const std::string source = shopRegion().normalizePhone(phone).value_or(phone);
    std::string digits;
    for (const char c : source)
        if (c >= '0' && c <= '9') digits.push_back(c);
    return digits;
}

}  // namespace orvik_domain::region
