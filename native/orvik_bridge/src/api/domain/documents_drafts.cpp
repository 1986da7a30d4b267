// Printable drafts of sales orders, quotes, invoices and purchase orders, and
// the total lines printed under them.

#include "api/domain/frame_guard.hpp"
#include "orvik_bridge/api/domain/documents.hpp"
#include "orvik_core/sales/document_model.hpp"

namespace orvik_bridge::api::domain {

namespace {

namespace drafts_sales = orvik_core::sales;

drafts_sales::DocumentSourceLine drafts_core_line(const DomainDocumentSourceLine& line) {
    return {line.sku, line.description, line.quantity, line.unit_price, line.line_total};
}

DomainDocumentSourceLine drafts_domain_line(const drafts_sales::DocumentSourceLine& line) {
    return {line.code, line.description, line.quantity, line.unit_price, line.line_total};
}

drafts_sales::DocumentSource document_source(const DomainDocumentSource& s) {
    drafts_sales::DocumentSource out;
    out.id = s.id;
    out.number = s.number;
    out.date = s.date;
    out.status = s.status;
    out.party_name = s.party_name;
    out.subtotal = s.subtotal;
    out.total = s.total;
    out.tax = s.tax;
    out.freight = s.freight;
    out.paid = s.paid;
    out.notes = s.notes;
    out.terms = s.terms;
    out.sales_rep = s.sales_rep;
    out.reference = s.reference;
    out.lines.reserve(s.lines.size());
    for (const auto& line : s.lines) out.lines.push_back(drafts_core_line(line));
    return out;
}

std::optional<drafts_sales::DocumentBranding> drafts_core_branding(const std::optional<DomainDocumentBranding>& b) {
    if (!b) return std::nullopt;
    return drafts_sales::DocumentBranding{b->accent_color,    b->company_name,  b->logo,          b->theme,
                                          b->company_address, b->company_phone, b->company_email, b->company_website,
                                          b->company_tax_id,  b->footer_text};
}

std::optional<DomainDocumentBranding> drafts_domain_branding(const std::optional<drafts_sales::DocumentBranding>& b) {
    if (!b) return std::nullopt;
    return DomainDocumentBranding{b->accent_color,    b->company_name,  b->logo,          b->theme,
                                  b->company_address, b->company_phone, b->company_email, b->company_website,
                                  b->company_tax_id,  b->footer_text};
}

DomainDocumentDraft domain_document_draft(const drafts_sales::DocumentDraft& d) {
    DomainDocumentDraft out;
    out.kind = d.kind;
    out.number = d.number;
    out.date = d.date;
    out.status = d.status;
    out.party_label = d.party_label;
    out.party_name = d.party_name;
    out.total = d.total;
    out.total_label = d.total_label;
    out.lines.reserve(d.lines.size());
    for (const auto& line : d.lines) out.lines.push_back(drafts_domain_line(line));
    out.branding = drafts_domain_branding(d.branding);
    out.party_address = d.party_address;
    out.ship_to = d.ship_to;
    out.reference = d.reference;
    out.source_id = d.document_id;
    out.party_email = d.party_email;
    out.notes = d.notes;
    out.sales_rep = d.sales_rep;
    out.terms = d.terms;
    if (d.totals) {
        out.total_lines.emplace();
        for (const auto& t : *d.totals) out.total_lines->push_back({t.label, t.amount});
    }
    return out;
}

drafts_sales::DocumentDraft drafts_core_draft(const DomainDocumentDraft& d) {
    drafts_sales::DocumentDraft out;
    out.kind = d.kind;
    out.number = d.number;
    out.date = d.date;
    out.status = d.status;
    out.party_label = d.party_label;
    out.party_name = d.party_name;
    out.total = d.total;
    out.total_label = d.total_label;
    out.lines.reserve(d.lines.size());
    for (const auto& line : d.lines) out.lines.push_back(drafts_core_line(line));
    out.branding = drafts_core_branding(d.branding);
    out.party_address = d.party_address;
    out.ship_to = d.ship_to;
    out.reference = d.reference;
    out.document_id = d.source_id;
    out.party_email = d.party_email;
    out.notes = d.notes;
    out.sales_rep = d.sales_rep;
    out.terms = d.terms;
    if (d.total_lines) {
        out.totals.emplace();
        for (const auto& t : *d.total_lines) out.totals->push_back({t.label, t.amount});
    }
    return out;
}

}  // namespace

DomainDocumentDraft domain_sales_order_document_draft(const DomainDocumentSource& source,
                                                      const std::optional<DomainDocumentBranding>& branding,
                                                      const std::optional<std::string>& party_email,
                                                      const std::optional<std::string>& party_address,
                                                      const std::optional<std::string>& ship_to) {
    return infallible([&] {
        return domain_document_draft(drafts_sales::sales_order_document_draft(
            document_source(source), drafts_core_branding(branding), party_email, party_address, ship_to));
    });
}

DomainDocumentDraft domain_sales_quote_document_draft(const DomainDocumentSource& source,
                                                      const std::optional<DomainDocumentBranding>& branding,
                                                      const std::optional<std::string>& party_email) {
    return infallible([&] {
        return domain_document_draft(drafts_sales::sales_quote_document_draft(
            document_source(source), drafts_core_branding(branding), party_email));
    });
}

DomainDocumentDraft domain_invoice_document_draft(const DomainDocumentSource& source,
                                                  const std::optional<DomainDocumentBranding>& branding,
                                                  const std::optional<std::string>& party_email) {
    return infallible([&] {
        return domain_document_draft(
            drafts_sales::invoice_document_draft(document_source(source), drafts_core_branding(branding), party_email));
    });
}

DomainDocumentDraft domain_purchase_order_document_draft(const DomainDocumentSource& source,
                                                         const std::optional<DomainDocumentBranding>& branding,
                                                         const std::optional<std::string>& party_email) {
    return infallible([&] {
        return domain_document_draft(drafts_sales::purchase_order_document_draft(
            document_source(source), drafts_core_branding(branding), party_email));
    });
}

std::vector<DomainDocumentTotalLine> domain_build_document_total_lines(const DomainDocumentDraft& draft) {
    return infallible([&] {
        std::vector<DomainDocumentTotalLine> out;
        for (const auto& line : drafts_sales::build_document_total_lines(drafts_core_draft(draft)))
            out.push_back({line.label, line.amount, line.emphasis});
        return out;
    });
}

}  // namespace orvik_bridge::api::domain
