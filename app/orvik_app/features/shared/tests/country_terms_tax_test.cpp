#include "features/shared/country_labels.hpp"
#include "features/shared/party_terms_labels.hpp"
#include "features/shared/tax_settings.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

using namespace orvik_app::shared;

const OrvikLocalizations kEn{QStringLiteral("en")};
const OrvikLocalizations kSw{QStringLiteral("sw")};

TEST(CountryLabelsTest, CodesAreLookedUpExactlyAndUnknownCodesComeBack) {
    EXPECT_EQ(currencyLabel(kEn, "TZS"), "TZS — Tanzanian shilling");
    EXPECT_EQ(currencyLabel(kSw, "GBP"), "GBP — pauni ya Uingereza");
    EXPECT_EQ(currencyLabel(kEn, "JPY"), "JPY");
    EXPECT_EQ(currencyLabel(kEn, "tzs"), "tzs");
    EXPECT_EQ(countryName(kEn, "OTHER"), "Another country");
    EXPECT_EQ(countryName(kSw, "OTHER"), "Nchi nyingine");
    EXPECT_EQ(countryName(kSw, "KE"), "Kenya");
    EXPECT_EQ(countryName(kEn, "tz"), "tz");
}

TEST(CountryLabelsTest, CurrencyOptionsFollowTheCountryCatalogue) {
    const auto options = currencyOptions(kSw);
    ASSERT_FALSE(options.empty());
    for (const auto& [code, label] : options) {
        EXPECT_EQ(label, currencyLabel(kSw, code));
        EXPECT_TRUE(label.startsWith(code));
    }
    EXPECT_EQ(options.front().second, currencyLabel(kSw, options.front().first));
}

TEST(CountryLabelsTest, PhoneErrorsNameTheCountryAndItsExample) {
    const RegionFacts kenya{"KE", "KRA", "0712 345 678", [](const QString& t) { return t.size() >= 10; }};
    const RegionFacts other{"OTHER", "", "+44 …", [](const QString&) { return false; }};
    const RegionFacts noHint{"TZ", "", "", [](const QString&) { return false; }};
    EXPECT_FALSE(phoneError(kEn, kenya, "   "));
    EXPECT_FALSE(phoneError(kEn, kenya, "0712345678"));
    EXPECT_EQ(phoneError(kEn, kenya, "12345"),
              "This is not a complete Kenya number. Write it like 0712 345 678, or start with + and the country code.");
    EXPECT_EQ(phoneError(kSw, kenya, "12345"),
              "Hii si namba kamili ya Kenya. Iandike kama 0712 345 678, au anza na + na msimbo wa nchi.");
    for (const RegionFacts* r : {&other, &noHint}) {
        EXPECT_EQ(phoneError(kEn, *r, "12"),
                  "This is not a phone number. Use digits, and start with + for another country.");
        EXPECT_EQ(phoneError(kSw, *r, "12"), "Hii si namba ya simu. Tumia tarakimu, na anza na + kwa nchi nyingine.");
    }
    EXPECT_EQ(taxAuthorityName(kEn, kenya), "KRA");
    EXPECT_EQ(taxAuthorityName(kEn, noHint), "your tax authority");
    EXPECT_EQ(taxAuthorityName(kSw, noHint), "mamlaka ya kodi");
    EXPECT_EQ(taxRateText(18.0), "18");
    EXPECT_EQ(taxRateText(16.5), "16.5");
    EXPECT_EQ(taxRateText(0.0), "0");
}

