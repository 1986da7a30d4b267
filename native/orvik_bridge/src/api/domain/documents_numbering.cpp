// Document balances, next document numbers and number prefixes.

#include <nlohmann/json.hpp>

#include "api/domain/frame_guard.hpp"
#include "orvik_bridge/api/domain/documents.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "orvik_core/accounts/payment_allocation.hpp"
#include "orvik_core/sales/document_numbering.hpp"

namespace orvik_bridge::api::domain {

namespace {

namespace numbering_sales = orvik_core::sales;

std::vector<numbering_sales::DocumentNumberRecord> numbering_records(
    const std::vector<DomainDocumentNumberRecord>& records) {
    std::vector<numbering_sales::DocumentNumberRecord> out;
    out.reserve(records.size());
    for (const auto& r : records) out.push_back({r.number, r.id});
    return out;
}

}  // namespace

double domain_document_balance(const std::string& total_json, const std::string& paid_json) {
    return fallible([&] {
        const auto total = orvik_common::json::parse(total_json);
        const auto paid = orvik_common::json::parse(paid_json);
        return orvik_core::accounts::document_balance(total, paid);
    });
}

std::string domain_next_document_number(const std::string& prefix,
                                        const std::vector<DomainDocumentNumberRecord>& records) {
    return infallible([&] { return numbering_sales::next_document_number(prefix, numbering_records(records)); });
}

std::string domain_next_configured_document_number(const std::string& prefix_json, const std::string& digits_json,
                                                   const std::vector<DomainDocumentNumberRecord>& records) {
    return fallible([&] {
        const auto prefix = orvik_common::json::parse(prefix_json);
        const auto digits = orvik_common::json::parse(digits_json);
        return numbering_sales::next_configured_document_number(prefix, digits, numbering_records(records));
    });
}

std::string domain_normalize_doc_prefix(const std::string& value_json, const std::string& fallback) {
    return fallible(
        [&] { return numbering_sales::normalize_doc_prefix(orvik_common::json::parse(value_json), fallback); });
}

}  // namespace orvik_bridge::api::domain
