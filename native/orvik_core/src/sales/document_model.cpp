#include "orvik_core/sales/document_model.hpp"

#include <cmath>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::sales {

namespace {

constexpr const char* kDefaultAccent = "#111827";

bool is_separator(char32_t c) {
    return c == '(' || c == ')' || c == '-' || c == '.' || c == '/' || c == ':' || c == '_';
}

std::size_t width_of(char32_t c) { return c > 0xFFFF ? 2 : 1; }

double balance(const DocumentSource& s) {
    const double b = s.total - s.paid;
    return b > 0 ? b : 0.0;
}

DocumentDraft base_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                         const char* kind, const char* party_label) {
    DocumentDraft d;
    d.kind = kind;
    d.number = source.number;
    d.date = source.date;
    d.status = source.status;
    d.party_label = party_label;
    d.party_name = source.party_name;
    d.lines = source.lines;
    d.branding = branding;
    d.document_id = source.id;
    d.notes = source.notes;
    return d;
}

std::optional<std::string> trimmed_or_absent(const std::string& text) {
    std::string t = text::trim_ecma(text);
    if (t.empty()) return std::nullopt;
    return t;
}

}  // namespace

std::vector<DocumentTotalLineDraft> order_breakdown(const DocumentSource& s) {
    return {
        {"Sub-total", s.subtotal}, {"Freight", s.freight}, {"Tax", s.tax}, {"Order total", s.total}, {"Paid", s.paid}};
}

namespace {

// An order document that ends on what is still to pay, with its breakdown.
DocumentDraft balance_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                            const char* title, const char* party_label, const std::optional<std::string>& party_email) {
    DocumentDraft d = base_draft(source, branding, title, party_label);
    d.total = balance(source);
    d.total_label = "Balance";
    d.totals = order_breakdown(source);
    d.party_email = party_email;
    return d;
}

}  // namespace

DocumentDraft invoice_document_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                                     const std::optional<std::string>& party_email) {
    return balance_draft(source, branding, "Invoice", "Customer", party_email);
}

DocumentDraft sales_order_document_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                                         const std::optional<std::string>& party_email,
                                         const std::optional<std::string>& party_address,
                                         const std::optional<std::string>& ship_to) {
    DocumentDraft d = balance_draft(source, branding, "Sales order", "Customer", party_email);
    d.party_address = party_address;
    d.ship_to = ship_to;
    d.terms = trimmed_or_absent(source.terms);
    d.sales_rep = trimmed_or_absent(source.sales_rep);
    d.reference = trimmed_or_absent(source.reference);
    return d;
}

DocumentDraft sales_quote_document_draft(const DocumentSource& source, const std::optional<DocumentBranding>& branding,
                                         const std::optional<std::string>& party_email) {
    DocumentDraft d = base_draft(source, branding, "Sales quote", "Customer");
    d.total = source.total;
    d.total_label = "Quote total";
    d.totals = std::vector<DocumentTotalLineDraft>{
        {"Sub-total", source.subtotal}, {"Freight", source.freight}, {"Tax", source.tax}};
    d.party_email = party_email;
    return d;
}

DocumentDraft purchase_order_document_draft(const DocumentSource& source,
                                            const std::optional<DocumentBranding>& branding,
                                            const std::optional<std::string>& party_email) {
    return balance_draft(source, branding, "Purchase order", "Supplier", party_email);
}

std::vector<DocumentTotalLine> build_document_total_lines(const DocumentDraft& draft) {
    std::vector<DocumentTotalLine> out;
    if (draft.totals) {
        for (const auto& t : *draft.totals) {
            const std::string label = text::lower(t.label);
            const bool keep = label == "sub-total" || (label == "paid" ? t.amount > 0 : !(t.amount == 0));
            if (keep) out.push_back({t.label, t.amount, false});
        }
    }
    out.push_back({draft.total_label, draft.total, true});
    return out;
}

std::string wrap_item_code(std::string_view code, std::size_t width) {
    const std::string trimmed = text::trim_ecma(code);
    if (trimmed.empty()) return "";
    std::string out;
    std::size_t w = 0;
    for (char32_t c : text::code_points(trimmed)) {
        if (text::is_ecma_space(c)) {
            if (w > 0) out.push_back('\n');
            w = 0;
            continue;
        }
        text::append_utf8(out, c);
        w += width_of(c);
        if ((is_separator(c) && w >= 8) || w >= width) {
            out.push_back('\n');
            w = 0;
        }
    }
    return text::trim_ecma(out);
}

std::string break_run(std::string_view run, std::size_t width) {
    std::string out;
    std::size_t count = 0;
    for (char32_t c : text::code_points(run)) {
        text::append_utf8(out, c);
        if (is_separator(c)) {
            text::append_utf8(out, 0x200B);
            count = 0;
            continue;
        }
        count += width_of(c);
        if (count >= width) {
            text::append_utf8(out, 0x200B);
            count = 0;
        }
    }
    return out;
}

std::string break_long_runs(std::string_view text, std::size_t width) {
    const std::string trimmed = text::trim_ecma(text);
    if (trimmed.empty()) return "";
    const auto points = text::code_points(trimmed);
    std::string out;
    std::size_t i = 0;
    while (i < points.size()) {
        const bool space = text::is_ecma_space(points[i]);
        std::size_t j = i;
        while (j < points.size() && text::is_ecma_space(points[j]) == space) ++j;
        const std::string run = text::to_utf8(std::vector<char32_t>(points.begin() + static_cast<std::ptrdiff_t>(i),
                                                                    points.begin() + static_cast<std::ptrdiff_t>(j)));
        out += space ? run : break_run(run, width);
        i = j;
    }
    return out;
}

std::string safe_accent_color(const std::optional<std::string>& colour) {
    const std::string t = text::trim_ecma(colour.value_or(""));
    if (t.size() != 7 || t[0] != '#') return kDefaultAccent;
    for (std::size_t i = 1; i < 7; ++i) {
        const char c = t[i];
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return kDefaultAccent;
    }
    return t;
}

}  // namespace orvik_core::sales
