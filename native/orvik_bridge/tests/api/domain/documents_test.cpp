#include "orvik_bridge/api/domain/documents.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "api/domain/walk_cases.hpp"
#include "orvik_bridge/api/domain/frame.hpp"
#include "orvik_common/json/json_parse.hpp"
#include "support/bridge_test_support.hpp"

namespace documents_test {

using namespace orvik_bridge::api::domain;
using bridge_test::failure_of;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

DomainDocumentSource nan_source() {
    DomainDocumentSource s;
    s.total = kNaN;
    return s;
}

const domain_walk::WalkGroup kDocumentsWalk{
    "documents", [] {
        using Case = domain_walk::WalkCase;
        return std::vector<Case>{
            {"domain_build_document_total_lines",
             [] {
                 return domain_build_document_total_lines({}) == std::vector<DomainDocumentTotalLine>{{"", 0, true}};
             }},
            {"domain_customer_choice_error",
             [] {
                 return domain_customer_choice_error("", false, false) == std::optional<std::string>("choose_customer");
             }},
            {"domain_customer_tax_ids_on_document",
             [] { return domain_customer_tax_ids_on_document("??", "", std::nullopt, std::nullopt) == "[]"; }},
            {"domain_document_balance", [] { return domain_document_balance("{", "0") == 0; }},
            {"domain_invoice_document_draft",
             [] { return domain_invoice_document_draft(nan_source(), std::nullopt, std::nullopt).total == 0; }},
            {"domain_invoice_due_date",
             [] { return domain_invoice_due_date("soon", std::nullopt, std::nullopt) == "1970-01-01"; }},
            {"domain_next_configured_document_number",
             [] { return domain_next_configured_document_number("[", "4", {}).empty(); }},
            {"domain_next_document_number",
             [] {
                 return domain_next_document_number("", {{"x", "y"}}) == "-0001";
             }},
            {"domain_normalize_discount_percent", [] { return domain_normalize_discount_percent(kNaN) == 0; }},
            {"domain_normalize_doc_prefix", [] { return domain_normalize_doc_prefix("{\"a\":", "SO").empty(); }},
            {"domain_normalize_terms_days", [] { return !domain_normalize_terms_days(kNaN); }},
            {"domain_order_terms_days", [] { return !domain_order_terms_days("whenever"); }},
            {"domain_order_terms_text", [] { return domain_order_terms_text(std::nullopt).empty(); }},
            {"domain_pdf_safe_logo", [] { return !domain_pdf_safe_logo("data:image/gif;base64,R0lGODlh"); }},
            {"domain_pdf_safe_logo_bytes", [] { return !domain_pdf_safe_logo_bytes(std::nullopt); }},
            {"domain_purchase_order_document_draft",
             [] { return domain_purchase_order_document_draft(nan_source(), std::nullopt, std::nullopt).total == 0; }},
            {"domain_purchase_order_due_date",
             [] { return domain_purchase_order_due_date("", " ", std::nullopt) == "1970-01-01"; }},
            {"domain_sales_order_document_draft",
             [] {
                 return domain_sales_order_document_draft(nan_source(), std::nullopt, std::nullopt, std::nullopt,
                                                          std::nullopt)
                            .total == 0;
             }},
            {"domain_sales_order_due_date", [] { return domain_sales_order_due_date("soon", "") == "1970-01-01"; }},
            {"domain_sales_quote_document_draft",
             [] {
                 return domain_sales_quote_document_draft({}, std::nullopt, std::nullopt).total_label == "Quote total";
             }},
            {"domain_terms_days_from_text", [] { return !domain_terms_days_from_text(""); }},
        };
    }};

// The message the JSON reader gives for a text.
std::string reader_message(const std::string& text) {
    try {
        orvik_common::json::parse(text);
    } catch (const orvik_common::json::ParseError& e) {
        return e.what();
    }
    return "";
}

DomainDocumentSource order_source() {
    DomainDocumentSource s;
    s.id = "so-1";
    s.number = "SO-0042";
    s.date = "2024-02-20";
    s.status = "open";
    s.party_name = "Amani Traders";
    s.subtotal = 90;
    s.total = 100;
    s.tax = 0;
    s.freight = 0;
    s.paid = 120;
    s.notes = "  keep as typed ";
    s.terms = " Net 30 ";
    s.sales_rep = " \t ";
    s.reference = " PO-77 ";
    s.lines = {{"SKU-1", "Rice 5 kg", 2, 45, 90}, {"", "Delivery", 1, 0, 0}};
    return s;
}

DomainDocumentBranding branding() {
    DomainDocumentBranding b;
    b.accent_color = "#0F766E";
    b.company_name = "Orvik Demo";
    b.logo = std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'};
    b.theme = "classic";
    b.footer_text = "Thank you";
    return b;
}

std::vector<std::string> labels_of(const std::vector<DomainDocumentTotalLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.label + (l.emphasized ? "*" : ""));
    return out;
}

