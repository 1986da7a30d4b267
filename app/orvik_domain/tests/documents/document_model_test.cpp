#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "orvik_domain/documents/document_model.hpp"

namespace {

using namespace orvik_domain::documents;

DocumentSource documentModelSource() {
    DocumentSource s;
    s.id = "d-1";
    s.number = "SO-0007";
    s.date = "2025-03-07";
    s.status = "confirmed";
    s.party_name = "Amina Traders";
    s.subtotal = 100;
    s.tax = 18;
    s.freight = 2;
    s.total = 120;
    s.paid = 20;
    s.notes = "Deliver before noon";
    s.sales_rep = "Juma";
    s.lines = {{"SKU-1", "Rice 5 kg", 2, 50, 100}};
    return s;
}

TEST(DocumentDraftsTest, EachKindGetsItsTitlePartyAndHeadlineAmount) {
    struct Case {
        const char* what;
        std::function<DocumentDraft(const DocumentSource&, const std::optional<DocumentBranding>&)> build;
        const char* title;
        const char* partyLabel;
        double amount;  // the balance, or a quote's total
        const char* amountLabel;
    };
    const Case cases[] = {
        {"sales order", salesOrderDocumentDraft, "Sales order", "Customer", 100, "Balance"},
        {"quote", salesQuoteDocumentDraft, "Sales quote", "Customer", 120, "Quote total"},
        {"purchase order", purchaseOrderDocumentDraft, "Purchase order", "Supplier", 100, "Balance"},
    };
    DocumentBranding branding;
    branding.company_name = "Duka Bora";
    branding.theme = "modern";
    for (const Case& c : cases) {
        const DocumentDraft d = c.build(documentModelSource(), branding);
        EXPECT_EQ(d.content.kind, c.title) << c.what;
        EXPECT_EQ(d.content.party_label, c.partyLabel) << c.what;
        EXPECT_EQ(d.content.total, c.amount) << c.what;
        EXPECT_EQ(d.content.total_label, c.amountLabel) << c.what;
        EXPECT_EQ(d.content.number, "SO-0007") << c.what;
        EXPECT_EQ(d.content.party_name, "Amina Traders") << c.what;
        EXPECT_EQ(d.content.source_id, "d-1") << c.what;
        EXPECT_EQ(d.content.lines, documentModelSource().lines) << c.what;
        EXPECT_EQ(d.content.branding, branding) << c.what;
        // Nothing of the party is known yet.
        EXPECT_TRUE(d.partyTaxIds.empty()) << c.what;
        EXPECT_FALSE(d.dueDate) << c.what;
        EXPECT_FALSE(d.content.party_email) << c.what;
    }
    // Only the sales order prints its sales rep.
    EXPECT_EQ(salesOrderDocumentDraft(documentModelSource(), std::nullopt).content.sales_rep, "Juma");
    EXPECT_FALSE(salesQuoteDocumentDraft(documentModelSource(), std::nullopt).content.sales_rep);
}

}  // namespace
