#include "orvik_core/imports/import_sales_orders.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvik_core::imports {
namespace {

// Issues as "row|field|severity|message", to compare whole lists at once.
std::vector<std::string> sales_issue_texts(const std::vector<ImportIssue>& issues) {
    std::vector<std::string> out;
    for (const auto& i : issues)
        out.push_back(std::to_string(i.row) + "|" + i.field + "|" + i.severity + "|" + i.message);
    return out;
}

class SalesOrderImportTest : public ::testing::Test {
  protected:
    std::vector<ImportProduct> products{{"p-1", "ABC-1", "Widget", {5.0, true}, {3.0, true}},
                                        {"p-2", "XYZ-2", "Gadget", {7.5, false}, {4.0, false}}};
    std::vector<ImportCustomer> customers{{"c-1", "Acme Ltd", "buy@acme.test"}, {"c-2", "Bolt Co", "b@bolt.test"}};
    std::vector<ImportExistingOrder> existing{{"so-9", "SO-9"}};

    ImportPreview<SalesOrderImportOrder> preview(const std::string& csv, bool allow_negative = false) {
        return preview_sales_order_import(csv, products, customers, existing, allow_negative, "2026-01-15");
    }
};

TEST_F(SalesOrderImportTest, RowsOfOneNumberFormOneOrderAndReturnsNet) {
    const auto p = preview(
        "number,customer,sku,quantity,description\n"
        "SO-1,Acme Ltd,ABC-1,3,\n"
        "SO-1,Acme Ltd,ABC-1,-1,\n"
        "SO-1,Acme Ltd,XYZ-2,2,\n"
        "SO-1,Acme Ltd,XYZ-2,1,gift wrap\n");
    EXPECT_EQ(p.entity, "sales_orders");
    EXPECT_TRUE(p.issues.empty()) << ::testing::PrintToString(sales_issue_texts(p.issues));
    ASSERT_EQ(p.rows.size(), 1u);
    const auto& order = p.rows[0];
    EXPECT_EQ(order.customer_id, "c-1");
    EXPECT_EQ(order.customer_name, "Acme Ltd");
    EXPECT_EQ(order.status, "open");
    EXPECT_EQ(order.terms, "Due on receipt");
    EXPECT_EQ(order.date, "2026-01-15");
    EXPECT_EQ(order.matched_existing_id, std::nullopt);
    ASSERT_EQ(order.lines.size(), 3u);
    EXPECT_EQ(order.lines[0].to_json(),
              nlohmann::json::parse(
                  R"({"description":"Widget","productId":"p-1","sku":"ABC-1","quantity":2,"unitPrice":5})"));
    EXPECT_EQ(order.lines[1].description, "Gadget");
    EXPECT_EQ(order.lines[1].quantity, 2.0);
    EXPECT_EQ(order.lines[1].unit_price, 7.5);
    EXPECT_EQ(order.lines[2].description, "gift wrap");
    EXPECT_EQ(order.lines[2].quantity, 1.0);
}

TEST_F(SalesOrderImportTest, ReturnsBeyondTheSaleFollowTheNegativeStockSetting) {
    const std::string csv =
        "number,customer,sku,quantity\n"
        "SO-1,Acme Ltd,ABC-1,1\n"
        "SO-1,Acme Ltd,ABC-1,-2\n";
    const auto allowed = preview(csv, true);
    ASSERT_EQ(allowed.rows.size(), 1u);
    ASSERT_EQ(allowed.rows[0].lines.size(), 1u);
    EXPECT_EQ(allowed.rows[0].lines[0].quantity, -1.0);
    EXPECT_EQ(sales_issue_texts(allowed.issues),
              std::vector<std::string>{"3|quantity|warning|Sales order SO-1 has a negative net quantity of 1 ABC-1. "
                                       "It will be imported as a negative-stock sale because negative stock is "
                                       "allowed."});

    const auto refused = preview(csv, false);
    ASSERT_EQ(refused.rows.size(), 1u);
    EXPECT_TRUE(refused.rows[0].lines.empty());
    EXPECT_EQ(sales_issue_texts(refused.issues),
              (std::vector<std::string>{"3|quantity|error|Sales order SO-1 returns 2 ABC-1 but only sells 1.",
                                        "1|lines|error|Each sales order needs at least one line."}));
}

TEST_F(SalesOrderImportTest, LinesMergeOnlyWithTheSamePriceTextAndDescription) {
    // A price of 5 from the product is an integer; the typed 5 of a cell is
    // not, so the two stay separate lines as the app would keep them.
    const auto p = preview(
        "number,customer,sku,quantity,unitPrice,description\n"
        "SO-1,Acme Ltd,ABC-1,1,5,\n"
        "SO-1,Acme Ltd,ABC-1,1,5.5,\n"
        "SO-1,Acme Ltd,ABC-1,1,,\n"
        "SO-1,Acme Ltd,ABC-1,1,5,other\n"
        "SO-1,Acme Ltd,ABC-1,2,5.00,\n");
    ASSERT_EQ(p.rows.size(), 1u);
    const auto& lines = p.rows[0].lines;
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].quantity, 3.0);  // rows 2 and 6
    EXPECT_EQ(lines[1].unit_price, 5.5);
    EXPECT_EQ(lines[2].unit_price, 5.0);
    EXPECT_EQ(lines[2].quantity, 1.0);
    EXPECT_EQ(lines[3].description, "other");
}

