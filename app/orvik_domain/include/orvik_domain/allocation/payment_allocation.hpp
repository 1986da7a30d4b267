#pragma once
// Spreading a customer's or supplier's payment over the documents it pays,
// and the small party rules of the order and customer forms: printed tax ids,
// payment-terms days, discount percents and the order-level discount. Every
// rule is the core's; these fronts convert.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::allocation {

struct PayableDocument {
    std::string id;
    std::string partyId;  // the customer or supplier the document belongs to
    std::optional<std::string> status;
    double total = 0;
    double paid = 0;

    bool operator==(const PayableDocument&) const = default;
};

struct PaymentAllocation {
    std::string documentId;
    double applied = 0;    // the part of the payment put on the document
    double paidAfter = 0;  // the document's paid amount after it

    nlohmann::json toJson() const;
    bool operator==(const PaymentAllocation&) const = default;
};

struct AllocationResult {
    std::vector<PaymentAllocation> allocations;  // in allocation order
    double unapplied = 0;                        // the part of the payment left over

    nlohmann::json toJson() const;
    bool operator==(const AllocationResult&) const = default;
};

// With a preferred document only that one is paid, whatever its party;
// otherwise the party's documents in the given order.
AllocationResult allocatePayment(double amount, const std::optional<std::string>& preferredDocumentId,
                                 const std::vector<PayableDocument>& documents, const std::string& partyId);

struct PrintedTaxId {
    std::string label;
    std::string value;

    bool operator==(const PrintedTaxId&) const = default;
};

// Only "Sales order" and "Invoice" print the customer's tax ids.
std::vector<PrintedTaxId> customerTaxIdsOnDocument(const std::string& shopCountryCode, const std::string& documentTitle,
                                                   const std::optional<std::string>& taxpayerNumber,
                                                   const std::optional<std::string>& vatRegistrationNumber);

// A whole number from 0 to 365; nothing otherwise.
std::optional<std::int64_t> normalizeTermsDays(std::optional<double> days);
// A finite percent above 0 held to 100 at two decimals; 0 otherwise.
double normalizeDiscountPercent(double percent);
// The percent a new order of the customer starts with; nothing when none.
std::optional<double> startingOrderDiscountPercent(double customerPercent);

struct DiscountLine {
    double quantity = 0;
    double unitPrice = 0;

    bool operator==(const DiscountLine&) const = default;
};

struct LineDiscount {
    double lineTotal = 0;
    std::optional<std::string> type;  // "percent" or "amount"; absent without a discount
    std::optional<double> value;      // the percent, or the line's share of the amount

    bool operator==(const LineDiscount&) const = default;
};

double orderDiscountAmount(const std::vector<DiscountLine>& lines, const std::string& discountType,
                           double discountValue);
// One per line, in order.
std::vector<LineDiscount> allocateOrderDiscount(const std::vector<DiscountLine>& lines, const std::string& discountType,
                                                double discountValue);

}  // namespace orvik_domain::allocation
