#include "orvik_core/imports/import_purchase_orders.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvik_core::imports {
namespace {

// Issues as "row|field|severity|message", to compare whole lists at once.
std::vector<std::string> purchase_issue_texts(const std::vector<ImportIssue>& issues) {
    std::vector<std::string> out;
    for (const auto& i : issues)
        out.push_back(std::to_string(i.row) + "|" + i.field + "|" + i.severity + "|" + i.message);
    return out;
}

class PurchaseOrderImportTest : public ::testing::Test {
  protected:
    std::vector<ImportProduct> products{{"p-1", "ABC-1", "Widget", {9.0, true}, {5.0, true}},
                                        {"p-2", "XYZ-2", "Gadget", {9.0, false}, {2.5, false}}};
    std::vector<ImportSupplier> suppliers{{"s-1", "Northwind", "orders@north.test"},
                                          {"s-2", "Southgate", "sales@south.test"}};
    std::vector<ImportExistingOrder> existing{{"po-7", "PO-7"}};

    ImportPreview<PurchaseOrderImportOrder> preview(const std::string& csv, bool allow_negative = false) {
        return preview_purchase_order_import(csv, products, suppliers, existing, allow_negative, "2026-01-15");
    }
};

TEST_F(PurchaseOrderImportTest, RowsOfOneNumberMergeWithTheirReceivedQuantities) {
    const auto p = preview(
        "number,supplier,sku,quantity,received,unitCost\n"
        "PO-7,Northwind,ABC-1,10,4,5\n"
        "po-8,Northwind,XYZ-2,1,,\n"
        "PO-7,Northwind,ABC-1,5,0,5\n");
    EXPECT_EQ(p.entity, "purchase_orders");
    EXPECT_TRUE(p.issues.empty()) << ::testing::PrintToString(purchase_issue_texts(p.issues));
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].matched_existing_id, "po-7");
    EXPECT_EQ(p.rows[1].matched_existing_id, std::nullopt);
    EXPECT_EQ(p.rows[0].supplier_id, "s-1");
    EXPECT_EQ(p.rows[0].status, "sent");
    ASSERT_EQ(p.rows[0].lines.size(), 1u);
    EXPECT_EQ(p.rows[0].lines[0].to_json(),
              nlohmann::json::parse(R"({"description":"Widget","productId":"p-1","sku":"ABC-1","quantity":15,
                  "received":4,"unitCost":5})"));
    ASSERT_EQ(p.rows[1].lines.size(), 1u);
    EXPECT_EQ(p.rows[1].lines[0].unit_cost, 2.5);
    EXPECT_EQ(p.rows[1].lines[0].received, 0.0);
}

TEST_F(PurchaseOrderImportTest, ReceivedComesFromItsColumnOrAReceivedStatus) {
    const struct {
        const char* status;
        const char* received;
        double line_received;
    } cases[] = {
        {"received", "", 6}, {"received", "3", 3}, {"partial", "", 0}, {"Complete", "", 6}, {"partial", "2", 2},
    };
    for (const auto& c : cases) {
        const auto p = preview(std::string("number,supplier,sku,quantity,status,received\nPO-1,Northwind,ABC-1,6,") +
                               c.status + "," + c.received + "\n");
        ASSERT_EQ(p.rows.size(), 1u) << c.status << "/" << c.received;
        ASSERT_EQ(p.rows[0].lines.size(), 1u) << c.status << "/" << c.received;
        EXPECT_EQ(p.rows[0].lines[0].received, c.line_received) << c.status << "/" << c.received;
        EXPECT_TRUE(p.issues.empty()) << c.status;
    }
}

TEST_F(PurchaseOrderImportTest, ReceivedIsCappedAtTheNetQuantity) {
    const auto p = preview(
        "number,supplier,sku,quantity,received\n"
        "PO-1,Northwind,ABC-1,10,10\n"
        "PO-1,Northwind,ABC-1,-2,0\n");
    ASSERT_EQ(p.rows.at(0).lines.size(), 1u);
    EXPECT_EQ(p.rows[0].lines[0].quantity, 8.0);
    EXPECT_EQ(p.rows[0].lines[0].received, 8.0);
    EXPECT_EQ(purchase_issue_texts(p.issues),
              std::vector<std::string>{
                  "2|received|warning|Received quantity exceeded ordered quantity after netting and was capped."});
}

