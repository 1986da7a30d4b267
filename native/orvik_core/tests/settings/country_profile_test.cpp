#include "orvik_core/settings/country_profile.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_common/json/json_writer.hpp"

namespace settings = orvik_core::settings;

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNotANumber = std::numeric_limits<double>::quiet_NaN();

TEST(CountryProfileTables, CurrencyTableIsComplete) {
    struct Row {
        const char* code;
        const char* symbol;
        int minor;
        int decimals;
        double cash;
        double chip;
    };
    const Row rows[] = {{"TZS", "TSh", 2, 0, 50, 1000}, {"KES", "KSh", 2, 2, 1, 100},   {"UGX", "USh", 0, 0, 100, 1000},
                        {"RWF", "RWF", 0, 0, 10, 1000}, {"BIF", "FBu", 0, 0, 50, 1000}, {"USD", "USD", 2, 2, 0.01, 1},
                        {"EUR", "EUR", 2, 2, 0.01, 1},  {"GBP", "GBP", 2, 2, 0.01, 1},  {"ZAR", "R", 2, 2, 0.1, 10}};
    ASSERT_EQ(settings::currencies().size(), 9u);
    for (std::size_t i = 0; i < 9; ++i) {
        const auto& c = settings::currencies()[i];
        SCOPED_TRACE(rows[i].code);
        EXPECT_EQ(c.code, rows[i].code);
        EXPECT_EQ(c.symbol, rows[i].symbol);
        EXPECT_EQ(c.minor_units, rows[i].minor);
        EXPECT_EQ(c.display_decimals, rows[i].decimals);
        EXPECT_EQ(c.cash_increment, rows[i].cash);
        EXPECT_EQ(c.cash_chip_unit, rows[i].chip);
    }
}

TEST(CountryProfileTables, LookupsAreExactAndFallBack) {
    EXPECT_TRUE(settings::is_supported_currency("KES"));
    EXPECT_FALSE(settings::is_supported_currency("kes"));
    EXPECT_FALSE(settings::is_supported_currency("KES "));
    EXPECT_EQ(settings::currency_symbol("XAF"), "XAF");
    EXPECT_EQ(settings::currency_symbol("ZAR"), "R");
    EXPECT_EQ(settings::currency_decimals("TZS"), 0);
    EXPECT_EQ(settings::currency_decimals("XAF"), 0);
    EXPECT_EQ(settings::currency_decimals("USD"), 2);
    EXPECT_FALSE(settings::find_country_profile("tz").has_value());
    EXPECT_EQ(settings::country_profile("FR").code, "TZ");
    EXPECT_EQ(settings::default_mobile_money_networks("XX"),
              (std::vector<std::string>{"M-Pesa", "Mixx by Yas", "Airtel Money", "HaloPesa"}));
    EXPECT_EQ(settings::default_mobile_money_networks("UG"), (std::vector<std::string>{"MTN MoMo", "Airtel Money"}));
}

TEST(CountryProfileRounding, RoundToCurrency) {
    struct Case {
        const char* code;
        double amount;
        double expected;
    };
    const Case cases[] = {{"KES", 2.675, 2.68},
                          {"KES", -2.675, -2.68},
                          {"KES", -0.001, 0.0},
                          {"TZS", 1234.5, 1235},
                          {"XAF", 2.5, 3},
                          {"TZS", -1234.5, -1235},
                          {"USD", 0.005, 0.01},
                          {"USD", -0.005, -0.01},
                          {"USD", 1.005, 1.01},
                          {"USD", 0.015, 0.02},
                          {"TZS", 1e21, 9223372036854775807.0},
                          {"TZS", -0.0, 0.0},
                          {"USD", 1e300, 9223372036854775807.0 / 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.amount));
        const double got = settings::round_to_currency(c.code, c.amount);
        EXPECT_DOUBLE_EQ(got, c.expected);
        EXPECT_FALSE(std::signbit(got) && got == 0) << "negative zero";
    }
    EXPECT_TRUE(std::isnan(settings::round_to_currency("TZS", kNotANumber)));
    EXPECT_EQ(settings::round_to_currency("TZS", -kInfinity), -kInfinity);
}

