#include "features/shared/bulk_actions/document_batches.hpp"

#include "orvik_domain/region/shop_region.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

namespace {

using namespace orvik_app::shared;
namespace ent = orvik_native::entities;
namespace docs = orvik_domain::documents;
using nlohmann::json;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::WriteWiring;

json batchBase(const std::string& id) {
    return {{"id", id},
            {"company_id", "co-batches"},
            {"created_at", "2025-03-01T08:00:00.000Z"},
            {"updated_at", "2025-03-01T08:00:00.000Z"},
            {"version", 1},
            {"deleted_at", nullptr}};
}

json batchLine(const std::string& id, const std::string& parentKey, const std::string& parent, int n,
               const std::string& sku) {
    json r = batchBase(id);
    r.update({{parentKey, parent},
              {"line_number", n},
              {"product_id", "p-" + sku},
              {"sku", sku},
              {"description", "Item " + sku},
              {"quantity", 1},
              {"unit_price", 10},
              {"line_total", 10},
              {"received_quantity", 0}});
    return r;
}

ent::SalesOrderEntity batchOrder(const std::string& id, const std::string& customerId, const std::string& terms) {
    json r = batchBase(id);
    r.update({{"number", "SO-" + id},
              {"date", "2025-03-01"},
              {"customer_id", customerId},
              {"customer", "Amina"},
              {"status", "open"},
              {"sales_rep", ""},
              {"sales_rep_id", ""},
              {"remarks", ""},
              {"terms", terms},
              {"customer_reference", ""},
              {"subtotal", 10},
              {"tax", 0},
              {"freight", 0},
              {"total", 10},
              {"invoiced", 0},
              {"paid", 0}});
    return ent::SalesOrderEntity::fromJson(r);
}

ent::SalesQuoteEntity batchQuote(const std::string& id) {
    json r = batchBase(id);
    r.update({{"number", "Q-" + id},
              {"date", "2025-03-01"},
              {"customer_id", "c-1"},
              {"customer", "Amina"},
              {"status", "sent"},
              {"remarks", ""},
              {"subtotal", 10},
              {"tax", 0},
              {"freight", 0},
              {"total", 10}});
    return ent::SalesQuoteEntity::fromJson(r);
}

ent::PurchaseOrderEntity batchPurchase(const std::string& id) {
    json r = batchBase(id);
    r.update({{"number", "PO-" + id},
              {"date", "2025-03-01"},
              {"expected_date", "2025-03-09"},
              {"supplier_id", "s-1"},
              {"supplier", "Mazao"},
              {"status", "ordered"},
              {"remarks", ""},
              {"subtotal", 10},
              {"tax", 0},
              {"freight", 0},
              {"total", 10},
              {"paid", 0}});
    return ent::PurchaseOrderEntity::fromJson(r);
}

// Two sales orders (one of a customer with a tax number, one without a customer), a quote and
// two purchase orders, each with its own lines.
class DocumentBatchesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        orvik_domain::region::setShopRegion(orvik_domain::region::ShopRegion::fromSettings(json()));
        ASSERT_TRUE(folder.isValid());
        workspace =
            waitForTask(NativeWorkspace::open("co-batches", false, folder.filePath("workspace.sqlite").toStdString()));
        json c = batchBase("c-1");
        c.update({{"name", "Amina"},
                  {"contact_name", ""},
                  {"phone", ""},
                  {"email", ""},
                  {"billing_address", ""},
                  {"status", "active"},
                  {"credit_limit", 0},
                  {"balance", 0},
                  {"tin", "100-200-300"}});
        save(ent::customerEntityCodec(), {ent::CustomerEntity::fromJson(c)});
        save(ent::salesOrderEntityCodec(), {batchOrder("so-1", "c-1", "Net 30"), batchOrder("so-2", "", "")});
        save(ent::salesOrderLineEntityCodec(),
             {ent::SalesOrderLineEntity::fromJson(batchLine("sol-1", "sales_order_id", "so-1", 1, "A")),
              ent::SalesOrderLineEntity::fromJson(batchLine("sol-2", "sales_order_id", "so-1", 2, "B")),
              ent::SalesOrderLineEntity::fromJson(batchLine("sol-3", "sales_order_id", "so-2", 1, "C"))});
        save(ent::salesQuoteEntityCodec(), {batchQuote("q-1")});
        save(ent::salesQuoteLineEntityCodec(),
             {ent::SalesQuoteLineEntity::fromJson(batchLine("ql-1", "sales_quote_id", "q-1", 1, "Q"))});
        save(ent::purchaseOrderEntityCodec(), {batchPurchase("po-1"), batchPurchase("po-2")});
        save(ent::purchaseOrderLineEntityCodec(),
             {ent::PurchaseOrderLineEntity::fromJson(batchLine("pol-1", "purchase_order_id", "po-2", 1, "P"))});
    }
    void TearDown() override {
        if (workspace && !workspace->closed()) waitForTask(workspace->close());
    }
    template <class T>
    void save(const orvik_native::codec::EntityCodec<T>& codec, std::vector<T> rows) {
        auto repository = workspace->repository(codec, WriteWiring::BusinessWrites);
        for (auto& r : rows) waitForTask(repository.save(r));
    }
    static std::vector<std::string> skus(const docs::DocumentDraft& d) {
        std::vector<std::string> out;
        for (const auto& l : d.content.lines) out.push_back(l.sku);
        return out;
    }

    QTemporaryDir folder;
    std::shared_ptr<NativeWorkspace> workspace;
};

