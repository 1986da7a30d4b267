#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "orvik_bridge/api/domain/shifts.hpp"
#include "orvik_domain/payments/manual_payment.hpp"
#include "orvik_domain/payments/payment_methods.hpp"

namespace orvik_domain::payments {
namespace {

namespace core = orvik_bridge::api::domain;

TEST(ManualPaymentTest, EvidenceIsNormalisedAndCheckedInOrder) {
    EXPECT_TRUE(requiresManualPaymentEvidence("card"));
    EXPECT_TRUE(requiresManualPaymentEvidence("mobile_money"));
    for (const std::string other : {"Card", "cash", "bank", " card", ""})
        EXPECT_FALSE(requiresManualPaymentEvidence(other)) << other;

    EXPECT_EQ((ManualPaymentEvidence{"  Till 2 ", " ab 12 ", "  "}.normalized()),
              (ManualPaymentEvidence{"Till 2", "ab 12", std::nullopt}));
    EXPECT_EQ((ManualPaymentEvidence{"x", "y", " 1234 "}.normalized().cardLastFour),
              std::optional<std::string>("1234"));

    struct Case {
        const char* name;
        ManualPaymentEvidence evidence;
        std::string method;
        std::optional<std::string> problem;
    };
    const std::vector<Case> cases = {
        {"blank provider, mobile", {"   ", "tx1", std::nullopt}, "mobile_money", "Enter the mobile-money provider."},
        {"blank provider, card", {"", "", std::nullopt}, "card", "Enter the card terminal or provider."},
        {"blank provider, other", {"", "r", std::nullopt}, "bank", "Enter the mobile-money provider."},
        {"card without reference",
         {"Till 2", "  ", std::nullopt},
         "card",
         "Enter the terminal reference or approval code."},
        {"mobile without reference, blank digits", {"M-Pesa", "", "  "}, "mobile_money", std::nullopt},
        {"digits on a mobile payment",
         {"M-Pesa", "tx", "1234"},
         "mobile_money",
         "Card digits can only be recorded for a card payment."},
        {"digits on a bank payment",
         {"Bank", "tx", "1234"},
         "bank",
         "Card digits can only be recorded for a card payment."},
        {"letter among digits", {"Till 2", "ap1", "12a4"}, "card", "Card last four must contain exactly four digits."},
        {"five digits", {"Till 2", "ap1", "12345"}, "card", "Card last four must contain exactly four digits."},
        {"non-ascii digits",
         {"Till 2", "ap1", "\u0661\u0662\u0663\u0664"},
         "card",
         "Card last four must contain exactly four digits."},
        {"padded digits", {"Till 2", "ap1", " 1234 "}, "card", std::nullopt},
        {"card complete", {"Till 2", "ap1", std::nullopt}, "card", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validateManualPaymentEvidence(c.evidence, c.method), c.problem);
    }
}

TEST(ManualPaymentTest, ReferenceKeysAndDuplicateSentences) {
    struct Case {
        std::string method, provider, reference, key;
    };
    const std::vector<Case> cases = {
        {"card", " Till 2 ", "ab 12 34", "card|till 2|ab1234"},
        {" Mobile_Money ", "M-PESA", " QK 7\t8\n9 ", "mobile_money|m-pesa|qk789"},
        {"card", "", "", "card||"},
        {"card", "\u00c9tal", "\u00c9 1", "card|\u00e9tal|\u00e91"},
    };
    for (const auto& c : cases) EXPECT_EQ(manualPaymentReferenceKey(c.method, c.provider, c.reference), c.key) << c.key;
    EXPECT_EQ(duplicateManualReferenceMessage("card"),
              "That terminal reference was already recorded. Check it before charging.");
    EXPECT_EQ(duplicateManualReferenceMessage("mobile_money"),
              "That mobile-money reference was already recorded. Check it before charging.");
}

TEST(ManualPaymentTest, SummariesPerMethodSortedById) {
    EXPECT_EQ(summarizeManualPayments({{"card", 100}, {"cash", 50}, {"card", -30}, {"card", 20}}),
              (std::vector<ManualPaymentMethodSummary>{{"card", 120, 30, 90}, {"cash", 50, 0, 50}}));
    EXPECT_EQ(
        summarizeManualPayments({{"mobile_money", -5}, {"bank", 0}, {"Card", 10}}),
        (std::vector<ManualPaymentMethodSummary>{{"Card", 10, 0, 10}, {"bank", 0, 0, 0}, {"mobile_money", 0, 5, -5}}));
    EXPECT_TRUE(summarizeManualPayments({}).empty());
}

TEST(PaymentMethodsTest, OptionsAreTheCoreAnswers) {
    const std::map<std::string, std::string> labels = {{"cash", "Pesa taslimu"}};
    const std::vector<std::vector<std::string>> idLists = {
        {"cash", "store_credit_note"}, {"card", "card"}, {"mobile_money", "bank", "other"}, {"__gift__card_"}, {}};
    for (const auto& ids : idLists) {
        std::vector<PaymentMethodOption> coreOptions;
        for (const auto& o : core::domain_payment_method_options(ids, labels)) coreOptions.push_back({o.id, o.label});
        EXPECT_EQ(paymentMethodOptions(ids, labels), coreOptions);
    }
    EXPECT_EQ(paymentMethodOptions({"cash", "store_credit_note"}, labels),
              (std::vector<PaymentMethodOption>{{"cash", "Pesa taslimu"}, {"store_credit_note", "Store Credit Note"}}));
    const auto twice = paymentMethodOptions({"card", "card"}, {});
    ASSERT_EQ(twice.size(), 2U);
    EXPECT_EQ(twice[0], twice[1]);
    EXPECT_NE(twice[0], (PaymentMethodOption{"card", "card"}));
    std::ostringstream text;
    text << twice[0];
    EXPECT_EQ(text.str(), "PaymentMethodOption(card, Card)");
}

}  // namespace
}  // namespace orvik_domain::payments