TEST_F(SalesOrderImportTest, UnknownSkuWithATotalBecomesAMigrationLine) {
    const auto p = preview(
        "number,customer,sku,total\n"
        "SO-2,Acme Ltd,NOPE,250\n"
        "SO-3,Acme Ltd,ABC-1,\n");
    ASSERT_EQ(p.rows.size(), 2u);
    ASSERT_EQ(p.rows[0].lines.size(), 1u);
    EXPECT_EQ(
        p.rows[0].lines[0].to_json(),
        nlohmann::json::parse(R"({"description":"Migration line for SO-2","productId":"MIGRATION-SALES-ORDER-LINE",
                  "sku":"MIGRATION-SALES-ORDER-LINE","quantity":1,"unitPrice":250})"));
    for (const auto& order : p.rows) {
        ASSERT_EQ(order.auto_created_products.size(), 1u) << order.number;
        EXPECT_EQ(order.auto_created_products[0].name, "Migration sales order line");
        EXPECT_EQ(order.auto_created_products[0].sku, "MIGRATION-SALES-ORDER-LINE");
        EXPECT_TRUE(order.auto_created_customers.empty());
    }
    EXPECT_EQ(sales_issue_texts(p.issues),
              (std::vector<std::string>{
                  "1|sku|warning|1 migration product will be created for sales order totals without matching line "
                  "items.",
                  "2|sku|warning|A migration sales line will be created for SO-2 because no matching SKU was found."}));
}

TEST_F(SalesOrderImportTest, RowsWithoutKnownSkuOrTotalAreSkippedAndCounted) {
    const struct {
        const char* csv;
        const char* warning;
        std::size_t orders;
    } cases[] = {
        {"number,customer,sku\nSO-1,Acme Ltd,NOPE\nSO-1,Acme Ltd,ABC-1\n",
         "1|sku|warning|1 row with blank or unmatched SKUs will be skipped.", 1},
        {"number,customer,sku\nSO-1,Acme Ltd,\nSO-2,Acme Ltd,NOPE\nSO-3,Acme Ltd,ABC-1\n",
         "1|sku|warning|2 rows with blank or unmatched SKUs will be skipped.", 1},
    };
    for (const auto& c : cases) {
        const auto p = preview(c.csv);
        EXPECT_EQ(sales_issue_texts(p.issues), std::vector<std::string>{c.warning}) << c.csv;
        EXPECT_EQ(p.rows.size(), c.orders) << c.csv;
    }
}

TEST_F(SalesOrderImportTest, RowsWithoutNumberAreOrdersOfTheirOwn) {
    const auto p = preview(
        "number,customer,sku,quantity,total\n"
        ",Acme Ltd,ABC-1,-1,\n"
        ",Acme Ltd,NOPE,1,40\n",
        true);
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].number, "");
    EXPECT_EQ(p.rows[1].number, "");
    EXPECT_EQ(p.rows[1].lines.at(0).description, "Migration line for row 3");
    EXPECT_EQ(sales_issue_texts(p.issues),
              (std::vector<std::string>{
                  "1|sku|warning|1 migration product will be created for sales order totals without matching line "
                  "items.",
                  "3|sku|warning|A migration sales line will be created for row 3 because no matching SKU was found.",
                  "2|quantity|warning|Sales order row has a negative net quantity of 1 ABC-1. It will be imported as "
                  "a negative-stock sale because negative stock is allowed."}));
}

