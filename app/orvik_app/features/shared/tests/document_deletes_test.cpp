#include "features/shared/bulk_actions/document_deletes.hpp"

#include "orvik_bridge/registry/registry.hpp"
#include "orvik_native/bridge/wait_for.hpp"
#include "orvik_native/entities/entities.hpp"
#include "orvik_native/workspace/entity_repository.hpp"
#include "orvik_native/workspace/native_workspace.hpp"
#include "orvik_store/sqlite/sqlite.hpp"
#include "orvik_store/store/store.hpp"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTimeZone>

#include <nlohmann/json.hpp>

namespace {

using namespace orvik_app::shared;
namespace ent = orvik_native::entities;
using nlohmann::json;
using orvik_native::bridge::waitForTask;
using orvik_native::workspace::NativeWorkspace;
using orvik_native::workspace::WriteWiring;

constexpr const char* kDeleteCompany = "co-deletes";
constexpr const char* kDeleteStamp = "2025-03-07T09:30:15.250Z";
constexpr const char* kCreated = "2025-03-01T08:00:00.000Z";

json baseRow(const std::string& id, int version = 3) {
    return {{"id", id},           {"company_id", kDeleteCompany}, {"created_at", kCreated}, {"updated_at", kCreated},
            {"version", version}, {"deleted_at", nullptr}};
}

ent::SalesOrderEntity salesOrder(const std::string& id) {
    json r = baseRow(id);
    r.update({{"number", "SO-" + id},
              {"date", "2025-03-01"},
              {"customer_id", "c-1"},
              {"customer", "Amina"},
              {"status", "open"},
              {"sales_rep", ""},
              {"sales_rep_id", ""},
              {"remarks", ""},
              {"terms", "Net 30"},
              {"customer_reference", ""},
              {"subtotal", 10},
              {"tax", 0},
              {"freight", 0},
              {"total", 10},
              {"invoiced", 0},
              {"paid", 0}});
    return ent::SalesOrderEntity::fromJson(r);
}

ent::SalesOrderLineEntity salesOrderLine(const std::string& id, const std::string& order) {
    json r = baseRow(id, 1);
    r.update({{"sales_order_id", order},
              {"line_number", 1},
              {"product_id", "p-1"},
              {"sku", "SUG"},
              {"description", "Sugar"},
              {"quantity", 2},
              {"unit_price", 5},
              {"line_total", 10}});
    return ent::SalesOrderLineEntity::fromJson(r);
}

ent::PurchaseOrderEntity purchaseOrder(const std::string& id) {
    json r = baseRow(id);
    r.update({{"number", "PO-" + id},
              {"date", "2025-03-01"},
              {"expected_date", "2025-03-09"},
              {"supplier_id", "s-1"},
              {"supplier", "Mazao"},
              {"status", "ordered"},
              {"remarks", ""},
              {"subtotal", 5},
              {"tax", 0},
              {"freight", 0},
              {"total", 5},
              {"paid", 0}});
    return ent::PurchaseOrderEntity::fromJson(r);
}

ent::InvoiceEntity invoice(const std::string& id) {
    json r = baseRow(id);
    r.update({{"number", "INV-" + id},
              {"date", "2025-03-01"},
              {"customer_id", "c-1"},
              {"customer", "Amina"},
              {"status", "open"},
              {"total", 10},
              {"paid", 0}});
    return ent::InvoiceEntity::fromJson(r);
}

ent::SalesQuoteEntity quote(const std::string& id) {
    json r = baseRow(id);
    r.update({{"number", "Q-" + id},
              {"date", "2025-03-01"},
              {"customer_id", "c-1"},
              {"customer", "Amina"},
              {"status", "draft"},
              {"remarks", ""},
              {"subtotal", 10},
              {"tax", 0},
              {"freight", 0},
              {"total", 10}});
    return ent::SalesQuoteEntity::fromJson(r);
}

ent::StockMovementEntity movement(const std::string& id, std::optional<std::string> related, int version = 2) {
    json r = baseRow(id, version);
    r.update({{"number", "MV-" + id},
              {"date", "2025-03-01"},
              {"product_id", "p-1"},
              {"product", "Sugar"},
              {"type", "sale"},
              {"qty", -2},
              {"location_id", "l-1"},
              {"location", "Shop"},
              {"related_document_id", related ? json(*related) : json(nullptr)},
              {"related_document_type", "invoice"},
              {"unit_cost", 1},
              {"note", ""}});
    return ent::StockMovementEntity::fromJson(r);
}

// A workspace file in a temporary folder with orders, lines, an invoice, a quote and movements.
class DocumentDeletesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        workspace = waitForTask(
            NativeWorkspace::open(kDeleteCompany, false, folder.filePath("workspace.sqlite").toStdString()));
        save(ent::salesOrderEntityCodec(), {salesOrder("so-1"), salesOrder("so-2"), salesOrder("so-3")});
        save(ent::salesOrderLineEntityCodec(), {salesOrderLine("sol-1", "so-1"), salesOrderLine("sol-2", "so-2")});
        save(ent::purchaseOrderEntityCodec(), {purchaseOrder("po-1"), purchaseOrder("po-2")});
        save(ent::invoiceEntityCodec(), {invoice("inv-1")});
        save(ent::salesQuoteEntityCodec(), {quote("q-1")});
        save(ent::stockMovementEntityCodec(),
             {movement("mv-1", "so-1"), movement("mv-2", "so-1", 7), movement("mv-3", "so-2"), movement("mv-4", "so-3"),
              movement("mv-5", std::nullopt), movement("mv-6", "po-1"), movement("mv-7", "inv-1"),
              movement("mv-8", "q-1")});
    }
    void TearDown() override {
        if (workspace) waitForTask(workspace->close());
    }
    template <class T>
    void save(const orvik_native::codec::EntityCodec<T>& codec, std::vector<T> rows) {
        auto repository = workspace->repository(codec, WriteWiring::BusinessWrites);
        for (auto& r : rows) waitForTask(repository.save(r));
    }
    // Every row of the table, deleted ones too.
    struct Stored {
        std::int64_t version = 0;
        std::string updatedAt;
        std::optional<std::string> deletedAt;
        std::string rest;  // every other column, as text
        bool operator==(const Stored&) const = default;
    };
    std::map<std::string, Stored> stored(const std::string& table) {
        return orvik_bridge::registry::with_store(workspace->handle(), [table](orvik_store::store::Store& store) {
            std::map<std::string, Stored> out;
            auto select = store.connection().prepare("SELECT * FROM \"" + table + "\"");
            while (select.step()) {
                Stored row;
                std::string id;
                for (int i = 0; i < select.column_count(); ++i) {
                    const std::string name = select.column_name(i);
                    const std::string text = select.is_null(i) ? "<null>" : select.column_text(i);
                    if (name == "id")
                        id = text;
                    else if (name == "version")
                        row.version = select.column_int(i);
                    else if (name == "updated_at")
                        row.updatedAt = text;
                    else if (name == "deleted_at")
                        row.deletedAt = select.is_null(i) ? std::nullopt : std::optional<std::string>(text);
                    else
                        row.rest += name + "=" + text + ";";
                }
                out.emplace(id, row);
            }
            return out;
        });
    }
    template <class T>
    std::map<std::string, T> read(const orvik_native::codec::EntityCodec<T>& codec) {
        std::map<std::string, T> out;
        for (auto& r : waitForTask(workspace->readAll(codec))) out.emplace(r.id(), r);
        return out;
    }
    DocumentDeletes deletes() {
        return DocumentDeletes(workspace,
                               [] { return QDateTime(QDate(2025, 3, 7), QTime(9, 30, 15, 250), QTimeZone::utc()); });
    }
    // Ids of the rows deleted since, each checked for the one stamp, a version one up and every
    // other column unchanged; the rest must be untouched.
    std::set<std::string> deletedSince(const std::map<std::string, Stored>& before,
                                       const std::map<std::string, Stored>& after) {
        EXPECT_EQ(before.size(), after.size());
        std::set<std::string> ids;
        for (const auto& [id, row] : after) {
            const Stored& was = before.at(id);
            if (row.deletedAt == was.deletedAt) {
                EXPECT_EQ(row, was) << id;
                continue;
            }
            ids.insert(id);
            EXPECT_EQ(row.deletedAt, std::optional<std::string>(kDeleteStamp)) << id;
            EXPECT_EQ(row.updatedAt, kDeleteStamp) << id;
            EXPECT_EQ(row.version, was.version + 1) << id;
            EXPECT_EQ(row.rest, was.rest) << id;
        }
        return ids;
    }
    QTemporaryDir folder;
    std::shared_ptr<NativeWorkspace> workspace;
};