TEST(CountryProfileRounding, CashRound) {
    struct Case {
        const char* code;
        double amount;
        double expected;
    };
    const Case cases[] = {{"TZS", 1025, 1050}, {"TZS", 1024.99, 1000}, {"TZS", -1025, -1000}, {"TZS", -1025.01, -1050},
                          {"UGX", -150, -100}, {"ZAR", 12.35, 12.4},   {"USD", 0.125, 0.13},  {"XAF", 10.5, 11},
                          {"KES", 10.4, 10},   {"RWF", 15, 20},        {"TZS", -0.0, 0.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.amount));
        EXPECT_DOUBLE_EQ(settings::cash_round(c.code, c.amount), c.expected);
    }
    EXPECT_EQ(settings::cash_round("TZS", kInfinity), kInfinity);
    EXPECT_TRUE(std::isnan(settings::cash_round("TZS", kNotANumber)));
}

struct PhoneCase {
    const char* raw;
    const char* expected;  // nullptr: refused
};

void check_phones(const char* calling, int digits, std::initializer_list<PhoneCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(calling) + " | " + c.raw);
        auto got = settings::normalize_phone(c.raw, calling, static_cast<std::uint8_t>(digits));
        if (c.expected == nullptr) {
            EXPECT_FALSE(got.has_value()) << *got;
            EXPECT_FALSE(settings::phone_is_valid(c.raw, calling, static_cast<std::uint8_t>(digits)));
        } else {
            ASSERT_TRUE(got.has_value());
            EXPECT_EQ(*got, c.expected);
        }
    }
}

TEST(CountryProfilePhone, Tanzania) {
    check_phones("255", 9,
                 {{"0712 345 678", "+255712345678"},
                  {"(0712) 345-678", "+255712345678"},
                  {"+255 712 345 678", "+255712345678"},
                  {"00255712345678", "+255712345678"},
                  {"  +255.712.345.678 ", "+255712345678"},
                  {"+2550712345678", "+2550712345678"},
                  {"+44 7911 123456", "+447911123456"},
                  {"071234567", nullptr},
                  {"0012345", nullptr},
                  {"0712345678a", nullptr},
                  {"0712/345678", nullptr},
                  {"0712\t345678", nullptr},
                  {"   ", nullptr},
                  {"", nullptr},
                  {"012345678", nullptr}});
}

TEST(CountryProfilePhone, KenyaUgandaRwanda) {
    check_phones(
        "254", 9,
        {{"0722 000 111", "+254722000111"}, {"+254 110 000 111", "+254110000111"}, {"722000111", "+254722000111"}});
    check_phones("256", 9,
                 {{"0772 123 456", "+256772123456"}, {"+256772123456", "+256772123456"}, {"077212345", nullptr}});
    check_phones("250", 9,
                 {{"0788 123 456", "+250788123456"}, {"00250 788 123 456", "+250788123456"}, {"07881234567", nullptr}});
}

TEST(CountryProfilePhone, NoCallingCode) {
    check_phones("", 0,
                 {{"12345678", "12345678"},
                  {"+12345678", "+12345678"},
                  {"12345", nullptr},
                  {"+1234567", nullptr},
                  {"0012345678", "+12345678"},
                  {"1234567890123456", nullptr}});
}

TEST(CountryProfilePhone, FreeLengthCallingCode) {
    check_phones("44", 0, {{"07911 123456", "+447911123456"}, {"0123", nullptr}, {"01234", "+441234"}});
}

TEST(CountryProfilePhone, KeysAndCallingCodes) {
    EXPECT_EQ(settings::phone_key("0712 345 678", 0), "712345678");
    EXPECT_EQ(settings::phone_key("+255 712 345 678", 0), "712345678");
    EXPECT_EQ(settings::phone_key("1234", 0), "1234");
    EXPECT_EQ(settings::phone_key("+255712345678", 4), "5678");
    EXPECT_EQ(settings::normalize_calling_code("+255"), "255");
    EXPECT_EQ(settings::normalize_calling_code(" 2 55 "), "255");
    EXPECT_FALSE(settings::normalize_calling_code("0255").has_value());
    EXPECT_FALSE(settings::normalize_calling_code("25512").has_value());
    EXPECT_FALSE(settings::normalize_calling_code("").has_value());
    EXPECT_FALSE(settings::normalize_calling_code("25a").has_value());
}

