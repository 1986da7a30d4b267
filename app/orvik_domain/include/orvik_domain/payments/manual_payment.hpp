#pragma once
// Card and mobile-money payments taken on an outside terminal or phone and
// recorded by hand ("manual_external" evidence): which methods need such
// evidence, how it is cleaned and checked, the key that recognises a
// reference already recorded, and the per-method totals of the history.
// These rules are the App's own.

#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::payments {

struct ManualPaymentEvidence {
    std::string providerLabel;  // the card terminal or the mobile-money provider
    std::string reference;      // terminal reference, approval code or transaction id
    std::optional<std::string> cardLastFour;

    // Label and reference trimmed; the last four trimmed, absent when blank.
    ManualPaymentEvidence normalized() const;
    bool operator==(const ManualPaymentEvidence&) const = default;
};

// One recorded payment of the manual payments history.
struct ManualPaymentLedgerEntry {
    std::string paymentMethodId;
    double amount = 0;  // negative for an adjustment

    bool operator==(const ManualPaymentLedgerEntry&) const = default;
};

struct ManualPaymentMethodSummary {
    std::string paymentMethodId;
    double recorded = 0;     // the sum of the positive amounts
    double adjustments = 0;  // the sum of the negative amounts, as a positive figure
    double net = 0;          // the sum of all amounts

    bool operator==(const ManualPaymentMethodSummary&) const = default;
};

// "card" and "mobile_money", matched exactly.
bool requiresManualPaymentEvidence(const std::string& methodId);
// The first problem of the normalised evidence as a sentence, or none.
std::optional<std::string> validateManualPaymentEvidence(const ManualPaymentEvidence& evidence,
                                                         const std::string& methodId);
// Method, provider and reference joined by "|": trimmed and lower-cased, the
// reference without any white space.
std::string manualPaymentReferenceKey(const std::string& methodId, const std::string& providerLabel,
                                      const std::string& reference);
// The sentence that refuses a sale whose manual reference is already recorded.
std::string duplicateManualReferenceMessage(const std::string& methodId);
// One summary per method, sorted by method id.
std::vector<ManualPaymentMethodSummary> summarizeManualPayments(const std::vector<ManualPaymentLedgerEntry>& entries);

}  // namespace orvik_domain::payments