TEST(PartyTermsLabelsTest, TermsLabelsInBothLanguages) {
    EXPECT_EQ(termsDaysLabel(kEn, 0), "Due on receipt");
    EXPECT_EQ(termsDaysLabel(kSw, 0), "Lipa unapopokea");
    EXPECT_EQ(termsDaysLabel(kEn, 30), "Net 30");
    EXPECT_EQ(termsDaysLabel(kSw, 30), "Siku 30");
    EXPECT_EQ(customerTermsLabel(kEn, std::nullopt, 14), "Net 14");
    EXPECT_EQ(customerTermsLabel(kEn, 0, 14), "Due on receipt");
    EXPECT_EQ(supplierTermsLabel(kEn, std::nullopt), "Due on the expected delivery day");
    EXPECT_EQ(supplierTermsLabel(kSw, std::nullopt), "Inalipwa siku ya kupokea inayotarajiwa");
    EXPECT_EQ(supplierTermsLabel(kEn, 0), "Due on receipt");
    EXPECT_EQ(supplierTermsLabel(kEn, 21), "Net 21 after delivery");
    EXPECT_EQ(supplierTermsLabel(kSw, 21), "Siku 21 baada ya kupokea");
}

TEST(PartyTermsLabelsTest, TheMenuKeepsAStoredValueThatIsNoPreset) {
    const struct {
        std::optional<int> current;
        size_t choices;
    } cases[] = {{30, 6}, {45, 7}, {std::nullopt, 6}, {0, 6}};
    for (const auto& c : cases) {
        const auto items = partyTermsMenuItems(kEn, c.current, "No terms");
        ASSERT_EQ(items.size(), c.choices);
        EXPECT_EQ(items[0], (std::pair<std::optional<int>, QString>{std::nullopt, "No terms"}));
        EXPECT_EQ(items[1].second, "Due on receipt");
        EXPECT_EQ(items[5], (std::pair<std::optional<int>, QString>{60, "Net 60"}));
    }
    const auto kept = partyTermsMenuItems(kSw, 45, "Bila masharti");
    EXPECT_EQ(kept.back(), (std::pair<std::optional<int>, QString>{45, "Siku 45"}));
}

TEST(PartyTermsLabelsTest, DiscountPercentsDropTrailingZeros) {
    const struct {
        double value;
        const char* expected;
    } cases[] = {{0, ""},      {-5, ""},     {10, "10"},        {12.5, "12.5"}, {7.25, "7.25"},
                 {0.004, "0"}, {100, "100"}, {33.333, "33.33"}, {2.005, "2"}};
    for (const auto& c : cases) EXPECT_EQ(discountPercentText(c.value), c.expected) << c.value;
}

TEST(TaxSettingsTest, TheTaxSectionIsReadKeyByKey) {
    const TaxSettings disabled;
    const struct {
        const char* name;
        std::optional<QString> payload;
        TaxSettings expected;
    } cases[] = {
        {"no payload", std::nullopt, disabled},
        {"blank payload", QString("  \n"), disabled},
        {"not JSON", QString("{tax:"), disabled},
        {"not an object", QString("[1]"), disabled},
        {"tax not an object", QString(R"({"tax": "on"})"), disabled},
        {"only enabled", QString(R"({"tax": {"enabled": true}})"),
         TaxSettings{true, "VAT", "disabled", 0, "", "nearest"}},
        {"enabled must be the value true", QString(R"({"tax": {"enabled": "true", "label": null}})"), disabled},
        {"every key", QString(R"({"tax": {"enabled": true, "label": 5, "mode": "exclusive", "ratePercent": 16.5,
                                          "registrationNumber": "P051", "rounding": "up"}})"),
         TaxSettings{true, "5", "exclusive", 16.5, "P051", "up"}},
    };
    for (const auto& c : cases) EXPECT_EQ(readWorkspaceTaxSettings(c.payload), c.expected) << c.name;
    EXPECT_EQ(TaxSettings::fromJson(nlohmann::json::parse(R"({"ratePercent": 18})")).ratePercent, 18.0);
}

TEST(TaxSettingsTest, TheShopTaxLabelFallsBackToVat) {
    EXPECT_EQ(shopTaxLabel("  Tax  "), "VAT");
    EXPECT_EQ(shopTaxLabel("TAX"), "VAT");
    EXPECT_EQ(shopTaxLabel(""), "VAT");
    EXPECT_EQ(shopTaxLabel("GST"), "GST");
    EXPECT_EQ(shopTaxLabel(" Sales tax "), "Sales tax");
}

}  // namespace
