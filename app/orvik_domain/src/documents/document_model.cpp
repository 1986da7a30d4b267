#include "orvik_domain/documents/document_model.hpp"

namespace orvik_domain::documents {

namespace core = orvik_bridge::api::domain;

// No builder of the App fills the party's e-mail or addresses.
DocumentDraft purchaseOrderDocumentDraft(const DocumentSource& source,
                                         const std::optional<DocumentBranding>& branding) {
    return {core::domain_purchase_order_document_draft(source, branding, std::nullopt), {}, std::nullopt};
}

DocumentDraft salesQuoteDocumentDraft(const DocumentSource& source, const std::optional<DocumentBranding>& branding) {
    return {core::domain_sales_quote_document_draft(source, branding, std::nullopt), {}, std::nullopt};
}

DocumentDraft salesOrderDocumentDraft(const DocumentSource& source, const std::optional<DocumentBranding>& branding) {
    return {core::domain_sales_order_document_draft(source, branding, std::nullopt, std::nullopt, std::nullopt),
            {},
            std::nullopt};
}

}  // namespace orvik_domain::documents
