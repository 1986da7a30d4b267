#pragma once
// Printable drafts of quotes, sales orders and purchase orders: the core's draft rule turns a
// document source and the shop's branding into the content of one page document; the party's
// printed tax ids and the due date are added to the draft afterwards.

#include "orvik_bridge/api/domain/documents.hpp"

#include <optional>
#include <string>
#include <vector>

namespace orvik_domain::documents {

// The kind of business document a design and a branding belong to.
enum class DocumentTemplateKind { invoice, quote, salesOrder, purchaseOrder };

using DocumentSourceLine = orvik_bridge::api::domain::DomainDocumentSourceLine;
using DocumentSource = orvik_bridge::api::domain::DomainDocumentSource;
using DocumentBranding = orvik_bridge::api::domain::DomainDocumentBranding;

struct DocumentPartyTaxId {
    std::string label;  // e.g. "TIN"
    std::string value;

    bool operator==(const DocumentPartyTaxId&) const = default;
};

struct DocumentDraft {
    // What the core's draft rule built: title ("kind"), number, party, lines, totals, branding.
    orvik_bridge::api::domain::DomainDocumentDraft content;
    // The party's tax identifiers printed under the party; empty when built.
    std::vector<DocumentPartyTaxId> partyTaxIds;
    // "YYYY-MM-DD"; none when built.
    std::optional<std::string> dueDate;

    bool operator==(const DocumentDraft&) const = default;
};

DocumentDraft purchaseOrderDocumentDraft(const DocumentSource& source, const std::optional<DocumentBranding>& branding);
DocumentDraft salesQuoteDocumentDraft(const DocumentSource& source, const std::optional<DocumentBranding>& branding);
DocumentDraft salesOrderDocumentDraft(const DocumentSource& source, const std::optional<DocumentBranding>& branding);

}  // namespace orvik_domain::documents