TEST_F(SalesOrderImportTest, UnknownCustomersAreCreatedOnceByTheirKey) {
    const auto p = preview(
        "number,customer,sku\n"
        "SO-1,ZETA Traders,ABC-1\n"
        "SO-2,zeta traders ,ABC-1\n"
        "SO-3,Quill,NOPE\n");
    ASSERT_EQ(p.rows.size(), 2u);
    for (const auto& order : p.rows) {
        EXPECT_EQ(order.customer_id, "new:zeta traders");
        ASSERT_EQ(order.auto_created_customers.size(), 2u);
        EXPECT_EQ(order.auto_created_customers[0].to_json(),
                  nlohmann::json::parse(R"({"name":"ZETA Traders","sku":null})"));
        // A skipped row's unknown customer is still listed.
        EXPECT_EQ(order.auto_created_customers[1].name, "Quill");
    }
    EXPECT_EQ(p.rows[0].customer_name, "ZETA Traders");
    EXPECT_EQ(p.rows[1].customer_name, "zeta traders");
    EXPECT_EQ(sales_issue_texts(p.issues),
              (std::vector<std::string>{"1|customer|warning|2 missing customers will be created from the sales order "
                                        "import.",
                                        "1|sku|warning|1 row with blank or unmatched SKUs will be skipped."}));
}

TEST_F(SalesOrderImportTest, CustomersMatchByIdNameOrEmail) {
    const struct {
        const char* columns;
        const char* cells;
        const char* id;
        const char* name;
    } cases[] = {
        {"customerEmail", "B@BOLT.TEST", "c-2", "Bolt Co"},
        {"customerId", "C-1", "c-1", "Acme Ltd"},
        {"customerName", "bolt co", "c-2", "Bolt Co"},
        // The id column wins as the row's text but an unknown id still matches by name.
        {"customerId,customer", "c-77,acme ltd", "c-1", "Acme Ltd"},
    };
    for (const auto& c : cases) {
        const auto p = preview(std::string("number,sku,") + c.columns + "\nSO-1,ABC-1," + c.cells + "\n");
        ASSERT_EQ(p.rows.size(), 1u) << c.cells;
        EXPECT_EQ(p.rows[0].customer_id, c.id) << c.cells;
        EXPECT_EQ(p.rows[0].customer_name, c.name) << c.cells;
        EXPECT_TRUE(p.issues.empty()) << c.cells;
    }
}

TEST_F(SalesOrderImportTest, TheFirstRecordOfAListWinsWhicheverFieldMatched) {
    products = {{"p-1", "Y-1", "First", {1.0, true}, {}}, {"y-1", "Z-1", "Second", {2.0, true}, {}}};
    customers = {{"c-1", "Acme Ltd", "x@acme.test"}, {"c-2", "Bolt Co", "b@bolt.test"}};
    existing = {{"o-1", "so-1"}, {"o-2", "SO-1"}};
    // The name names the second customer, the email the first: the first wins.
    const auto p = preview(
        "number,customerName,customerEmail,sku\n"
        "SO-1,Bolt Co,X@ACME.TEST,y-1\n");
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0].customer_id, "c-1");
    EXPECT_EQ(p.rows[0].matched_existing_id, "o-1");
    ASSERT_EQ(p.rows[0].lines.size(), 1u);
    EXPECT_EQ(p.rows[0].lines[0].product_id, "p-1");
    EXPECT_EQ(p.rows[0].lines[0].unit_price, 1.0);
}