TEST_F(DocumentDeletesTest, SalesOrdersTakeTheirStockMovementsWithThemButNotTheirLines) {
    const auto orders = read(ent::salesOrderEntityCodec());
    const auto ordersBefore = stored("sales_orders");
    const auto movementsBefore = stored("stock_movements");
    const auto linesBefore = stored("sales_order_lines");
    EXPECT_EQ(waitForTask(deletes().salesOrders({orders.at("so-1"), orders.at("so-2")})), 2);
    EXPECT_EQ(deletedSince(ordersBefore, stored("sales_orders")), (std::set<std::string>{"so-1", "so-2"}));
    EXPECT_EQ(deletedSince(movementsBefore, stored("stock_movements")),
              (std::set<std::string>{"mv-1", "mv-2", "mv-3"}));
    EXPECT_EQ(stored("sales_order_lines"), linesBefore);
    // The lists no longer show them.
    EXPECT_EQ(read(ent::salesOrderEntityCodec()).count("so-1"), 0u);
}

TEST_F(DocumentDeletesTest, PurchaseOrdersCascadeAndInvoicesAndQuotesDoNot) {
    const auto purchases = read(ent::purchaseOrderEntityCodec());
    const auto purchasesBefore = stored("purchase_orders");
    const auto movementsBefore = stored("stock_movements");
    EXPECT_EQ(waitForTask(deletes().purchaseOrders({purchases.at("po-1")})), 1);
    EXPECT_EQ(deletedSince(purchasesBefore, stored("purchase_orders")), (std::set<std::string>{"po-1"}));
    EXPECT_EQ(deletedSince(movementsBefore, stored("stock_movements")), (std::set<std::string>{"mv-6"}));

    const auto afterPurchase = stored("stock_movements");
    const auto invoicesBefore = stored("invoices");
    const auto quotesBefore = stored("sales_quotes");
    EXPECT_EQ(waitForTask(deletes().invoices({read(ent::invoiceEntityCodec()).at("inv-1")})), 1);
    EXPECT_EQ(waitForTask(deletes().quotes({read(ent::salesQuoteEntityCodec()).at("q-1")})), 1);
    EXPECT_EQ(deletedSince(invoicesBefore, stored("invoices")), (std::set<std::string>{"inv-1"}));
    EXPECT_EQ(deletedSince(quotesBefore, stored("sales_quotes")), (std::set<std::string>{"q-1"}));
    // Movements naming the invoice or the quote stay as they were.
    EXPECT_EQ(stored("stock_movements"), afterPurchase);
    EXPECT_EQ(waitForTask(deletes().salesOrders({})), 0);
    EXPECT_EQ(stored("stock_movements"), afterPurchase);
}

TEST(DeletionStampTest, TheStampIsUtcWithMilliseconds) {
    EXPECT_EQ(deletionStamp(QDateTime(QDate(2025, 3, 7), QTime(12, 30, 15, 250), QTimeZone(3 * 3600))),
              "2025-03-07T09:30:15.250Z");
    EXPECT_EQ(deletionStamp(QDateTime(QDate(2025, 1, 2), QTime(0, 0), QTimeZone::utc())), "2025-01-02T00:00:00.000Z");
}

}  // namespace
