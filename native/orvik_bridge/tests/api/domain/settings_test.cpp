#include "orvik_bridge/api/domain/settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/frame.hpp"
#include "support/bridge_test_support.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;
using nlohmann::json;
using testing::StartsWith;

const domain_walk::WalkGroup kSettingsWalk{
    "settings", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_country_catalogue",
             [] { return json::parse(domain_country_catalogue())["countries"].size() == 5; }},
            {"domain_country_settings_patch",
             [] { return domain_country_settings_patch("??") == domain_country_settings_patch("TZ"); }},
            {"domain_default_orvik_settings", [] { return !domain_default_orvik_settings("\xff", "TZS").empty(); }},
            {"domain_merge_orvik_settings_patch", [] { return !domain_merge_orvik_settings_patch("{", "{}").empty(); }},
            {"domain_normalize_orvik_settings", [] { return !domain_normalize_orvik_settings("", "").empty(); }},
            {"domain_normalize_phone", [] { return !domain_normalize_phone("call me", "255", 9).has_value(); }},
            {"domain_phone_key", [] { return domain_phone_key("no digits", 9).empty(); }},
        };
    }};

TEST(SettingsOperationsTest, NormalizeFillsTheDefaultsAroundTheDocument) {
    const json duka = json::parse(domain_normalize_orvik_settings("{}", "Duka"));
    EXPECT_EQ(duka["companyName"], "Duka");
    EXPECT_EQ(duka["currency"], "TZS");
    // {} normalised is the default document of that name and currency.
    EXPECT_EQ(domain_normalize_orvik_settings("{}", "Duka"), domain_default_orvik_settings("Duka", "TZS"));
    // An unknown currency gives the TZS defaults; the document's own name wins.
    EXPECT_EQ(domain_normalize_orvik_settings(R"({"companyName":"Kiosk","currency":"XYZ"})", "Duka"),
              domain_default_orvik_settings("Kiosk", "TZS"));
    // Any JSON value is a document to repair, not a refusal.
    EXPECT_EQ(domain_normalize_orvik_settings("[1,2]", ""), domain_default_orvik_settings("", "TZS"));
    // The normaliser's output is a fixed point.
    const std::string kes = domain_normalize_orvik_settings(R"({"companyName":"Shop","currency":"KES"})", "");
    EXPECT_EQ(domain_normalize_orvik_settings(kes, "other"), kes);
}

TEST(SettingsOperationsTest, DefaultsKeepTheGivenTextsUnchecked) {
    const json doc = json::parse(domain_default_orvik_settings("Duka la \"Mama\"", "XYZ"));
    EXPECT_EQ(doc["companyName"], "Duka la \"Mama\"");
    EXPECT_EQ(doc["currency"], "XYZ");
    EXPECT_EQ(failure_of([] { domain_default_orvik_settings("Duka\xff", "TZS"); }),
              "invalid UTF-8 byte at index 4: 0xFF");
}

TEST(SettingsOperationsTest, MergeOverlaysThePatchAndNormalises) {
    const std::string current = domain_default_orvik_settings("Duka", "TZS");
    const json merged =
        json::parse(domain_merge_orvik_settings_patch(current, R"({"companyName":"Duka Kuu","currency":"KES"})"));
    EXPECT_EQ(merged["companyName"], "Duka Kuu");
    EXPECT_EQ(merged["currency"], "KES");
    // A section of the patch merges one level deep: the section's other keys stay.
    const json before = json::parse(current);
    const json receipts = json::parse(
        domain_merge_orvik_settings_patch(current, R"({"receipts":{"footerText":"Karibu tena"}})"))["receipts"];
    EXPECT_EQ(receipts["footerText"], "Karibu tena");
    for (const auto& [key, value] : before["receipts"].items()) {
        if (key != "footerText") {
            EXPECT_EQ(receipts.value(key, json()), value) << key;
        }
    }
}