TEST_F(SalesOrderImportTest, ColumnsAreFoundUnderOtherFormsOfTheirNames) {
    // Ragged rows of a copied table hold fewer cells than the header.
    const auto p = preview(
        "<table><tr><th>Order Number</th><th>Customer Name</th><th>SKU</th><th>Qty</th><th>unit_price</th></tr>"
        "<tr><td>SO-1</td><td>Acme Ltd</td><td>ABC-1</td><td>2</td><td>4.5</td></tr>"
        "<tr><td>SO-2</td><td>Bolt Co</td><td>XYZ-2</td></tr></table>");
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].number, "SO-1");
    EXPECT_EQ(p.rows[0].customer_id, "c-1");
    ASSERT_EQ(p.rows[0].lines.size(), 1u);
    EXPECT_EQ(p.rows[0].lines[0].quantity, 2.0);
    EXPECT_EQ(p.rows[0].lines[0].unit_price, 4.5);
    EXPECT_EQ(p.rows[1].customer_id, "c-2");
    ASSERT_EQ(p.rows[1].lines.size(), 1u);
    EXPECT_EQ(p.rows[1].lines[0].quantity, 1.0);
    EXPECT_EQ(p.rows[1].lines[0].unit_price, 7.5);
    EXPECT_TRUE(p.issues.empty());
}

TEST_F(SalesOrderImportTest, AnOrderKeepsItsFirstCustomer) {
    const auto p = preview(
        "number,customer,sku\n"
        "SO-1,Acme Ltd,ABC-1\n"
        "SO-1,Bolt Co,XYZ-2\n");
    ASSERT_EQ(p.rows.size(), 1u);
    EXPECT_EQ(p.rows[0].customer_id, "c-1");
    ASSERT_EQ(p.rows[0].lines.size(), 1u);
    EXPECT_EQ(p.rows[0].lines[0].sku, "ABC-1");
    EXPECT_EQ(sales_issue_texts(p.issues),
              std::vector<std::string>{"3|customer|error|Rows with the same order number must use the same customer."});
}

TEST_F(SalesOrderImportTest, CellsReadIntoOrderFieldsOrIssues) {
    const char* status_error = "2|status|error|Status must be draft, open, fulfilled, or cancelled.";
    const char* date_error =
        "2|date|error|Date must be YYYY-MM-DD or a recognized import date like 31-Oct-24 12:50:43 PM.";
    const struct {
        const char* header;
        const char* cell;
        const char* status;
        const char* date;
        double quantity;  // of the one line; 0 when the row is left out
        const char* issue;
    } cases[] = {
        {"status", "Canceled", "cancelled", "2026-01-15", 1, nullptr},
        {"status", "canceled", "cancelled", "2026-01-15", 1, nullptr},
        {"status", "CANCELLED", "cancelled", "2026-01-15", 1, nullptr},
        {"status", "", "open", "2026-01-15", 1, nullptr},
        {"status", "Draft", "draft", "2026-01-15", 1, nullptr},
        {"status", "shipped", "open", "2026-01-15", 0, status_error},
        {"date", "31-Oct-24 12:50:43 PM", "open", "2024-10-31", 1, nullptr},
        {"date", "", "open", "2026-01-15", 1, nullptr},
        {"date", "soon", "open", "2026-01-15", 0, date_error},
        {"quantity", "", "open", "2026-01-15", 1, nullptr},
        {"qty", "4", "open", "2026-01-15", 4, nullptr},
        {"quantity", "0", "open", "2026-01-15", 0, "2|quantity|error|Quantity must be non-zero."},
        {"quantity", "abc", "open", "2026-01-15", 0, "2|quantity|error|Quantity must be a valid number."},
    };
    for (const auto& c : cases) {
        const auto p =
            preview(std::string("number,customer,sku,") + c.header + "\nSO-1,Acme Ltd,ABC-1," + c.cell + "\n");
        ASSERT_EQ(p.rows.size(), 1u) << c.header << "=" << c.cell;
        EXPECT_EQ(p.rows[0].status, c.status) << c.cell;
        EXPECT_EQ(p.rows[0].date, c.date) << c.cell;
        std::vector<std::string> expected;
        if (c.issue) expected = {c.issue, "1|lines|error|Each sales order needs at least one line."};
        EXPECT_EQ(sales_issue_texts(p.issues), expected) << c.cell;
        if (c.quantity != 0) {
            ASSERT_EQ(p.rows[0].lines.size(), 1u) << c.cell;
            EXPECT_EQ(p.rows[0].lines[0].quantity, c.quantity) << c.cell;
        } else {
            EXPECT_TRUE(p.rows[0].lines.empty()) << c.cell;
        }
    }
}

