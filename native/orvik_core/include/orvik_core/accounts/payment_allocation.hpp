#pragma once
// Spreading a payment over a party's open documents, the allocation record a
// payment keeps ("allocations_json"), and the undoing of it.

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_core::accounts {

struct PayableDocument {
    std::string id;
    std::string party_id;
    std::string status;    // "void", "draft" and "cancelled" are never paid
    nlohmann::json total;  // a number, or a text read as one
    nlohmann::json paid;
};

struct PaymentAllocation {
    std::string document_id;
    double applied = 0;     // for a reversal: the amount taken back
    double paid_after = 0;  // the document's paid after this step
};

struct AllocationResult {
    std::vector<PaymentAllocation> allocations;
    double remaining = 0;
};

// (document id, applied) as read back from a stored record.
using AllocationEntry = std::pair<std::string, double>;

// Pays the listed documents in the given order. With a document to pay only
// that document is a candidate, whatever its party. Nothing is rounded.
AllocationResult allocate_payment(std::span<const PayableDocument> documents, std::string_view party_id,
                                  const std::optional<std::string>& document_to_pay, const nlohmann::json& amount);

// max(total - paid, 0); 0 when that is not a number.
double document_balance(const nlohmann::json& total, const nlohmann::json& paid);

// [{"applied":250.0,"documentId":"so-1"}, ...]; store its compact text.
nlohmann::json allocation_record(std::span<const PaymentAllocation> allocations);
std::string allocation_record_text(std::span<const PaymentAllocation> allocations);

// The whole record, or nothing when any part of it is unreadable.
std::optional<std::vector<AllocationEntry>> parse_allocation_record(const std::optional<std::string>& text);

// What reversing each recorded allocation takes back from its document;
// entries whose document is not listed are left out.
std::vector<PaymentAllocation> plan_payment_reversal(std::span<const AllocationEntry> entries,
                                                     std::span<const PayableDocument> documents);

}  // namespace orvik_core::accounts
