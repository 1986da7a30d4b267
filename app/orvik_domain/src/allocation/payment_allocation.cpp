#include "orvik_domain/allocation/payment_allocation.hpp"

#include <nlohmann/json.hpp>

#include "orvik_bridge/api/domain/documents.hpp"
#include "orvik_bridge/api/domain/invoicing.hpp"
#include "orvik_bridge/api/domain/revisions.hpp"
#include "support/json_answer.hpp"

namespace orvik_domain::allocation {

namespace core = orvik_bridge::api::domain;

namespace {

// JSON writes NaN and the infinities as null, which the core reads as nothing.
std::string allocation_amount_text(double amount) { return nlohmann::json(amount).dump(); }

std::string discount_lines_text(const std::vector<DiscountLine>& lines) {
    nlohmann::json list = nlohmann::json::array();
    for (const DiscountLine& line : lines) list.push_back({{"quantity", line.quantity}, {"unitPrice", line.unitPrice}});
    return list.dump();
}

}  // namespace

nlohmann::json PaymentAllocation::toJson() const {
    return {{"documentId", documentId}, {"applied", applied}, {"paidAfter", paidAfter}};
}

nlohmann::json AllocationResult::toJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const PaymentAllocation& allocation : allocations) list.push_back(allocation.toJson());
    return {{"allocations", list}, {"unapplied", unapplied}};
}

AllocationResult allocatePayment(double amount, const std::optional<std::string>& preferredDocumentId,
                                 const std::vector<PayableDocument>& documents, const std::string& partyId) {
    std::vector<core::DomainPayableDocument> coreDocuments;
    coreDocuments.reserve(documents.size());
    for (const PayableDocument& document : documents)
        coreDocuments.push_back({document.id, document.partyId, document.status.value_or(""),
                                 allocation_amount_text(document.total), allocation_amount_text(document.paid)});
    const core::DomainAllocationResult answer =
        core::domain_allocate_payment(coreDocuments, partyId, preferredDocumentId, allocation_amount_text(amount));
    AllocationResult result;
    for (const core::DomainPaymentAllocation& allocation : answer.allocations)
        result.allocations.push_back({allocation.document_id, allocation.applied, allocation.paid_after});
    result.unapplied = answer.unallocated;
    return result;
}

std::vector<PrintedTaxId> customerTaxIdsOnDocument(const std::string& shopCountryCode, const std::string& documentTitle,
                                                   const std::optional<std::string>& taxpayerNumber,
                                                   const std::optional<std::string>& vatRegistrationNumber) {
    std::vector<PrintedTaxId> out;
    for (const nlohmann::json& entry : support::decodeObjectList(core::domain_customer_tax_ids_on_document(
             shopCountryCode, documentTitle, taxpayerNumber, vatRegistrationNumber)))
        out.push_back({entry.at("label").get<std::string>(), entry.at("value").get<std::string>()});
    return out;
}

std::optional<std::int64_t> normalizeTermsDays(std::optional<double> days) {
    return core::domain_normalize_terms_days(days);
}

double normalizeDiscountPercent(double percent) { return core::domain_normalize_discount_percent(percent); }

std::optional<double> startingOrderDiscountPercent(double customerPercent) {
    return core::domain_starting_order_discount_percent(customerPercent);
}

double orderDiscountAmount(const std::vector<DiscountLine>& lines, const std::string& discountType,
                           double discountValue) {
    return core::domain_order_discount_amount(discount_lines_text(lines), discountType, discountValue);
}

std::vector<LineDiscount> allocateOrderDiscount(const std::vector<DiscountLine>& lines, const std::string& discountType,
                                                double discountValue) {
    std::vector<LineDiscount> out;
    for (const nlohmann::json& entry : support::decodeObjectList(
             core::domain_allocate_order_discount(discount_lines_text(lines), discountType, discountValue))) {
        LineDiscount line;
        line.lineTotal = entry.at("lineTotal").get<double>();
        if (entry.contains("type") && entry["type"].is_string()) line.type = entry["type"].get<std::string>();
        if (entry.contains("value") && entry["value"].is_number()) line.value = entry["value"].get<double>();
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace orvik_domain::allocation
