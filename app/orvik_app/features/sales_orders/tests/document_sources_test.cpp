#include "features/sales_orders/document_sources.hpp"

#include "orvik_domain/region/shop_region.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace {

using namespace orvik_app::sales_orders;
namespace ent = orvik_native::entities;
using nlohmann::json;
using orvik_domain::documents::DocumentSourceLine;

json paperBase(const std::string& id) {
    return {{"id", id},
            {"company_id", "co-paper"},
            {"created_at", "2025-03-01T08:00:00.000Z"},
            {"updated_at", "2025-03-01T08:00:00.000Z"},
            {"version", 1},
            {"deleted_at", nullptr}};
}

json paperLine(const std::string& id, const std::string& parentKey, const std::string& parent, int n,
               const std::string& sku, double quantity, double price) {
    json r = paperBase(id);
    r.update({{parentKey, parent},
              {"line_number", n},
              {"product_id", "p-" + sku},
              {"sku", sku},
              {"description", "Item " + sku},
              {"quantity", quantity},
              {"unit_price", price},
              {"line_total", quantity * price},
              {"received_quantity", 0}});
    return r;
}

ent::SalesOrderEntity paperOrder() {
    json r = paperBase("so-1");
    r.update({{"number", "SO-0001"},
              {"date", "2025-03-01"},
              {"customer_id", "c-1"},
              {"customer", "Amina"},
              {"status", "open"},
              {"sales_rep", "Juma"},
              {"sales_rep_id", "u-2"},
              {"remarks", "Back door"},
              {"terms", "Net 30"},
              {"customer_reference", "PO 55"},
              {"subtotal", 100},
              {"tax", 18},
              {"freight", 2},
              {"total", 120},
              {"invoiced", 0},
              {"paid", 20}});
    return ent::SalesOrderEntity::fromJson(r);
}

ent::CustomerEntity paperCustomer(std::optional<std::string> tin, std::optional<std::string> vrn) {
    json r = paperBase("c-1");
    r.update({{"name", "Amina"},
              {"contact_name", ""},
              {"phone", ""},
              {"email", ""},
              {"billing_address", ""},
              {"status", "active"},
              {"credit_limit", 0},
              {"balance", 0},
              {"tin", tin ? json(*tin) : json(nullptr)},
              {"vrn", vrn ? json(*vrn) : json(nullptr)}});
    return ent::CustomerEntity::fromJson(r);
}

TEST(DocumentSourcesTest, EachSourceCarriesItsStoredFieldsAndLinesInOrder) {
    const std::vector<ent::SalesOrderLineEntity> orderLines{
        ent::SalesOrderLineEntity::fromJson(paperLine("l-2", "sales_order_id", "so-1", 2, "B", 1, 30)),
        ent::SalesOrderLineEntity::fromJson(paperLine("l-1", "sales_order_id", "so-1", 1, "A", 2, 35))};
    const DocumentSource order = salesOrderSource(paperOrder(), orderLines);
    EXPECT_EQ(order.id, "so-1");
    EXPECT_EQ(order.number, "SO-0001");
    EXPECT_EQ(order.party_name, "Amina");
    EXPECT_EQ(order.paid, 20);
    EXPECT_EQ(order.sales_rep, "Juma");
    EXPECT_EQ(order.notes, "Back door");
    EXPECT_EQ(order.subtotal, 100);
    EXPECT_EQ(order.tax, 18);
    EXPECT_EQ(order.freight, 2);
    // The order's own terms and customer reference never reach the source.
    EXPECT_EQ(order.terms, "");
    EXPECT_EQ(order.reference, "");
    const std::vector<DocumentSourceLine> expectedLines{{"B", "Item B", 1, 30, 30}, {"A", "Item A", 2, 35, 70}};
    EXPECT_EQ(order.lines, expectedLines);

    json q = paperBase("q-1");
    q.update({{"number", "Q-0001"},
              {"date", "2025-03-02"},
              {"customer_id", "c-1"},
              {"customer", "Amina"},
              {"status", "sent"},
              {"remarks", ""},
              {"subtotal", 10},
              {"tax", 0},
              {"freight", 0},
              {"total", 10}});
    const DocumentSource quote = salesQuoteSource(
        ent::SalesQuoteEntity::fromJson(q),
        {ent::SalesQuoteLineEntity::fromJson(paperLine("ql-1", "sales_quote_id", "q-1", 1, "A", 1, 10))});
    EXPECT_EQ(quote.paid, 0);
    EXPECT_EQ(quote.sales_rep, "");
    EXPECT_EQ(quote.party_name, "Amina");
    EXPECT_EQ(quote.lines.size(), 1u);

    json p = paperBase("po-1");
    p.update({{"number", "PO-0001"},
              {"date", "2025-03-03"},
              {"expected_date", "2025-03-09"},
              {"supplier_id", "s-1"},
              {"supplier", "Mazao Ltd"},
              {"status", "ordered"},
              {"remarks", ""},
              {"subtotal", 5},
              {"tax", 0},
              {"freight", 0},
              {"total", 5},
              {"paid", 5}});
    const DocumentSource purchase = purchaseOrderSource(ent::PurchaseOrderEntity::fromJson(p), {});
    EXPECT_EQ(purchase.party_name, "Mazao Ltd");
    EXPECT_EQ(purchase.paid, 5);
    EXPECT_EQ(purchase.sales_rep, "");
    EXPECT_TRUE(purchase.lines.empty());
}

