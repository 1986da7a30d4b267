#pragma once
// Printed documents and the document forms: drafts of sales orders, quotes,
// invoices and purchase orders with their total lines, document balances,
// document numbers and prefixes, payment terms and due dates, the customer
// tax ids a document prints, logos safe for a PDF, and the discount percent.
//
// Fallible: domain_document_balance, domain_next_configured_document_number
// and domain_normalize_doc_prefix, only for a JSON argument that does not
// parse (the reader's message). Valid JSON of another kind is read by the
// rule's fallbacks. Every other operation always answers.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvik_bridge::api::domain {

struct DomainDocumentSourceLine {
    std::string sku;
    std::string description;
    double quantity = 0;
    double unit_price = 0;
    double line_total = 0;

    bool operator==(const DomainDocumentSourceLine&) const = default;
};

// A printed line: its source line unchanged.
using DomainDocumentLineDraft = DomainDocumentSourceLine;

// What the App knows of a stored sales order, quote, invoice or purchase order.
struct DomainDocumentSource {
    std::string id;
    std::string number;
    std::string date;  // "YYYY-MM-DD"
    std::string status;
    std::string party_name;  // the customer's or supplier's display name
    double subtotal = 0;
    double total = 0;
    double tax = 0;
    double freight = 0;
    double paid = 0;
    std::string notes;      // the document's remarks
    std::string terms;      // payment-terms text
    std::string sales_rep;  // the sales representative's name
    std::string reference;  // the customer's reference
    std::vector<DomainDocumentSourceLine> lines;

    bool operator==(const DomainDocumentSource&) const = default;
};

// The company's look on paper; the draft builders pass it through unchanged.
struct DomainDocumentBranding {
    std::optional<std::string> accent_color;
    std::optional<std::string> company_name;
    std::optional<std::vector<std::uint8_t>> logo;  // the image bytes
    std::string theme;
    std::optional<std::string> company_address;
    std::optional<std::string> company_phone;
    std::optional<std::string> company_email;
    std::optional<std::string> company_website;
    std::optional<std::string> company_tax_id;
    std::optional<std::string> footer_text;

    bool operator==(const DomainDocumentBranding&) const = default;
};

// One amount printed above the headline amount.
struct DomainDocumentTotalLineDraft {
    std::string label;
    double amount = 0;

    bool operator==(const DomainDocumentTotalLineDraft&) const = default;
};

struct DomainDocumentTotalLine {
    std::string label;
    double amount = 0;
    bool emphasized = false;  // only the headline amount

    bool operator==(const DomainDocumentTotalLine&) const = default;
};

// The printable document.
struct DomainDocumentDraft {
    std::string kind;  // "Sales order", "Sales quote", "Invoice" or "Purchase order"
    std::string number;
    std::string date;
    std::string status;
    std::string party_label;  // "Customer", or "Supplier" on a purchase order
    std::string party_name;
    double total = 0;         // the headline amount: the balance, or a quote's total
    std::string total_label;  // "Balance" or "Quote total"
    std::vector<DomainDocumentLineDraft> lines;
    std::optional<DomainDocumentBranding> branding;
    std::optional<std::string> party_address;  // bill-to, lines separated by line feeds
    std::optional<std::string> ship_to;
    std::optional<std::string> reference;
    std::optional<std::string> source_id;  // the stored document's id
    std::optional<std::string> party_email;
    std::string notes;
    std::optional<std::string> sales_rep;
    std::optional<std::string> terms;
    std::optional<std::vector<DomainDocumentTotalLineDraft>> total_lines;

    bool operator==(const DomainDocumentDraft&) const = default;
};

// One existing document of the same series.
struct DomainDocumentNumberRecord {
    std::optional<std::string> number;
    std::optional<std::string> id;

    bool operator==(const DomainDocumentNumberRecord&) const = default;
};

// --- Drafts ------------------------------------------------------------------

DomainDocumentDraft domain_sales_order_document_draft(const DomainDocumentSource& source,
                                                      const std::optional<DomainDocumentBranding>& branding,
                                                      const std::optional<std::string>& party_email,
                                                      const std::optional<std::string>& party_address,
                                                      const std::optional<std::string>& ship_to);
