#include "orvik_domain/payments/manual_payment.hpp"

#include <algorithm>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_domain::payments {

namespace {

using orvik_core::text::trim_ecma;

bool isFourAsciiDigits(const std::string& text) {
    return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string withoutWhiteSpace(const std::string& text) {
    std::vector<char32_t> kept;
    for (const char32_t c : orvik_core::text::code_points(text))
        if (!orvik_core::text::is_ecma_space(c)) kept.push_back(c);
    return orvik_core::text::to_utf8(kept);
}

}  // namespace

ManualPaymentEvidence ManualPaymentEvidence::normalized() const {
    std::optional<std::string> lastFour;
    if (cardLastFour) {
        std::string trimmed = trim_ecma(*cardLastFour);
        if (!trimmed.empty()) lastFour = std::move(trimmed);
    }
    return {trim_ecma(providerLabel), trim_ecma(reference), std::move(lastFour)};
}

bool requiresManualPaymentEvidence(const std::string& methodId) {
    return methodId == "card" || methodId == "mobile_money";
}

std::optional<std::string> validateManualPaymentEvidence(const ManualPaymentEvidence& evidence,
                                                         const std::string& methodId) {
    const ManualPaymentEvidence clean = evidence.normalized();
    const bool card = methodId == "card";
    if (clean.providerLabel.empty())
        return card ? "Enter the card terminal or provider." : "Enter the mobile-money provider.";
    // A mobile-money payment may go without a reference.
    if (clean.reference.empty() && card) return "Enter the terminal reference or approval code.";
    if (clean.cardLastFour && !card) return "Card digits can only be recorded for a card payment.";
    if (clean.cardLastFour && !isFourAsciiDigits(*clean.cardLastFour))
        return "Card last four must contain exactly four digits.";
    return std::nullopt;
}

std::string manualPaymentReferenceKey(const std::string& methodId, const std::string& providerLabel,
                                      const std::string& reference) {
    using orvik_core::text::lower;
    return lower(trim_ecma(methodId)) + "|" + lower(trim_ecma(providerLabel)) + "|" +
           lower(withoutWhiteSpace(reference));
}

std::string duplicateManualReferenceMessage(const std::string& methodId) {
    return std::string("That ") + (methodId == "card" ? "terminal" : "mobile-money") +
           " reference was already recorded. Check it before charging.";
}

std::vector<ManualPaymentMethodSummary> summarizeManualPayments(const std::vector<ManualPaymentLedgerEntry>& entries) {
    std::vector<ManualPaymentMethodSummary> summaries;
    for (const auto& entry : entries) {
        auto found = std::find_if(summaries.begin(), summaries.end(), [&](const ManualPaymentMethodSummary& s) {
            return s.paymentMethodId == entry.paymentMethodId;
        });
        if (found == summaries.end()) {
            summaries.push_back({entry.paymentMethodId, 0, 0, 0});
            found = std::prev(summaries.end());
        }
        if (entry.amount > 0) found->recorded += entry.amount;
        if (entry.amount < 0) found->adjustments += -entry.amount;
        found->net += entry.amount;
    }
    std::stable_sort(summaries.begin(), summaries.end(), [](const auto& a, const auto& b) {
        return orvik_core::text::utf16_units(a.paymentMethodId) < orvik_core::text::utf16_units(b.paymentMethodId);
    });
    return summaries;
}

}  // namespace orvik_domain::payments