TEST_F(PurchaseOrderImportTest, ReturnsBeyondTheOrderFollowTheNegativeStockSetting) {
    const std::string csv =
        "number,supplier,sku,quantity\n"
        "PO-1,Northwind,ABC-1,1\n"
        "PO-1,Northwind,ABC-1,-3\n";
    const auto allowed = preview(csv, true);
    ASSERT_EQ(allowed.rows.at(0).lines.size(), 1u);
    EXPECT_EQ(allowed.rows[0].lines[0].quantity, -2.0);
    EXPECT_EQ(allowed.rows[0].lines[0].received, -2.0);
    EXPECT_EQ(purchase_issue_texts(allowed.issues),
              std::vector<std::string>{"3|quantity|warning|Purchase order PO-1 has a negative net quantity of 2 "
                                       "ABC-1. It will be imported as a negative-stock receipt because negative stock "
                                       "is allowed."});

    const auto refused = preview(csv, false);
    EXPECT_TRUE(refused.rows.at(0).lines.empty());
    EXPECT_EQ(purchase_issue_texts(refused.issues),
              (std::vector<std::string>{"3|quantity|error|Purchase order PO-1 returns 3 ABC-1 but only orders 1.",
                                        "1|lines|error|Each purchase order needs at least one line."}));
}

TEST_F(PurchaseOrderImportTest, SuppliersAreMatchedNeverCreated) {
    const auto unknown = preview(
        "number,supplier,sku\n"
        "PO-1,Eastwood,ABC-1\n"
        "PO-2,,ABC-1\n");
    ASSERT_EQ(unknown.rows.size(), 2u);
    EXPECT_EQ(unknown.rows[0].supplier_id, "");
    EXPECT_EQ(unknown.rows[0].supplier_name, "Eastwood");
    EXPECT_TRUE(unknown.rows[0].lines.empty());
    EXPECT_EQ(unknown.rows[0].to_json().count("autoCreatedSuppliers"), 0u);
    EXPECT_EQ(purchase_issue_texts(unknown.issues),
              (std::vector<std::string>{"2|supplier|error|Eastwood does not match an existing supplier.",
                                        "3|supplier|error|Supplier is required.",
                                        "1|lines|error|Each purchase order needs at least one line.",
                                        "1|lines|error|Each purchase order needs at least one line."}));

    const auto mixed = preview(
        "number,supplierEmail,supplier,sku\n"
        "PO-1,ORDERS@north.test,,ABC-1\n"
        "PO-1,,Southgate,XYZ-2\n");
    ASSERT_EQ(mixed.rows.size(), 1u);
    EXPECT_EQ(mixed.rows[0].supplier_id, "s-1");
    EXPECT_EQ(mixed.rows[0].supplier_name, "Northwind");
    ASSERT_EQ(mixed.rows[0].lines.size(), 1u);
    EXPECT_EQ(purchase_issue_texts(mixed.issues),
              std::vector<std::string>{"3|supplier|error|Rows with the same order number must use the same supplier."});
}

TEST_F(PurchaseOrderImportTest, StatusesReadAsPurchaseWords) {
    const struct {
        const char* cell;
        const char* status;
        bool valid;
    } cases[] = {
        {"Open", "sent", true},          {"started", "sent", true},       {"Unfulfilled", "sent", true},
        {"Complete", "received", true},  {"completed", "received", true}, {"Fulfilled", "received", true},
        {"Canceled", "cancelled", true}, {"Partial", "partial", true},    {"", "sent", true},
        {"draft", "draft", true},        {"on hold", "sent", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_purchase_order_status(c.cell), c.valid ? c.status : "on_hold") << c.cell;
        const auto p = preview(std::string("number,supplier,sku,status\nPO-1,Northwind,ABC-1,") + c.cell + "\n");
        ASSERT_EQ(p.rows.size(), 1u) << c.cell;
        EXPECT_EQ(p.rows[0].status, c.status) << c.cell;
        std::vector<std::string> expected;
        if (!c.valid)
            expected = {"2|status|error|Status must be draft, sent, partial, received, or cancelled.",
                        "1|lines|error|Each purchase order needs at least one line."};
        EXPECT_EQ(purchase_issue_texts(p.issues), expected) << c.cell;
    }
}

TEST_F(PurchaseOrderImportTest, ExpectedDateFallsBackToTheOrderDate) {
    const char* bad_expected =
        "2|expectedDate|error|Date must be YYYY-MM-DD or a recognized import date like 31-Oct-24 12:50:43 PM.";
    const char* bad_date =
        "2|date|error|Date must be YYYY-MM-DD or a recognized import date like 31-Oct-24 12:50:43 PM.";
    const struct {
        const char* date;
        const char* expected;
        const char* order_date;
        const char* order_expected;
        std::vector<std::string> issues;
    } cases[] = {
        {"2024-03-01", "", "2024-03-01", "2024-03-01", {}},
        {"2024-03-01", "2024-04-15", "2024-03-01", "2024-04-15", {}},
        {"2024-03-01",
         "later",
         "2024-03-01",
         "2024-03-01",
         {bad_expected, "1|lines|error|Each purchase order needs at least one line."}},
        {"", "", "2026-01-15", "2026-01-15", {}},
        // A bad order date with no expected date is reported once.
        {"soon",
         "",
         "2026-01-15",
         "2026-01-15",
         {bad_date, "1|lines|error|Each purchase order needs at least one line."}},
    };
    for (const auto& c : cases) {
        const auto p = preview(std::string("number,supplier,sku,date,dueDate\nPO-1,Northwind,ABC-1,") + c.date + "," +
                               c.expected + "\n");
        ASSERT_EQ(p.rows.size(), 1u) << c.date << "/" << c.expected;
        EXPECT_EQ(p.rows[0].date, c.order_date) << c.date << "/" << c.expected;
        EXPECT_EQ(p.rows[0].expected_date, c.order_expected) << c.date << "/" << c.expected;
        EXPECT_EQ(purchase_issue_texts(p.issues), c.issues) << c.date << "/" << c.expected;
    }
}