TEST_F(DocumentBatchesTest, SalesOrdersGetTheirLinesCustomerAndDueDateInTheGivenOrder) {
    DocumentBatches batches(workspace);
    const auto drafts =
        waitForTask(batches.salesOrders({batchOrder("so-2", "", ""), batchOrder("so-1", "c-1", "Net 30")}));
    ASSERT_EQ(drafts.size(), 2u);
    EXPECT_EQ(drafts[0].content.number, "SO-so-2");
    EXPECT_EQ(skus(drafts[0]), std::vector<std::string>{"C"});
    EXPECT_TRUE(drafts[0].partyTaxIds.empty());
    EXPECT_FALSE(drafts[0].dueDate);
    EXPECT_EQ(drafts[1].content.number, "SO-so-1");
    EXPECT_EQ(drafts[1].content.kind, "Sales order");
    EXPECT_EQ(skus(drafts[1]), (std::vector<std::string>{"A", "B"}));
    ASSERT_EQ(drafts[1].partyTaxIds.size(), 1u);
    EXPECT_EQ(drafts[1].partyTaxIds[0].value, "100-200-300");
    EXPECT_EQ(drafts[1].dueDate, "2025-03-31");
    EXPECT_FALSE(drafts[1].content.branding);
}

TEST_F(DocumentBatchesTest, QuotesAndPurchaseOrdersReadTheBrandingOfTheirKindAndGetNoParty) {
    std::vector<docs::DocumentTemplateKind> asked;
    DocumentBatches batches(
        workspace, [&asked](docs::DocumentTemplateKind kind) -> QCoro::Task<std::optional<docs::DocumentBranding>> {
            asked.push_back(kind);
            docs::DocumentBranding b;
            b.theme = kind == docs::DocumentTemplateKind::quote ? "classic" : "modern";
            co_return b;
        });
    const auto quotes = waitForTask(batches.quotes({batchQuote("q-1")}));
    ASSERT_EQ(quotes.size(), 1u);
    EXPECT_EQ(quotes[0].content.kind, "Sales quote");
    EXPECT_EQ(skus(quotes[0]), std::vector<std::string>{"Q"});
    ASSERT_TRUE(quotes[0].content.branding);
    EXPECT_EQ(quotes[0].content.branding->theme, "classic");

    const auto purchases = waitForTask(batches.purchaseOrders({batchPurchase("po-1"), batchPurchase("po-2")}));
    ASSERT_EQ(purchases.size(), 2u);
    EXPECT_EQ(purchases[0].content.party_name, "Mazao");
    EXPECT_TRUE(purchases[0].content.lines.empty());
    EXPECT_EQ(skus(purchases[1]), std::vector<std::string>{"P"});
    EXPECT_EQ(purchases[1].content.branding->theme, "modern");
    EXPECT_TRUE(purchases[1].partyTaxIds.empty());
    const std::vector<docs::DocumentTemplateKind> expected{docs::DocumentTemplateKind::quote,
                                                           docs::DocumentTemplateKind::purchaseOrder,
                                                           docs::DocumentTemplateKind::purchaseOrder};
    EXPECT_EQ(asked, expected);

    EXPECT_TRUE(waitForTask(batches.salesOrders({})).empty());
}

TEST_F(DocumentBatchesTest, AFailureWhileBuildingReachesTheCaller) {
    DocumentBatches batches(workspace,
                            [](docs::DocumentTemplateKind) -> QCoro::Task<std::optional<docs::DocumentBranding>> {
                                throw std::runtime_error("settings unreadable");
                                co_return std::nullopt;
                            });
    EXPECT_THROW(waitForTask(batches.quotes({batchQuote("q-1")})), std::runtime_error);
    waitForTask(workspace->close());
    DocumentBatches closed(workspace);
    EXPECT_ANY_THROW(waitForTask(closed.purchaseOrders({batchPurchase("po-1")})));
}

}  // namespace