TEST(SettingsOperationsTest, MergeRefusalsComeInOrder) {
    const struct {
        const char* settings;
        const char* patch;
        std::string sentence;
    } cases[] = {
        {"[]", "{}", "current settings must be an object"}, {"{}", "[]", "settings patch must be an object"},
        {"[]", "[]", "current settings must be an object"}, {"\"text\"", "{}", "current settings must be an object"},
        {"{}", "null", "settings patch must be an object"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { domain_merge_orvik_settings_patch(c.settings, c.patch); }), c.sentence)
            << c.settings << " + " << c.patch;
    // The settings text is read first: its reader message wins over a bad patch.
    EXPECT_THAT(failure_of([] { domain_merge_orvik_settings_patch("{", "["); }),
                StartsWith("parse error at line 1, column 2"));
    EXPECT_THAT(failure_of([] { domain_merge_orvik_settings_patch("{}", "[1,"); }),
                StartsWith("parse error at line 1, column 4"));
    EXPECT_THAT(failure_of([] { domain_normalize_orvik_settings("", "Duka"); }), StartsWith("parse error at line 1"));
}

TEST(SettingsOperationsTest, CountryPatchIsTheProfileWithTaxOff) {
    EXPECT_EQ(
        domain_country_settings_patch("KE"),
        R"({"currency":"KES","pos":{"mobileMoneyNetworks":["M-Pesa","Airtel Money"]},"region":{"country":"KE","phoneCallingCode":"254"},"tax":{"enabled":false,"label":"VAT","mode":"disabled","ratePercent":16}})");
    // Codes match exactly; anything else is Tanzania's patch.
    for (const char* other : {"ke", "", "XX", "TZ "})
        EXPECT_EQ(domain_country_settings_patch(other), domain_country_settings_patch("TZ")) << other;
    EXPECT_EQ(json::parse(domain_country_settings_patch("TZ"))["currency"], "TZS");
}

TEST(SettingsOperationsTest, CatalogueListsFiveCountriesAndNineCurrencies) {
    const json catalogue = json::parse(domain_country_catalogue());
    EXPECT_EQ(catalogue["defaultCountry"], "TZ");
    std::vector<std::string> countries, currencies;
    for (const auto& c : catalogue["countries"]) countries.push_back(c["code"]);
    for (const auto& c : catalogue["currencies"]) currencies.push_back(c["code"]);
    EXPECT_EQ(countries, (std::vector<std::string>{"TZ", "KE", "UG", "RW", "OTHER"}));
    EXPECT_EQ(currencies, (std::vector<std::string>{"TZS", "KES", "UGX", "RWF", "BIF", "USD", "EUR", "GBP", "ZAR"}));
    EXPECT_EQ(catalogue["currencies"][8]["symbol"], "R");
    EXPECT_EQ(catalogue["countries"][0]["callingCode"], "255");
    EXPECT_EQ(catalogue["countries"][0]["nationalDigits"], 9);
}

TEST(SettingsOperationsTest, PhonesNormaliseToInternationalForm) {
    const struct {
        const char* phone;
        const char* calling_code;
        std::uint8_t national_digits;
        std::optional<std::string> expected;
    } cases[] = {
        {"0712 345 678", "255", 9, "+255712345678"},
        {"712345678", "255", 9, "+255712345678"},
        {"+255 712 345 678", "255", 9, "+255712345678"},
        {"00255712345678", "255", 9, "+255712345678"},
        {"(0712) 345-678", "255", 9, "+255712345678"},
        {"0712 345 67a", "255", 9, std::nullopt},
        {"01234", "255", 9, std::nullopt},
        {"", "255", 9, std::nullopt},
        {"0012345", "255", 9, std::nullopt},  // international, too short
        {"+44 20 7946 0958", "255", 9, "+442079460958"},
        {"712345", "", 0, "712345"},
        {"12345", "", 0, std::nullopt},
        {"0712345", "1", 0, "+1712345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_normalize_phone(c.phone, c.calling_code, c.national_digits), c.expected) << c.phone;
}

TEST(SettingsOperationsTest, OnePhoneWrittenThreeWaysSharesOneKey) {
    const std::string key = domain_phone_key("+255 712 345 678", 9);
    EXPECT_EQ(key, "712345678");
    EXPECT_EQ(domain_phone_key("0712 345 678", 9), key);
    EXPECT_EQ(domain_phone_key("712-345-678", 9), key);
    EXPECT_EQ(domain_phone_key("12345", 9), "12345");
    EXPECT_EQ(domain_phone_key("no digits", 9), "");
    EXPECT_EQ(domain_phone_key("+255 712 345 678", 0), key);
    EXPECT_EQ(domain_phone_key("+254 712 345 678", 4), "5678");
}

}  // namespace
