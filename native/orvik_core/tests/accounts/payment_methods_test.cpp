#include "orvik_core/accounts/payment_methods.hpp"

#include <gtest/gtest.h>

namespace accounts = orvik_core::accounts;

namespace {

TEST(PaymentMethods, CatalogueAndOptions) {
    EXPECT_EQ(accounts::payment_method_catalog({"cash", "voucher", "voucher", "m_pesa"}),
              (std::vector<std::string>{"bank", "card", "cash", "mobile_money", "other", "voucher", "m_pesa"}));
    const auto options = accounts::payment_method_options({"cash", "mobile_wallet"}, {{"cash", "Cash in hand"}});
    ASSERT_EQ(options.size(), 2u);
    EXPECT_EQ(options[0].label, "Cash in hand");
    EXPECT_EQ(options[1].label, "Mobile Wallet");
}

TEST(PaymentMethods, Labels) {
    struct Case {
        accounts::CustomLabels labels;
        const char* id;
        const char* expected;
    };
    const Case cases[] = {{{}, "mobile_money", "Mobile money"},
                          {{}, "mobile_wallet", "Mobile Wallet"},
                          {{{"cash", "Till cash"}}, "cash", "Till cash"},
                          {{{"x", ""}}, "x", ""},
                          {{}, "___", ""},
                          {{}, "lipa__na_simu", "Lipa Na Simu"},
                          {{}, "\xC3\xA9tage", "\xC3\x89tage"}};
    for (const auto& c : cases) EXPECT_EQ(accounts::payment_method_label(c.labels, c.id), c.expected) << c.id;
    EXPECT_TRUE(accounts::is_built_in_payment_method("cash"));
    EXPECT_FALSE(accounts::is_built_in_payment_method("Cash"));
    EXPECT_FALSE(accounts::is_built_in_payment_method("mobile money"));
}

TEST(PaymentMethods, IdFromLabel) {
    EXPECT_EQ(accounts::payment_method_id_from_label("  Lipa na M-Pesa! ", {}), "lipa_na_m_pesa");
    EXPECT_EQ(accounts::payment_method_id_from_label("?!  ", {}), "payment");
    EXPECT_EQ(accounts::payment_method_id_from_label("", {"payment"}), "payment_2");
    EXPECT_EQ(accounts::payment_method_id_from_label("", {"payment", "payment_2"}), "payment_3");
    EXPECT_EQ(accounts::payment_method_id_from_label("caf\xC3\xA9\xC3\xA9 bar", {}), "caf_bar");
    EXPECT_EQ(accounts::payment_method_id_from_label(std::string(60, 'a'), {}), std::string(40, 'a'));
    EXPECT_EQ(accounts::payment_method_id_from_label(std::string(39, 'a') + " b", {}), std::string(39, 'a') + "_");
}

}  // namespace
