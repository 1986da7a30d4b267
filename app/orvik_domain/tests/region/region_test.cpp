#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <functional>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/settings.hpp"
#include "orvik_domain/region/country_catalogue.hpp"
#include "orvik_domain/region/shop_region.hpp"
#include "region/catalogue_slot.hpp"

namespace orvik_domain::region {
namespace {

namespace core = orvik_bridge::api::domain;
using nlohmann::json;

// Restores the default region after a test that sets another.
class ShopRegionTest : public ::testing::Test {
  protected:
    void TearDown() override { setShopRegion(ShopRegion::fromSettings(nullptr)); }
};

TEST(CountryCatalogueTest, HoldsTheCoreTablesInTheCoreOrder) {
    const auto& catalogue = CountryCatalogue::instance();
    const json core = json::parse(core::domain_country_catalogue());
    ASSERT_EQ(catalogue.countries.size(), core["countries"].size());
    ASSERT_EQ(catalogue.currencies.size(), core["currencies"].size());
    for (std::size_t i = 0; i < catalogue.countries.size(); ++i) {
        const auto& profile = catalogue.countries[i];
        const auto& row = core["countries"][i];
        SCOPED_TRACE(profile.code);
        EXPECT_EQ(profile.code, row["code"]);
        EXPECT_EQ(profile.currency, row["currency"]);
        EXPECT_EQ(profile.callingCode, row["callingCode"]);
        EXPECT_EQ(profile.nationalDigits, row["nationalDigits"].get<int>());
        EXPECT_EQ(profile.taxIdLabel, row["taxIdLabel"]);
        EXPECT_EQ(profile.vatNumberLabel.has_value(), row["vatNumberLabel"].is_string());
        EXPECT_EQ(profile.tax.has_value(), row["tax"].is_object());
        EXPECT_EQ(profile.mobileMoneyNetworks, row["mobileMoneyNetworks"].get<std::vector<std::string>>());
        EXPECT_EQ(profile.isOther(), profile.code == "OTHER");
    }
    EXPECT_EQ(&CountryCatalogue::instance(), &catalogue) << "loaded once, the same object after";

    const auto& tz = catalogue.country("TZ");
    ASSERT_TRUE(tz.tax.has_value());
    EXPECT_EQ(tz.tax->label, "VAT");
    EXPECT_EQ(tz.tax->ratePercent, 18);
    EXPECT_EQ(tz.vatNumberLabel, std::optional<std::string>("VRN"));
    EXPECT_EQ(tz.taxAuthority, "TRA");
    EXPECT_EQ(tz.vatReturnDueDay, 20);
    const auto* zar = catalogue.currency("ZAR");
    ASSERT_NE(zar, nullptr);
    EXPECT_EQ((CurrencyInfo{"ZAR", "R", 2, 10}), *zar);
}

TEST(CountryCatalogueTest, LookupsFallBackToTanzaniaAndToTheCode) {
    const auto& catalogue = CountryCatalogue::instance();
    EXPECT_EQ(catalogue.country("ZZ").code, "TZ");
    EXPECT_EQ(catalogue.country(std::nullopt).code, "TZ");
    EXPECT_EQ(catalogue.country("ke").code, "TZ") << "codes match exactly";
    EXPECT_EQ(catalogue.country("KE").code, "KE");
    EXPECT_EQ(catalogue.currency("XYZ"), nullptr);
    EXPECT_EQ(currencySymbol("XYZ"), "XYZ");
    EXPECT_EQ(currencySymbol("KES"), "KSh");
}

TEST(CountryCatalogueTest, ADocumentWithoutARequiredEntryIsATypeError) {
    json document = json::parse(core::domain_country_catalogue());
    const std::vector<std::pair<std::string, std::function<void(json&)>>> breaks = {
        {"countries missing", [](json& d) { d.erase("countries"); }},
        {"currencies not a list", [](json& d) { d["currencies"] = json::object(); }},
        {"country code a number", [](json& d) { d["countries"][0]["code"] = 5; }},
        {"country timezone missing", [](json& d) { d["countries"][1].erase("timezone"); }},
        {"mobile prefix not text", [](json& d) { d["countries"][0]["mobilePrefixes"] = json::array({6}); }},
        {"tax object without rate", [](json& d) { d["countries"][0]["tax"].erase("ratePercent"); }},
        {"currency decimals text", [](json& d) { d["currencies"][2]["displayDecimals"] = "2"; }},
        {"currency cash chip missing", [](json& d) { d["currencies"][0].erase("cashChipUnit"); }},
        {"not an object", [](json& d) { d = json::array(); }},
    };
    for (const auto& [name, spoil] : breaks) {
        SCOPED_TRACE(name);
        json broken = document;
        spoil(broken);
        EXPECT_THROW(CountryCatalogue::fromJson(broken.dump()), CatalogueTypeError);
    }
    // A "tax" that is not an object is no tax default; "defaultCountry" is not read.
    json lenient = document;
    lenient["countries"][0]["tax"] = "none";
    lenient.erase("defaultCountry");
    const auto catalogue = CountryCatalogue::fromJson(lenient.dump());
    EXPECT_FALSE(catalogue.countries[0].tax.has_value());
}

TEST(CountryCatalogueTest, AFailedLoadKeepsNothingAndTheNextUseTriesAgain) {
    int loads = 0;
    CatalogueSlot slot([&loads] {
        ++loads;
        return loads == 1 ? std::string(R"({"countries": "none"})") : core::domain_country_catalogue();
    });
    EXPECT_THROW(slot.get(), CatalogueTypeError);
    const auto& loaded = slot.get();
    EXPECT_EQ(loaded.countries.front().code, "TZ");
    EXPECT_EQ(&slot.get(), &loaded);
    EXPECT_EQ(loads, 2) << "loaded once after the failure, then kept";
}

TEST(CountryCatalogueTest, SettingsPatchIsTheCoreAnswerDecoded) {
    for (const std::string code : {"TZ", "KE", "UG", "RW", "OTHER", "ZZ"}) {
        SCOPED_TRACE(code);
        const json patch = countrySettingsPatch(code);
        EXPECT_EQ(patch, json::parse(core::domain_country_settings_patch(code)));
        EXPECT_FALSE(patch["tax"]["enabled"].get<bool>());
    }
    EXPECT_EQ(countrySettingsPatch("KE")["region"]["phoneCallingCode"], "254");
}

TEST_F(ShopRegionTest, RegionFromSettingsAndPayload) {
    struct Case {
        const char* name;
        json settings;
        const char* code;
        const char* calling;
        const char* hint;
    };
    const std::vector<Case> cases = {
        {"none", nullptr, "TZ", "255", "0712 345 678"},
        {"kenya", {{"region", {{"country", "KE"}}}}, "KE", "254", "0712 345 678"},
        {"uganda", {{"region", {{"country", "UG"}}}}, "UG", "256", "0772 123 456"},
        {"rwanda", {{"region", {{"country", "RW"}}}}, "RW", "250", "0788 123 456"},
        {"other with code",
         {{"region", {{"country", "OTHER"}, {"phoneCallingCode", "44"}}}},
         "OTHER",
         "44",
         "+44 \u2026"},
        {"other without code", {{"region", {{"country", "OTHER"}}}}, "OTHER", "", ""},
        {"empty calling code kept",
         {{"region", {{"country", "KE"}, {"phoneCallingCode", ""}}}},
         "KE",
         "",
         "0712 345 678"},
        {"calling code not text",
         {{"region", {{"country", "KE"}, {"phoneCallingCode", 254}}}},
         "KE",
         "254",
         "0712 345 678"},
        {"unknown country", {{"region", {{"country", "ZZ"}}}}, "TZ", "255", "0712 345 678"},
        {"country not text", {{"region", {{"country", 7}}}}, "TZ", "255", "0712 345 678"},
        {"region not a map", {{"region", "KE"}}, "TZ", "255", "0712 345 678"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto region = ShopRegion::fromSettings(c.settings);
        EXPECT_EQ(region.profile.code, c.code);
        EXPECT_EQ(region.phoneCallingCode, c.calling);
        EXPECT_EQ(region.phoneHint(), c.hint);
        EXPECT_EQ(ShopRegion::fromPayload(c.settings.dump()), region);
    }
    const auto fallback = ShopRegion::fromSettings(nullptr);
    for (const auto& payload : {std::optional<std::string>(), std::optional<std::string>("   "),
                                std::optional<std::string>("{not json"), std::optional<std::string>("[1,2]")}) {
        EXPECT_EQ(ShopRegion::fromPayload(payload), fallback);
    }
    EXPECT_EQ(fallback.phoneCallingCode, "255");
}

TEST_F(ShopRegionTest, PhonesAreTheCoreAnswersWithTheRegionsCallingCode) {
    const auto tanzania = ShopRegion::fromSettings(nullptr);
    const auto other = ShopRegion::fromSettings(json{{"region", {{"country", "OTHER"}, {"phoneCallingCode", "44"}}}});
    const auto kenyaWithForeignCode =
        ShopRegion::fromSettings(json{{"region", {{"country", "KE"}, {"phoneCallingCode", "256"}}}});
    const std::vector<std::string> phones = {
        "0712 345 678",     "+255 712 345 678", "255712345678", "00255712345678", "071234567", "0712a45678", "",
        "+44 20 7946 0958", "0712345678",       "712345678"};
    for (const auto& region : {tanzania, other, kenyaWithForeignCode}) {
        for (const auto& phone : phones) {
            SCOPED_TRACE(region.profile.code + " " + phone);
            const auto digits = static_cast<std::uint8_t>(region.profile.nationalDigits);
            EXPECT_EQ(region.normalizePhone(phone),
                      core::domain_normalize_phone(phone, region.phoneCallingCode, digits));
            EXPECT_EQ(region.phoneIsValid(phone), region.normalizePhone(phone).has_value());
            EXPECT_EQ(region.phoneKey(phone), core::domain_phone_key(phone, digits));
        }
    }
    for (const std::string phone : {"0712 345 678", "+255 712 345 678", "255712345678", "00255712345678"})
        EXPECT_EQ(tanzania.normalizePhone(phone), std::optional<std::string>("+255712345678")) << phone;
    for (const std::string phone : {"071234567", "0712a45678", ""})
        EXPECT_EQ(tanzania.normalizePhone(phone), std::nullopt) << phone;
    EXPECT_EQ(tanzania.phoneKey("0712 345 678"), "712345678");
    EXPECT_EQ(tanzania.normalizePhone("+44 20 7946 0958"), std::optional<std::string>("+442079460958"));
}

TEST_F(ShopRegionTest, LabelsFollowTheShopCountry) {
    struct Case {
        const char* country;
        const char* taxId;
        const char* vatNumber;
    };
    for (const Case& c :
         std::vector<Case>{{"TZ", "TIN", "VRN"}, {"KE", "KRA PIN", "VAT No."}, {"OTHER", "Tax ID", "VAT number"}}) {
        SCOPED_TRACE(c.country);
        setShopRegion(ShopRegion::fromSettings(json{{"region", {{"country", c.country}}}}));
        EXPECT_EQ(shopCountry().code, c.country);
        EXPECT_EQ(shopTaxIdLabel(), c.taxId);
        EXPECT_EQ(shopVatNumberLabel(), c.vatNumber);
        EXPECT_TRUE(isVatNumberLabel("VRN"));
        EXPECT_TRUE(isVatNumberLabel(c.vatNumber));
        EXPECT_TRUE(isTaxIdLabel("TIN"));
        EXPECT_TRUE(isTaxIdLabel(c.taxId));
        EXPECT_FALSE(isTaxIdLabel("Phone"));
        EXPECT_FALSE(isVatNumberLabel("Phone"));
    }
}

TEST_F(ShopRegionTest, WhatsAppNumbersAreDigitsWithoutPlus) {
    EXPECT_EQ(whatsAppNumber("0712 345 678"), "255712345678");
    EXPECT_EQ(whatsAppNumber("no digits"), "");
    EXPECT_EQ(whatsAppNumber("+44 20 7946 0958"), "442079460958");
    EXPECT_EQ(whatsAppNumber("ext. 12-3"), "123") << "a number that cannot be normalised keeps its typed digits";
    setShopRegion(ShopRegion::fromSettings(json{{"region", {{"country", "KE"}}}}));
    EXPECT_EQ(whatsAppNumber("0712 345 678"), "254712345678");
}

}  // namespace
}  // namespace orvik_domain::region
