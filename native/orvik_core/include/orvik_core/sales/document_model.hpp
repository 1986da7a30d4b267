#pragma once
// Printable drafts of invoices, sales orders, quotes and purchase orders, their
// totals lines, and text helpers for narrow columns.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::sales {

struct DocumentSourceLine {
    std::string code;
    std::string description;
    double quantity = 0;
    double unit_price = 0;
    double line_total = 0;
    bool operator==(const DocumentSourceLine&) const = default;
};
using DocumentLineDraft = DocumentSourceLine;

struct DocumentSource {
    std::string id, number, date, status, party_name;
    double subtotal = 0, total = 0, tax = 0, freight = 0, paid = 0;
    std::string notes, terms, sales_rep, reference;
    std::vector<DocumentSourceLine> lines;
};

struct DocumentBranding {
    std::optional<std::string> accent_color;
    std::optional<std::string> company_name;
    std::optional<std::vector<std::uint8_t>> logo;
    std::string theme;
    std::optional<std::string> company_address, company_phone, company_email, company_website, company_tax_id,
        footer_text;
    bool operator==(const DocumentBranding&) const = default;
};

struct DocumentTotalLineDraft {
    std::string label;
    double amount = 0;
    bool operator==(const DocumentTotalLineDraft&) const = default;
};

struct DocumentTotalLine {
    std::string label;
    double amount = 0;
    bool emphasis = false;
};

struct DocumentDraft {
    std::string kind;
    std::string number;
    std::string date;
    std::string status;
    std::string party_label;
    std::string party_name;
    double total = 0;
    std::string total_label;
    std::vector<DocumentLineDraft> lines;
    std::optional<DocumentBranding> branding;
    std::optional<std::string> party_address;
    std::optional<std::string> ship_to;
    std::optional<std::string> reference;
    std::optional<std::string> document_id;
    std::optional<std::string> party_email;
    std::string notes;
    std::optional<std::string> sales_rep;
    std::optional<std::string> terms;
    std::optional<std::vector<DocumentTotalLineDraft>> totals;
};

std::vector<DocumentTotalLineDraft> order_breakdown(const DocumentSource& source);
DocumentDraft invoice_document_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                                     const std::optional<std::string>& party_email);
DocumentDraft sales_order_document_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                                         const std::optional<std::string>& party_email,
                                         const std::optional<std::string>& party_address,
                                         const std::optional<std::string>& ship_to);
DocumentDraft sales_quote_document_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                                         const std::optional<std::string>& party_email);
DocumentDraft purchase_order_document_draft(const DocumentSource& source,
                                            const std::optional<DocumentBranding>& branding,
                                            const std::optional<std::string>& party_email);
std::vector<DocumentTotalLine> build_document_total_lines(const DocumentDraft& draft);

std::string wrap_item_code(std::string_view code, std::size_t width);
std::string break_long_runs(std::string_view text, std::size_t width);
std::string break_run(std::string_view run, std::size_t width);
std::string safe_accent_color(const std::optional<std::string>& colour);

}  // namespace orvik_core::sales
