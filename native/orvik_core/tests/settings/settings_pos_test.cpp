#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "orvik_core/settings/settings_normalize.hpp"

using nlohmann::json;
namespace settings = orvik_core::settings;

namespace {

json pos_section(json section) { return settings::normalize_orvik_settings({{"pos", std::move(section)}}, "")["pos"]; }

TEST(SettingsPos, PaymentMethodIds) {
    struct Case {
        json value;
        std::string expected;
    };
    const Case cases[] = {{" Mobile Money ", "mobile_money"},
                          {"M-Pesa!", "m_pesa"},
                          {"Lipa  na/Simu", "lipa_na_simu"},
                          {"___", ""},
                          {42, ""},
                          {std::string(60, 'q'), std::string(48, 'q')},
                          {std::string(47, 'q') + " r", std::string(47, 'q') + "_"}};
    for (const auto& c : cases) EXPECT_EQ(settings::normalize_payment_method_id(&c.value), c.expected) << c.value;
    EXPECT_EQ(settings::normalize_payment_method_id(nullptr), "");
}

TEST(SettingsPos, EnabledDefaultAndLabels) {
    EXPECT_EQ(pos_section({{"enabledPaymentMethods", {"Cash", "cash", " CARD ", "", 5}}})["enabledPaymentMethods"],
              json({"cash", "card"}));
    const json defaults = {"cash", "card", "mobile_money", "bank", "other"};
    EXPECT_EQ(pos_section({{"enabledPaymentMethods", json::array()}})["enabledPaymentMethods"], defaults);
    EXPECT_EQ(pos_section({{"enabledPaymentMethods", {"!!"}}})["enabledPaymentMethods"], defaults);
    EXPECT_EQ(pos_section({{"enabledPaymentMethods", {"card", "cash"}}})["enabledPaymentMethods"],
              json({"card", "cash"}));

    EXPECT_EQ(pos_section({{"enabledPaymentMethods", {"cash", "card"}},
                           {"defaultPaymentMethod", "Card"}})["defaultPaymentMethod"],
              "card");
    EXPECT_EQ(pos_section({{"enabledPaymentMethods", {"cash", "card"}},
                           {"defaultPaymentMethod", "bank"}})["defaultPaymentMethod"],
              "cash");
    EXPECT_EQ(pos_section({{"enabledPaymentMethods", {"card", "bank"}}})["defaultPaymentMethod"], "card");
    EXPECT_EQ(pos_section(json::object())["defaultPaymentMethod"], "cash");

    const json labels = pos_section({{"paymentMethodLabels",
                                      {{"cash", " Cash in hand "},
                                       {"Mobile Money", "Pesa"},
                                       {"voucher", "Voucher"},
                                       {"card", "   "},
                                       {"bank", std::string(70, 'b')}}}})["paymentMethodLabels"];
    EXPECT_EQ(labels["cash"], "Cash in hand");
    EXPECT_EQ(labels["mobile_money"], "Mobile money");
    EXPECT_EQ(labels["voucher"], "Voucher");
    EXPECT_EQ(labels["card"], "Card");
    EXPECT_EQ(labels["bank"], std::string(60, 'b'));
    EXPECT_EQ(pos_section({{"enabledPaymentMethods", {"m_pesa"}}})["paymentMethodLabels"],
              json({{"m_pesa", "M Pesa"}}));
}

TEST(SettingsPos, NumbersIdsAndLists) {
    struct Case {
        const char* key;
        json value;
        json expected;
    };
    const Case cases[] = {{"creditDefaultLimit", -500, 0},
                          {"creditDefaultLimit", "250,000", 250000},
                          {"creditShopLimit", 1e12, 1000000000000},
                          {"creditTermsDays", 400, 365},
                          {"creditTermsDays", -3, 0},
                          {"creditTermsDays", 14.5, 15},
                          {"creditTermsDays", "14", 14},
                          {"creditTermsDays", nullptr, 30},
                          {"defaultCustomerId", "", nullptr},
                          {"defaultCustomerId", 12, nullptr},
                          {"defaultCustomerId", " c-1 ", " c-1 "},
                          {"requireShift", "false", true},
                          {"ticketNamePresets", "x", json::array()}};
    for (const auto& c : cases)
        EXPECT_EQ(pos_section({{c.key, c.value}})[c.key], c.expected) << c.key << " " << c.value;

    EXPECT_EQ(pos_section({{"ticketNamePresets", {"Table 1", "table 1", " Bar ", ""}}})["ticketNamePresets"],
              json({"Table 1", "Bar"}));
    json thirty = json::array();
    for (int i = 0; i < 30; ++i) thirty.push_back("T" + std::to_string(i));
    EXPECT_EQ(pos_section({{"ticketNamePresets", thirty}})["ticketNamePresets"].size(), 24u);

    EXPECT_EQ(pos_section({{"mobileMoneyNetworks", {"M-Pesa", "m-pesa", " Airtel Money "}}})["mobileMoneyNetworks"],
              json({"M-Pesa", "Airtel Money"}));
    EXPECT_FALSE(pos_section({{"mobileMoneyNetworks", "M-Pesa"}}).contains("mobileMoneyNetworks"));
    EXPECT_FALSE(pos_section(json::object()).contains("mobileMoneyNetworks"));
    EXPECT_EQ(pos_section({{"mobileMoneyNetworks", json::array()}})["mobileMoneyNetworks"], json::array());
    json fifteen = json::array();
    for (int i = 0; i < 15; ++i) fifteen.push_back("N" + std::to_string(i));
    EXPECT_EQ(pos_section({{"mobileMoneyNetworks", fifteen}})["mobileMoneyNetworks"].size(), 12u);
}

TEST(SettingsPos, OutOfStockFollowsInventory) {
    for (const json& input :
         {json::object(), json({{"pos", {{"allowOutOfStockSales", false}}}}),
          json({{"inventory", {{"allowNegativeStock", false}}}, {"pos", {{"allowOutOfStockSales", true}}}})}) {
        const json out = settings::normalize_orvik_settings(input, "");
        EXPECT_EQ(out["pos"]["allowOutOfStockSales"], out["inventory"]["allowNegativeStock"]) << input;
    }
}

}  // namespace