DomainDocumentDraft domain_sales_quote_document_draft(const DomainDocumentSource& source,
                                                      const std::optional<DomainDocumentBranding>& branding,
                                                      const std::optional<std::string>& party_email);
DomainDocumentDraft domain_invoice_document_draft(const DomainDocumentSource& source,
                                                  const std::optional<DomainDocumentBranding>& branding,
                                                  const std::optional<std::string>& party_email);
DomainDocumentDraft domain_purchase_order_document_draft(const DomainDocumentSource& source,
                                                         const std::optional<DomainDocumentBranding>& branding,
                                                         const std::optional<std::string>& party_email);
// The kept total-line drafts, then the headline amount emphasised.
std::vector<DomainDocumentTotalLine> domain_build_document_total_lines(const DomainDocumentDraft& draft);

// max(total - paid, 0) of two JSON values read leniently as numbers.
double domain_document_balance(const std::string& total_json, const std::string& paid_json);

// --- Numbering -----------------------------------------------------------------

// prefix + "-" + the highest trailing counter of the records plus 1, padded to
// at least 4 digits ("SO-0011").
std::string domain_next_document_number(const std::string& prefix,
                                        const std::vector<DomainDocumentNumberRecord>& records);
// The same under a normalised prefix (default "DOC") and a starting width read
// from JSON (default 4, held to 1..8).
std::string domain_next_configured_document_number(const std::string& prefix_json, const std::string& digits_json,
                                                   const std::vector<DomainDocumentNumberRecord>& records);
// " inv 2024/ " gives "INV-2024"; a non-text, "", "W" or "W-..." gives the fallback.
std::string domain_normalize_doc_prefix(const std::string& value_json, const std::string& fallback);

// --- Payment terms and due dates ---------------------------------------------------

// "Net 30", "n30", "30 days", "cod" ... as days; none when unreadable.
std::optional<std::int64_t> domain_order_terms_days(const std::string& terms);
// As domain_order_terms_days, none above 365.
std::optional<std::int64_t> domain_terms_days_from_text(const std::string& text);
// "" for none, "Due on receipt" for 0, "Net N" otherwise.
std::string domain_order_terms_text(std::optional<std::int64_t> days);
// A whole number from 0 to 365; none for anything else.
std::optional<std::int64_t> domain_normalize_terms_days(std::optional<double> value);
// Due dates, "YYYY-MM-DD"; days are held to 0..365.
std::string domain_invoice_due_date(const std::string& invoice_date, const std::optional<std::string>& terms,
                                    std::optional<std::int64_t> terms_days);
std::string domain_sales_order_due_date(const std::string& order_date, const std::string& terms);
std::string domain_purchase_order_due_date(const std::string& order_date, const std::string& expected_date,
                                           std::optional<std::int64_t> terms_days);

// --- Parties, logos, discounts ----------------------------------------------------

// [{"label","value"}] of the tax ids a "Sales order" or "Invoice" prints for
// the customer in that country; "[]" for any other kind.
std::string domain_customer_tax_ids_on_document(const std::string& country, const std::string& document_kind,
                                                const std::optional<std::string>& tax_id,
                                                const std::optional<std::string>& vat_number);
// "choose_customer" when an order that is neither a till nor a walk-in sale has no customer.
std::optional<std::string> domain_customer_choice_error(const std::string& customer_id, bool till_sale, bool walk_in);
// The data URL unchanged when it is a PNG or a baseline JPEG of 1 or 3 components.
std::optional<std::string> domain_pdf_safe_logo(const std::optional<std::string>& data_url);
// The image bytes of a safe data URL.
std::optional<std::vector<std::uint8_t>> domain_pdf_safe_logo_bytes(const std::optional<std::string>& data_url);
// A positive percent held to 100 at two decimals; 0 for anything else.
double domain_normalize_discount_percent(double percent);

}  // namespace orvik_bridge::api::domain