TEST_F(PurchaseOrderImportTest, UnknownSkuWithATotalBecomesAMigrationLine) {
    const auto p = preview(
        "number,supplier,sku,total,status\n"
        "PO-3,Northwind,OLD-9,800,received\n"
        "PO-4,Northwind,,,\n");
    ASSERT_EQ(p.rows.size(), 1u);
    ASSERT_EQ(p.rows[0].lines.size(), 1u);
    EXPECT_EQ(p.rows[0].lines[0].to_json(), nlohmann::json::parse(R"({"description":"Migration line for PO-3",
                  "productId":"MIGRATION-PURCHASE-ORDER-LINE","sku":"MIGRATION-PURCHASE-ORDER-LINE","quantity":1,
                  "received":1,"unitCost":800})"));
    ASSERT_EQ(p.rows[0].auto_created_products.size(), 1u);
    EXPECT_EQ(
        p.rows[0].auto_created_products[0].to_json(),
        nlohmann::json::parse(R"({"name":"Migration purchase order line","sku":"MIGRATION-PURCHASE-ORDER-LINE"})"));
    EXPECT_EQ(purchase_issue_texts(p.issues),
              (std::vector<std::string>{
                  "1|sku|warning|1 migration product will be created for purchase order totals without matching line "
                  "items.",
                  "1|sku|warning|1 row with blank or unmatched SKUs will be skipped.",
                  "2|sku|warning|A migration purchase line will be created for PO-3 because no matching SKU was "
                  "found."}));
}

TEST_F(PurchaseOrderImportTest, AnOrderWithoutGoodLinesFallsBackToItsLargestTotal) {
    const auto p = preview(
        "number,supplier,sku,quantity,received,total,status\n"
        ",Northwind,ABC-1,abc,,120,received\n"
        "PO-6,Northwind,ABC-1,2,x,30,sent\n"
        "PO-6,Northwind,ABC-1,0,,75,received\n");
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].lines.at(0).to_json(), nlohmann::json::parse(R"({"description":"Migration line for row 2",
                  "productId":"MIGRATION-PURCHASE-ORDER-LINE","sku":"MIGRATION-PURCHASE-ORDER-LINE","quantity":1,
                  "received":1,"unitCost":120})"));
    EXPECT_EQ(p.rows[1].lines.at(0).unit_cost, 75.0);
    EXPECT_EQ(p.rows[1].lines.at(0).received, 1.0);
    EXPECT_EQ(p.rows[1].status, "sent");
    EXPECT_EQ(
        purchase_issue_texts(p.issues),
        (std::vector<std::string>{
            "1|sku|warning|1 migration product will be created for purchase order totals without matching line "
            "items.",
            "2|quantity|error|Quantity must be a valid number.",
            "3|received|error|Received quantity must be a valid number.", "4|quantity|error|Quantity must be non-zero.",
            "2|lines|warning|A migration purchase line will be created for row 2 because the order has a total "
            "but no importable line items.",
            "4|lines|warning|A migration purchase line will be created for PO-6 because the order has a total "
            "but no importable line items."}));
}

TEST_F(PurchaseOrderImportTest, CostsOfDifferentKindsStaySeparateLines) {
    // The product's cost 5 is an integer, the typed 5 of a cell is not.
    const auto p = preview(
        "number,supplier,sku,quantity,unitCost,paid,remarks\n"
        "PO-1,Northwind,ABC-1,1,5,\"1.234,50\",rush\n"
        "PO-1,Northwind,ABC-1,2,,,\n"
        "PO-1,Northwind,ABC-1,4,cheap,,\n");
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0].paid, 1234.5);
    EXPECT_EQ(p.rows[0].remarks, "rush");
    const auto& lines = p.rows[0].lines;
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].quantity, 1.0);
    EXPECT_EQ(lines[1].quantity, 2.0);
    EXPECT_EQ(lines[1].unit_cost, 5.0);
    EXPECT_EQ(lines[2].unit_cost, 0.0);  // an unreadable cost reads 0 without an issue
    EXPECT_TRUE(p.issues.empty());
}

TEST_F(PurchaseOrderImportTest, EmptyTablesGiveNothing) {
    for (const char* csv : {"", "number,supplier,sku\n"}) {
        const auto p = preview(csv);
        EXPECT_TRUE(p.rows.empty()) << csv;
        EXPECT_TRUE(p.issues.empty()) << csv;
    }
}

}  // namespace
}  // namespace orvik_core::imports
