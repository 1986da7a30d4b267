#include "orvik_core/sales/document_model.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace sales = orvik_core::sales;

namespace {

sales::DocumentSource source(double total, double paid, double freight = 0, double tax = 0) {
    sales::DocumentSource s;
    s.id = "doc-1";
    s.number = "INV-0001";
    s.date = "2024-05-01";
    s.status = "open";
    s.party_name = "Amina";
    s.subtotal = total - freight - tax;
    s.total = total;
    s.tax = tax;
    s.freight = freight;
    s.paid = paid;
    s.notes = " keep ";
    s.terms = "   ";
    s.sales_rep = "  Juma ";
    s.reference = "PO 12";
    s.lines = {{"R5", "Rice", 2, 50, 100}};
    return s;
}

std::vector<std::string> labels(const std::vector<sales::DocumentTotalLine>& lines) {
    std::vector<std::string> out;
    for (const auto& l : lines) out.push_back(l.label);
    return out;
}
using Texts = std::vector<std::string>;

TEST(DocumentDrafts, KindsAndBalances) {
    const auto invoice = sales::invoice_document_draft(source(100, 150), std::nullopt, std::string("a@b.c"));
    EXPECT_EQ(invoice.kind, "Invoice");
    EXPECT_EQ(invoice.total, 0);
    EXPECT_EQ(invoice.total_label, "Balance");
    EXPECT_EQ(invoice.document_id, "doc-1");
    EXPECT_EQ(invoice.party_email, "a@b.c");
    EXPECT_EQ(invoice.notes, " keep ");
    EXPECT_FALSE(invoice.terms.has_value());
    EXPECT_EQ(labels(sales::build_document_total_lines(invoice)),
              (Texts{"Sub-total", "Order total", "Paid", "Balance"}));
    EXPECT_EQ(invoice.lines, source(0, 0).lines);

    const auto unpaid = sales::invoice_document_draft(source(100, 0), std::nullopt, std::nullopt);
    EXPECT_EQ(labels(sales::build_document_total_lines(unpaid)), (Texts{"Sub-total", "Order total", "Balance"}));
    EXPECT_EQ(unpaid.total, 100);

    const auto quote = sales::sales_quote_document_draft(source(118, 50, 0, 18), std::nullopt, std::nullopt);
    EXPECT_EQ(quote.total, 118);
    EXPECT_EQ(quote.total_label, "Quote total");
    EXPECT_EQ(labels(sales::build_document_total_lines(quote)), (Texts{"Sub-total", "Tax", "Quote total"}));

    const auto order = sales::sales_order_document_draft(source(100, 40), std::nullopt, std::nullopt,
                                                         std::string("Addr"), std::nullopt);
    EXPECT_EQ(order.kind, "Sales order");
    EXPECT_EQ(order.total, 60);
    EXPECT_FALSE(order.terms.has_value());
    EXPECT_EQ(order.sales_rep, "Juma");
    EXPECT_EQ(order.reference, "PO 12");
    EXPECT_EQ(order.party_address, "Addr");

    const auto po = sales::purchase_order_document_draft(source(std::nan(""), 0), std::nullopt, std::nullopt);
    EXPECT_EQ(po.party_label, "Supplier");
    EXPECT_EQ(po.total, 0);
}

TEST(DocumentDrafts, TotalsRetention) {
    sales::DocumentDraft d;
    d.total_label = "Balance";
    d.total = 5;
    d.totals = std::vector<sales::DocumentTotalLineDraft>{{"SUB-TOTAL", 0}, {"Paid", 0},    {"Paid", -3},
                                                          {"Tax", -5},      {"Freight", 0}, {"Odd", std::nan("")}};
    const auto lines = sales::build_document_total_lines(d);
    EXPECT_EQ(labels(lines), (Texts{"SUB-TOTAL", "Tax", "Odd", "Balance"}));
    EXPECT_TRUE(lines.back().emphasis);
    EXPECT_FALSE(lines.front().emphasis);
}

TEST(DocumentText, WrapBreakAndAccent) {
    EXPECT_EQ(sales::wrap_item_code("ABC-DEFGH-IJKLMNOPQRS", 12), "ABC-DEFGH-\nIJKLMNOPQRS");
    EXPECT_EQ(sales::wrap_item_code("  AB  CD ", 12), "AB\nCD");
    EXPECT_EQ(sales::wrap_item_code("A-B", 12), "A-B");
    EXPECT_EQ(sales::wrap_item_code("ABC", 0), "A\nB\nC");
    EXPECT_EQ(sales::wrap_item_code("   ", 5), "");
    const std::string zw = "\xE2\x80\x8B";
    EXPECT_EQ(sales::break_long_runs("  ab   cdef/g  ", 3), "ab   cde" + zw + "f/" + zw + "g");
    EXPECT_EQ(sales::break_long_runs("ab", 0), "a" + zw + "b" + zw);
    EXPECT_EQ(sales::break_long_runs("  ", 4), "");
    EXPECT_EQ(sales::safe_accent_color(std::string("  #AbCdEf ")), "#AbCdEf");
    EXPECT_EQ(sales::safe_accent_color(std::string("#abcde")), "#111827");
    EXPECT_EQ(sales::safe_accent_color(std::string("red")), "#111827");
    EXPECT_EQ(sales::safe_accent_color(std::nullopt), "#111827");
}

}  // namespace