TEST(DocumentDraftsTest, EachBuilderFillsItsKindFromTheSource) {
    const DomainDocumentSource source = order_source();
    const std::vector<DomainDocumentTotalLineDraft> order_breakdown{
        {"Sub-total", 90}, {"Freight", 0}, {"Tax", 0}, {"Order total", 100}, {"Paid", 120}};
    struct Case {
        DomainDocumentDraft draft;
        std::string kind, party_label, total_label;
        double total;
        std::vector<DomainDocumentTotalLineDraft> breakdown;
    };
    const Case cases[] = {
        {domain_sales_order_document_draft(source, branding(), "a@b.tz", "Box 1\nArusha", "Dock 4"), "Sales order",
         "Customer", "Balance", 0, order_breakdown},
        {domain_sales_quote_document_draft(source, branding(), "a@b.tz"),
         "Sales quote",
         "Customer",
         "Quote total",
         100,
         {{"Sub-total", 90}, {"Freight", 0}, {"Tax", 0}}},
        {domain_invoice_document_draft(source, branding(), "a@b.tz"), "Invoice", "Customer", "Balance", 0,
         order_breakdown},
        {domain_purchase_order_document_draft(source, branding(), "a@b.tz"), "Purchase order", "Supplier", "Balance", 0,
         order_breakdown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto& d = c.draft;
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(d.party_label, c.party_label);
        EXPECT_EQ(d.total_label, c.total_label);
        EXPECT_EQ(d.total, c.total);  // an overpaid order owes nothing, never a negative balance
        EXPECT_EQ(d.total_lines, c.breakdown);
        EXPECT_EQ(d.number, "SO-0042");
        EXPECT_EQ(d.date, "2024-02-20");
        EXPECT_EQ(d.status, "open");
        EXPECT_EQ(d.party_name, "Amani Traders");
        EXPECT_EQ(d.lines, source.lines);
        EXPECT_EQ(d.branding, branding());
        EXPECT_EQ(d.source_id, "so-1");
        EXPECT_EQ(d.party_email, "a@b.tz");
        EXPECT_EQ(d.notes, "  keep as typed ");
        const bool order = c.kind == "Sales order";
        EXPECT_EQ(d.party_address, order ? std::optional<std::string>("Box 1\nArusha") : std::nullopt);
        EXPECT_EQ(d.ship_to, order ? std::optional<std::string>("Dock 4") : std::nullopt);
        EXPECT_EQ(d.reference, order ? std::optional<std::string>("PO-77") : std::nullopt);
        EXPECT_EQ(d.terms, order ? std::optional<std::string>("Net 30") : std::nullopt);
        EXPECT_EQ(d.sales_rep, std::nullopt);  // blank after trimming
    }
}

TEST(DocumentDraftsTest, HeadlineBalanceIsNeverNegativeOrNotANumber) {
    DomainDocumentSource source = order_source();
    source.paid = 30;
    EXPECT_EQ(domain_invoice_document_draft(source, std::nullopt, std::nullopt).total, 70);
    source.total = kNaN;
    EXPECT_EQ(domain_invoice_document_draft(source, std::nullopt, std::nullopt).total, 0);
    EXPECT_EQ(domain_purchase_order_document_draft(source, std::nullopt, std::nullopt).branding, std::nullopt);
}

TEST(DocumentDraftsTest, TotalLinesKeepSubTotalAndPaidOnlyAboveZero) {
    const auto order =
        domain_sales_order_document_draft(order_source(), std::nullopt, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(labels_of(domain_build_document_total_lines(order)),
              (std::vector<std::string>{"Sub-total", "Order total", "Paid", "Balance*"}));

    DomainDocumentSource quoted = order_source();
    quoted.freight = 5;
    quoted.tax = 0;
    const auto quote =
        domain_build_document_total_lines(domain_sales_quote_document_draft(quoted, std::nullopt, std::nullopt));
    EXPECT_EQ(labels_of(quote), (std::vector<std::string>{"Sub-total", "Freight", "Quote total*"}));
    EXPECT_EQ(quote.back().amount, 100);

    DomainDocumentDraft draft;
    draft.total_label = "Balance";
    draft.total = 12.5;
    draft.total_lines =
        std::vector<DomainDocumentTotalLineDraft>{{"SUB-TOTAL", 0}, {"Paid", -5}, {"Tax", kNaN}, {"Freight", 0}};
    const auto lines = domain_build_document_total_lines(draft);
    EXPECT_EQ(labels_of(lines), (std::vector<std::string>{"SUB-TOTAL", "Tax", "Balance*"}));
    EXPECT_EQ(lines.back().amount, 12.5);

    draft.total_lines.reset();
    EXPECT_EQ(domain_build_document_total_lines(draft),
              (std::vector<DomainDocumentTotalLine>{{"Balance", 12.5, true}}));
}

TEST(DocumentNumberingTest, NextNumberContinuesTheHighestCounterOfAnySeries) {
    using Records = std::vector<DomainDocumentNumberRecord>;
    struct Case {
        const char* name;
        std::string prefix;
        Records records;
        std::string expected;
    };
    const Case cases[] = {
        {"continues", "SO", {{"SO-0009", std::nullopt}, {"SO-0010", std::nullopt}}, "SO-0011"},
        {"keeps a wider width", "INV", {{"INV-000123", std::nullopt}}, "INV-000124"},
        {"starts at one", "PO", {}, "PO-0001"},
        {"width capped at 12, a longer number written whole",
         "SHP",
         {{"A-9", std::nullopt}, {"B-1000000000000", std::nullopt}},
         "SHP-1000000000001"},
        {"an id counts but does not widen", "PAY", {{std::nullopt, "pay-1234567890123456"}}, "PAY-1234567890123457"},
        {"an id's leading zeros do not widen", "PAY", {{std::nullopt, "pay-00000042"}}, "PAY-0043"},
        {"a number's leading zeros do", "PAY", {{"PAY-00000042", std::nullopt}}, "PAY-00000043"},
        {"an empty number falls back to nothing", "PAY", {{"", "pay-77"}}, "PAY-0001"},
        {"twenty digits are ignored",
         "SO",
         {{"SO-12345678901234567890", std::nullopt}, {"SO-7", std::nullopt}},
         "SO-0008"},
        {"2^53 is ignored", "SO", {{"SO-9007199254740992", std::nullopt}}, "SO-0001"},
        {"no trailing digits", "SO", {{"SO-12A", std::nullopt}}, "SO-0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_next_document_number(c.prefix, c.records), c.expected) << c.name;
}

TEST(DocumentNumberingTest, ConfiguredNumberReadsPrefixAndWidthFromJson) {
    const std::vector<DomainDocumentNumberRecord> none;
    const std::vector<DomainDocumentNumberRecord> seven{{"X-7", std::nullopt}};
    EXPECT_EQ(domain_next_configured_document_number(R"(" inv 2024/ ")", "12", none), "INV-2024-00000001");
    EXPECT_EQ(domain_next_configured_document_number(R"("so")", "0", seven), "SO-8");
    EXPECT_EQ(domain_next_configured_document_number(R"("so")", "null", none), "SO-0001");
    EXPECT_EQ(domain_next_configured_document_number(R"("so")", R"("5.5")", none), "SO-000001");
    EXPECT_EQ(domain_next_configured_document_number("7", "3", none), "DOC-001");
    for (const auto& texts : {std::pair{"[", "4"}, std::pair{"\"SO\"", "4,"}, std::pair{"\"SO\"", ""}}) {
        const char* prefix = texts.first;
        const char* digits = texts.second;
        EXPECT_EQ(failure_of([&] { domain_next_configured_document_number(prefix, digits, none); }),
                  reader_message(std::string(prefix) == "[" ? prefix : digits))
            << prefix << " " << digits;
    }
}

TEST(DocumentNumberingTest, PrefixNormalisation) {
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"(" inv 2024/ ")", "INV-2024"},
        {R"("so--x")", "SO-X"},
        {R"("w-1")", "FALLBACK"},
        {R"("W")", "FALLBACK"},
        {R"("WEB")", "WEB"},
        {"12", "FALLBACK"},
        {"null", "FALLBACK"},
        {R"("   ")", "FALLBACK"},
        {R"("abcdefghijklmnopq")", "ABCDEFGHIJKL"},
        {R"("abcdefghijk-lmn")", "ABCDEFGHIJK-"},
    };
    for (const auto& c : cases) EXPECT_EQ(domain_normalize_doc_prefix(c.json, "FALLBACK"), c.expected) << c.json;
    EXPECT_EQ(failure_of([] { domain_normalize_doc_prefix("so", "X"); }), reader_message("so"));
}

TEST(DocumentBalanceTest, ReadsBothValuesLenientlyAndNeverGoesBelowZero) {
    EXPECT_EQ(domain_document_balance("100", "30"), 70);
    EXPECT_EQ(domain_document_balance(R"("TSh 1,000")", "null"), 1000);
    EXPECT_EQ(domain_document_balance("10", "20"), 0);
    EXPECT_EQ(domain_document_balance("true", "[1]"), 0);
    EXPECT_EQ(failure_of([] { domain_document_balance("100", "3 0"); }), reader_message("3 0"));
    EXPECT_EQ(failure_of([] { domain_document_balance("", "0"); }), reader_message(""));
}

TEST(PaymentTermsTest, TermsReadAsDaysAndBack) {
    const struct {
        const char* terms;
        std::optional<std::int64_t> days;      // domain_order_terms_days
        std::optional<std::int64_t> days_365;  // domain_terms_days_from_text
    } cases[] = {
        {"Net 30", 30, 30},
        {" cash ", 0, 0},
        {"Due on receipt", 0, 0},
        {"45 days", 45, 45},
        {"n7", 7, 7},
        {"400", 400, std::nullopt},
        {"Net 365", 365, 365},
        {"", std::nullopt, std::nullopt},
        {"whenever", std::nullopt, std::nullopt},
        {"2.5", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(domain_order_terms_days(c.terms), c.days) << c.terms;
        EXPECT_EQ(domain_terms_days_from_text(c.terms), c.days_365) << c.terms;
    }
    EXPECT_EQ(domain_order_terms_text(0), "Due on receipt");
    EXPECT_EQ(domain_order_terms_text(30), "Net 30");
    EXPECT_EQ(domain_order_terms_text(std::nullopt), "");
}

TEST(PaymentTermsTest, NormalisedTermsDaysAreWholeNumbersUpTo365) {
    const struct {
        std::optional<double> value;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {365, 365},
        {0, 0},
        {-0.0, 0},
        {30, 30},
        {365.5, std::nullopt},
        {366, std::nullopt},
        {-1, std::nullopt},
        {0.5, std::nullopt},
        {kInf, std::nullopt},
        {kNaN, std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(domain_normalize_terms_days(c.value), c.expected) << (c.value ? std::to_string(*c.value) : "none");
}

TEST(PaymentTermsTest, DueDatesAddClampedDays) {
    EXPECT_EQ(domain_sales_order_due_date("2024-02-20", "Net 10"), "2024-03-01");
    EXPECT_EQ(domain_sales_order_due_date("2024-02-20", "cash"), "2024-02-20");
    EXPECT_EQ(domain_sales_order_due_date("2024-02-20", "whenever"), "2024-02-20");
    EXPECT_EQ(domain_sales_order_due_date("2024-02-20", "Net 400"), "2025-02-19");   // held to 365 days
    EXPECT_EQ(domain_sales_order_due_date("2024-02-31", "whenever"), "2024-02-31");  // the shape is enough

    EXPECT_EQ(domain_purchase_order_due_date("2024-01-01", "  ", 5), "2024-01-06");
    EXPECT_EQ(domain_purchase_order_due_date("2024-01-01", "2024-02-01", 5), "2024-02-06");
    EXPECT_EQ(domain_purchase_order_due_date("2024-01-01", "", std::nullopt), "2024-01-01");
    EXPECT_EQ(domain_purchase_order_due_date("2024-01-01", "", -9), "2024-01-01");

    EXPECT_EQ(domain_invoice_due_date("2024-01-31", "Net 30", 5), "2024-03-01");
    EXPECT_EQ(domain_invoice_due_date("2024-01-31", "whenever", 5), "2024-01-31");  // unreadable terms ignore the days
    EXPECT_EQ(domain_invoice_due_date("2024-01-31", std::nullopt, 5), "2024-02-05");
    EXPECT_EQ(domain_invoice_due_date("2024-01-31", std::nullopt, 1000), "2025-01-30");
    EXPECT_EQ(domain_invoice_due_date("2024-01-31T10:00:00Z", std::nullopt, std::nullopt), "2024-01-31");
}

TEST(CustomerTaxIdsTest, OnlyOrdersAndInvoicesPrintTheCountrysLabels) {
    EXPECT_EQ(domain_customer_tax_ids_on_document("TZ", "Sales order", " 100-200 ", " V-9 "),
              R"([{"label":"TIN","value":"100-200"},{"label":"VRN","value":"V-9"}])");
    EXPECT_EQ(domain_customer_tax_ids_on_document("KE", "Invoice", "P051", "V-9"),
              R"([{"label":"KRA PIN","value":"P051"}])");  // Kenya prints no VAT number
    EXPECT_EQ(domain_customer_tax_ids_on_document("ZZ", "Invoice", " ", "V-9"), R"([{"label":"VRN","value":"V-9"}])");
    EXPECT_EQ(domain_customer_tax_ids_on_document("TZ", "Sales quote", "100", "V-9"), "[]");
    EXPECT_EQ(domain_customer_tax_ids_on_document("TZ", "invoice", "100", "V-9"), "[]");
}

TEST(CustomerChoiceTest, OnlyAnOrderWithoutCustomerTillOrWalkInIsRefused) {
    EXPECT_EQ(domain_customer_choice_error("", false, false), "choose_customer");
    EXPECT_EQ(domain_customer_choice_error(" ", false, false), std::nullopt);  // not trimmed
    EXPECT_EQ(domain_customer_choice_error("", true, false), std::nullopt);
    EXPECT_EQ(domain_customer_choice_error("", false, true), std::nullopt);
    EXPECT_EQ(domain_customer_choice_error("cus-1", false, false), std::nullopt);
}

TEST(PdfSafeLogoTest, PngPassesAndOnlyBaselineJpegDecodes) {
    // A 16x16 baseline JPEG (three components) and the same with a progressive frame.
    const std::string baseline =
        "/9j/4AAQSkZJRgABAQAAAQABAAD/"
        "2wBDAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAD/"
        "xAAWAAAAAAAAAAAAAAAAAAAAAAAAAAD/wAARCAAQABADAAAAAAAAAAAA/9oADAAAAAAAAAAAAAD/2Q==";
    std::string progressive = baseline;
    progressive.replace(progressive.find("/wAAR"), 5, "/wgAR");

    const std::string png = "data:image/PNG;base64,anything at all";
    EXPECT_EQ(domain_pdf_safe_logo(png), png);
    EXPECT_EQ(domain_pdf_safe_logo("Data:image/png;base64,iVBORw0KGgo="), std::nullopt);
    EXPECT_EQ(domain_pdf_safe_logo("data:image/jpeg;base64," + baseline), "data:image/jpeg;base64," + baseline);
    EXPECT_EQ(domain_pdf_safe_logo("data:image/jpeg;base64," + progressive), std::nullopt);
    EXPECT_EQ(domain_pdf_safe_logo("data:image/svg+xml;base64,PHN2Zz4="), std::nullopt);

    const auto bytes = domain_pdf_safe_logo_bytes("data:image/jpg;base64," + baseline);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ((std::vector<std::uint8_t>(bytes->begin(), bytes->begin() + 2)), (std::vector<std::uint8_t>{0xFF, 0xD8}));
    EXPECT_EQ(domain_pdf_safe_logo_bytes("data:image/png;base64,@@@"), std::nullopt);
    EXPECT_EQ(domain_pdf_safe_logo_bytes("data:image/jpeg;base64," + progressive), std::nullopt);
}

TEST(DiscountPercentTest, HeldToHundredAtTwoDecimals) {
    const struct {
        double percent;
        double expected;
    } cases[] = {{12.345, 12.35}, {150, 100}, {-5, 0}, {0.004, 0}, {1.005, 1}, {kNaN, 0}, {kInf, 0}, {7, 7}};
    for (const auto& c : cases) EXPECT_EQ(domain_normalize_discount_percent(c.percent), c.expected) << c.percent;
}

}  // namespace documents_test