TEST_F(SalesOrderImportTest, AnOrderWithoutGoodLinesFallsBackToItsLargestTotal) {
    // Row 2 has no customer and only counts for the total; row 3 makes the
    // order but its quantity is refused; row 4 has the smaller total.
    const auto p = preview(
        "number,customer,sku,quantity,total,description\n"
        "SO-5,,ABC-1,1,90,Old system sale\n"
        "SO-5,Acme Ltd,ABC-1,0,,\n"
        "SO-5,Acme Ltd,ABC-1,x,60,\n");
    ASSERT_EQ(p.rows.size(), 1u);
    ASSERT_EQ(p.rows[0].lines.size(), 1u);
    EXPECT_EQ(p.rows[0].lines[0].to_json(),
              nlohmann::json::parse(R"({"description":"Old system sale","productId":"MIGRATION-SALES-ORDER-LINE",
                  "sku":"MIGRATION-SALES-ORDER-LINE","quantity":1,"unitPrice":90})"));
    EXPECT_EQ(sales_issue_texts(p.issues),
              (std::vector<std::string>{
                  "1|sku|warning|1 migration product will be created for sales order totals without matching line "
                  "items.",
                  "2|customer|error|Customer is required.", "3|quantity|error|Quantity must be non-zero.",
                  "4|quantity|error|Quantity must be a valid number.",
                  "2|lines|warning|A migration sales line will be created for SO-5 because the order has a total but "
                  "no importable line items."}));
}

TEST_F(SalesOrderImportTest, OrdersMatchStoredOnesByNumberInAnyCase) {
    const auto p = preview(
        "orderNumber,customer,sku,paid,terms,remarks,rep\n"
        "so-9,Acme Ltd,ABC-1,\"1,200.50\",Net 30,call first,Ann\n"
        "SO-10,Acme Ltd,ABC-1,lots,,,\n");
    ASSERT_EQ(p.rows.size(), 2u);
    EXPECT_EQ(p.rows[0].matched_existing_id, "so-9");
    EXPECT_EQ(p.rows[0].number, "so-9");
    EXPECT_EQ(p.rows[0].paid, 1200.5);
    EXPECT_EQ(p.rows[0].terms, "Net 30");
    EXPECT_EQ(p.rows[0].remarks, "call first");
    EXPECT_EQ(p.rows[0].sales_rep, "Ann");
    EXPECT_EQ(p.rows[1].matched_existing_id, std::nullopt);
    EXPECT_EQ(p.rows[1].paid, 0.0);
    EXPECT_EQ(p.rows[1].to_json().at("matchedExistingId"), nullptr);
    EXPECT_TRUE(p.issues.empty());
}

TEST_F(SalesOrderImportTest, EmptyTablesGiveNothing) {
    for (const char* csv : {"", "number,customer,sku\n", "\n\n"}) {
        const auto p = preview(csv);
        EXPECT_TRUE(p.rows.empty()) << csv;
        EXPECT_TRUE(p.issues.empty()) << csv;
    }
}

TEST(SalesOrderLineJsonTest, NumbersThatAreNotFiniteAreWrittenAsNull) {
    const SalesOrderImportLine line{"d", "p", "s", std::numeric_limits<double>::infinity(), std::nan("")};
    EXPECT_EQ(line.to_json(), nlohmann::json::parse(
                                  R"({"description":"d","productId":"p","sku":"s","quantity":null,"unitPrice":null})"));
    const SalesOrderImportLine whole{"d", "p", "s", 2.0, 0.1};
    EXPECT_TRUE(whole.to_json().at("quantity").is_number_integer());
    EXPECT_EQ(whole.to_json().at("unitPrice"), 0.1);
}

TEST(SalesMigrationProductTest, IsEnteredOnceAndFoundAgain) {
    ImportCreatedRecords records;
    records.set("zeta", ImportCreatedRecord{"Zeta", std::nullopt});
    EXPECT_EQ(migration_product_record(records), 1u);
    EXPECT_EQ(migration_product_record(records), 1u);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records.entries()[1].first, "migration-sales-order-line");
    EXPECT_EQ(records.entries()[1].second.name, "Migration sales order line");
}

}  // namespace
}  // namespace orvik_core::imports