TEST(CountryProfileJson, CatalogueGolden) {
    const auto catalogue = settings::country_catalogue_json();
    ASSERT_EQ(catalogue["countries"].size(), 5u);
    ASSERT_EQ(catalogue["currencies"].size(), 9u);
    EXPECT_EQ(catalogue["defaultCountry"], "TZ");
    EXPECT_EQ(
        orvik_common::json::write_json(catalogue["countries"][0]),
        R"({"callingCode":"255","code":"TZ","currency":"TZS","mobileMoneyNetworks":["M-Pesa","Mixx by Yas","Airtel Money","HaloPesa"],"mobilePrefixes":["6","7"],"name":"Tanzania","nationalDigits":9,"tax":{"label":"VAT","pricesIncludeTax":true,"ratePercent":18},"taxAuthority":"TRA","taxIdLabel":"TIN","timezone":"Africa/Dar_es_Salaam","vatNumberLabel":"VRN","vatReturnDueDay":20})");
    EXPECT_EQ(
        orvik_common::json::write_json(catalogue["countries"][4]),
        R"({"callingCode":"","code":"OTHER","currency":"USD","mobileMoneyNetworks":[],"mobilePrefixes":[],"name":"Other country","nationalDigits":0,"tax":null,"taxAuthority":"","taxIdLabel":"Tax ID","timezone":"UTC","vatNumberLabel":"VAT number","vatReturnDueDay":0})");
    EXPECT_EQ(catalogue["countries"][1]["vatNumberLabel"], nullptr);
    EXPECT_EQ(
        orvik_common::json::write_json(catalogue["currencies"][5]),
        R"({"cashChipUnit":1,"cashIncrement":0.01,"code":"USD","displayDecimals":2,"minorUnits":2,"name":"US dollar","symbol":"USD"})");
    std::vector<std::string> codes;
    for (const auto& c : catalogue["countries"]) codes.push_back(c["code"]);
    EXPECT_EQ(codes, (std::vector<std::string>{"TZ", "KE", "UG", "RW", "OTHER"}));
}

TEST(CountryProfileJson, SettingsPatch) {
    EXPECT_EQ(
        orvik_common::json::write_json(settings::country_settings_patch("XX", false)),
        R"({"currency":"TZS","pos":{"mobileMoneyNetworks":["M-Pesa","Mixx by Yas","Airtel Money","HaloPesa"]},"region":{"country":"TZ","phoneCallingCode":"255"},"tax":{"enabled":false,"label":"VAT","mode":"disabled","ratePercent":18}})");
    EXPECT_EQ(orvik_common::json::write_json(settings::country_settings_patch("KE", true)["tax"]),
              R"({"enabled":true,"label":"VAT","mode":"inclusive","ratePercent":16})");
    EXPECT_EQ(
        orvik_common::json::write_json(settings::country_settings_patch("OTHER", true)),
        R"({"currency":"USD","pos":{"mobileMoneyNetworks":[]},"region":{"country":"OTHER","phoneCallingCode":""},"tax":{"enabled":false,"mode":"disabled","ratePercent":0}})");
}

}  // namespace

namespace {

// Every multiple of 0.005 (a half cent) rounds away from zero, in both signs.
TEST(CountryProfileRounding, HalfCentStepsRoundAwayFromZero) {
    for (int k = 0; k <= 4000; ++k) {
        const double amount = k * 0.005;
        const double expected = ((k + 1) / 2) / 100.0;
        ASSERT_DOUBLE_EQ(settings::round_to_currency("USD", amount), expected) << amount;
        ASSERT_DOUBLE_EQ(settings::round_to_currency("USD", -amount), k == 0 ? 0.0 : -expected) << -amount;
    }
}

}  // namespace
