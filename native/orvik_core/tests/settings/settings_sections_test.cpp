#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"
#include "orvik_core/settings/settings_normalize.hpp"
#include "settings/settings_sections.hpp"

using nlohmann::json;
namespace settings = orvik_core::settings;

namespace {

json normalized(const json& input, std::string_view fallback = "") {
    return settings::normalize_orvik_settings(input, fallback);
}
json section_of(const char* name, json value) { return normalized({{name, std::move(value)}})[name]; }

struct KeyCase {
    const char* key;
    json value;
    json expected;
};

void check_keys(const char* name, std::initializer_list<KeyCase> cases) {
    for (const auto& c : cases) {
        const json out = section_of(name, {{c.key, c.value}});
        EXPECT_EQ(out.contains(c.key) ? out[c.key] : json("absent"), c.expected)
            << name << "." << c.key << " " << c.value;
    }
}

TEST(SettingsHardware, BaseKeys) {
    EXPECT_EQ(
        orvik_common::json::write_json(normalized(json::object())["hardware"]),
        R"({"drawerPin":2,"kitchenPrinterHost":"","kitchenPrinterPort":9100,"openDrawerOnCashSale":false,"receiptColumns":32,"receiptPrinterHost":"","receiptPrinterPort":9100,"weightBarcodeMode":"price","weightBarcodePrefixes":["20","21","22"],"weightBarcodesEnabled":false})");
    check_keys("hardware", {{"drawerPin", 5, 5},
                            {"drawerPin", 5.0, 5},
                            {"drawerPin", 3, 2},
                            {"drawerPin", "5", 2},
                            {"kitchenPrinterPort", 8080.4, 8080},
                            {"kitchenPrinterPort", 65535.5, 9100},
                            {"kitchenPrinterPort", 0, 9100},
                            {"receiptPrinterPort", -1, 9100},
                            {"receiptPrinterPort", "port 8081", 8081},
                            {"receiptPrinterPort", "none", 9100},
                            {"receiptPrinterPort", 1e300, 9100},
                            {"receiptColumns", 48, 48},
                            {"receiptColumns", 10, 24},
                            {"receiptColumns", 100, 64},
                            {"receiptColumns", 41.5, 42},
                            {"weightBarcodePrefixes", {" 2 ", "02", "2", "2345", "a1", 21}, {"2", "02"}},
                            {"weightBarcodePrefixes", json::array(), json::array()},
                            {"weightBarcodePrefixes", "20", {"20", "21", "22"}},
                            {"weightBarcodeMode", "Weight", "price"},
                            {"weightBarcodeMode", "weight", "weight"},
                            {"kitchenPrinterHost", " 10.0.0.9 ", "10.0.0.9"},
                            {"kitchenPrinterHost", 12, ""}});
}

TEST(SettingsHardware, OlderPrinterKeys) {
    check_keys("hardware", {{"receiptPrinterBleId", 42, ""},
                            {"receiptPrinterBleId", " AA:BB ", "AA:BB"},
                            {"kitchenPrinterTransport", "usb", "network"},
                            {"kitchenPrinterTransport", "bluetooth", "bluetooth"},
                            {"receiptPrinterTransport", nullptr, "network"},
                            {"receiptPrinterBleWithResponse", "false", true},
                            {"receiptPrinterBleWithResponse", false, false},
                            {"kitchenPrinterWindowsName", nullptr, ""}});
    EXPECT_FALSE(section_of("hardware", json::object()).contains("receiptPrinterTransport"));
}

TEST(SettingsRegion, CountryAndCallingCode) {
    struct Case {
        json region;
        const char* country;
        const char* calling;
    };
    const Case cases[] = {{{{"country", " KE "}}, "KE", "254"},
                          {{{"country", "ke"}}, "TZ", "255"},
                          {{{"country", "OTHER"}}, "OTHER", ""},
                          {{{"country", "UG"}, {"phoneCallingCode", "+256"}}, "UG", "256"},
                          {{{"country", "UG"}, {"phoneCallingCode", "0255"}}, "UG", "256"},
                          {{{"phoneCallingCode", 255}, {"extra", 1}}, "TZ", "255"}};
    for (const auto& c : cases) {
        const json out = normalized({{"region", c.region}});
        EXPECT_EQ(out["region"], json({{"country", c.country}, {"phoneCallingCode", c.calling}})) << c.region;
    }
    EXPECT_FALSE(normalized({{"region", "KE"}}).contains("region"));
    EXPECT_FALSE(normalized(json::object()).contains("region"));
}

TEST(SettingsReceipts, KeysAndDisplayName) {
    EXPECT_EQ(
        orvik_common::json::write_json(normalized({{"companyName", "Acme"}})["receipts"]),
        R"({"autoOpenAfterPayment":true,"autoPrintAfterPayment":false,"businessDisplayName":"Acme","footerText":"Thank you","headerText":"","layout":"detailed","printWidth":"thermal_80mm","showCashier":true,"showCustomer":true,"showCustomerAddress":false,"showSku":true,"showTaxBreakdown":true})");
    check_keys("receipts", {{"layout", "Compact", "detailed"},
                            {"layout", " compact", "detailed"},
                            {"layout", "compact", "compact"},
                            {"printWidth", "a4", "a4"},
                            {"printWidth", "58mm", "thermal_80mm"},
                            {"printWidth", "A4", "thermal_80mm"},
                            {"footerText", "", ""},
                            {"footerText", "  ", "  "},
                            {"footerText", 5, "Thank you"},
                            {"showSku", "false", true}});
    const json blank = {{"businessDisplayName", "   "}};
    EXPECT_EQ(normalized({{"receipts", blank}, {"companyName", "  Acme  "}})["receipts"]["businessDisplayName"],
              "Acme");
    EXPECT_EQ(normalized({{"receipts", blank}}, " Fall ")["receipts"]["businessDisplayName"], "Fall");
    // A blank company name text is the candidate of the second step, so the untrimmed fallback is used.
    EXPECT_EQ(normalized({{"receipts", blank}, {"companyName", " "}}, " Fall ")["receipts"]["businessDisplayName"],
              " Fall ");
    EXPECT_EQ(normalized({{"receipts", blank}, {"companyName", " "}}, "  ")["receipts"]["businessDisplayName"], "  ");
    EXPECT_EQ(normalized({{"receipts", {{"businessDisplayName", " Duka "}}}})["receipts"]["businessDisplayName"],
              "Duka");
}

TEST(SettingsTax, Keys) {
    EXPECT_EQ(
        orvik_common::json::write_json(normalized(json::object())["tax"]),
        R"({"deliveryFeeTaxed":false,"enabled":false,"label":"Tax","mode":"disabled","ratePercent":0,"registrationNumber":"","rounding":"nearest"})");
    check_keys("tax", {{"label", "   ", "Tax"},
                       {"label", " VAT ", "VAT"},
                       {"label", 5, "Tax"},
                       {"mode", "Inclusive", "disabled"},
                       {"mode", "exclusive", "exclusive"},
                       {"ratePercent", 18, 18},
                       {"ratePercent", 7.5, 7.5},
                       {"ratePercent", 250, 100},
                       {"ratePercent", -3, 0},
                       {"ratePercent", "16%", 16},
                       {"ratePercent", nullptr, 0},
                       {"registrationNumber", " 123 ", " 123 "},
                       {"rounding", "Up", "nearest"},
                       {"rounding", "up", "up"}});
    const json enabled = section_of("tax", {{"enabled", true}, {"mode", "disabled"}});
    EXPECT_EQ(enabled["enabled"], true);
    EXPECT_EQ(enabled["mode"], "disabled");
}

}  // namespace

namespace {

// Broken defaults are a programming error, but one call fails, not the process.
TEST(SettingsSections, BrokenDefaultsFailTheCall) {
    const nlohmann::json not_an_object = 5;
    const nlohmann::json no_flag = nlohmann::json::object();
    const nlohmann::json text_flag = {{"enabled", "yes"}};
    const struct {
        const nlohmann::json* defaults;
        const char* message;
    } cases[] = {{&not_an_object, "default block is an object"},
                 {&no_flag, "no entry found for key"},
                 {&text_flag, "default is a bool"}};
    for (const auto& c : cases) {
        const orvik_core::settings::SectionReader reader(nullptr, *c.defaults);
        try {
            (void)reader.default_flag("enabled");
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const orvik_core::settings::BrokenDefaults& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

}  // namespace