TEST(DocumentSourcesTest, SalesOrderDueDatesComeFromTermsDaysHeldTo365) {
    struct Case {
        const char* date;
        const char* terms;
        std::optional<std::string> due;
    };
    const Case cases[] = {
        {"2025-03-01", "Net 30", "2025-03-31"},   {"2025-03-01", "Net 400", "2026-03-01"},
        {"2025-03-01", "", std::nullopt},         {"2025-03-01", "when convenient", std::nullopt},
        {"1 March 2025", "Net 30", std::nullopt}, {"", "Net 30", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(salesOrderPaperDueDate(c.date, c.terms), c.due) << c.date << " / " << c.terms;
}

TEST(DocumentSourcesTest, CustomerOnPaperAddsTaxIdsOnlyToOrdersAndKeepsTheDueDateUnlessGivenOne) {
    orvik_domain::region::setShopRegion(orvik_domain::region::ShopRegion::fromSettings(json()));
    const DocumentSource source = salesOrderSource(paperOrder(), {});
    const DocumentDraft order = orvik_domain::documents::salesOrderDocumentDraft(source, std::nullopt);
    const DocumentDraft quote = orvik_domain::documents::salesQuoteDocumentDraft(source, std::nullopt);

    const DocumentDraft withIds = withCustomerOnPaper(order, paperCustomer(" 123-456-789 ", "  "), " 2025-03-31 ");
    ASSERT_EQ(withIds.partyTaxIds.size(), 1u);  // a blank VAT number prints nothing
    EXPECT_EQ(withIds.partyTaxIds[0].value, "123-456-789");
    EXPECT_FALSE(withIds.partyTaxIds[0].label.empty());
    EXPECT_EQ(withIds.dueDate, "2025-03-31");
    EXPECT_EQ(withIds.content, order.content);

    EXPECT_EQ(withCustomerOnPaper(order, paperCustomer("1", "2"), std::nullopt).partyTaxIds.size(), 2u);
    EXPECT_TRUE(withCustomerOnPaper(quote, paperCustomer("1", "2"), std::nullopt).partyTaxIds.empty());
    EXPECT_TRUE(withCustomerOnPaper(order, std::nullopt, std::nullopt).partyTaxIds.empty());

    DocumentDraft dated = order;
    dated.dueDate = "2025-05-05";
    EXPECT_EQ(withCustomerOnPaper(dated, std::nullopt, "   ").dueDate, "2025-05-05");
    EXPECT_EQ(withCustomerOnPaper(dated, std::nullopt, std::nullopt).dueDate, "2025-05-05");
}

TEST(DocumentSourcesTest, CustomerOnPaperLooksUpOnlyANonEmptyId) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    auto workspace = orvik_native::bridge::waitForTask(orvik_native::workspace::NativeWorkspace::open(
        "co-paper", false, folder.filePath("workspace.sqlite").toStdString()));
    auto customers =
        workspace->repository(ent::customerEntityCodec(), orvik_native::workspace::WriteWiring::BusinessWrites);
    orvik_native::bridge::waitForTask(customers.save(paperCustomer("9", std::nullopt)));
    EXPECT_EQ(orvik_native::bridge::waitForTask(customerOnPaper(customers, "c-1"))->tin(), "9");
    EXPECT_FALSE(orvik_native::bridge::waitForTask(customerOnPaper(customers, "c-404")));
    orvik_native::bridge::waitForTask(workspace->close());
    // A closed store would refuse a lookup: an empty id asks nothing.
    EXPECT_FALSE(orvik_native::bridge::waitForTask(customerOnPaper(customers, "")));
}

}  // namespace
