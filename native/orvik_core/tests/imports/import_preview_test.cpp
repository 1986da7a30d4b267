#include "orvik_core/imports/import_preview.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvik_core::imports {
namespace {

std::vector<ImportIssue> preview_issues_of(std::vector<ImportIssue> issues) { return issues; }

TEST(ImportPreviewTest, ProductRowsReadByKeyWithFallbacks) {
    const auto preview = preview_product_import(
        "sku,name,description,category,unit,onHand,reorderPoint,unitCost,unitPrice\n"
        "A1,Apple,Red fruit,Fruit,kg,\"1,200.50\",TZS 500,12%,(300)\n"
        ",,, ,,,,,\n"  // a blank row is dropped before numbering
        ",Blank sku,,,,5-,1.2.3,\"1.234,56\",\n"
        "B2,,desc,,,,,,\n");
    EXPECT_EQ(preview.entity, "products");
    ASSERT_EQ(preview.rows.size(), 3u);
    const ProductImportRow& a = preview.rows[0];
    EXPECT_EQ(a.sku, "A1");
    EXPECT_EQ(a.name, "Apple");
    EXPECT_EQ(a.description, "Red fruit");
    EXPECT_EQ(a.category, "Fruit");
    EXPECT_EQ(a.unit, "kg");
    EXPECT_EQ(a.type, "stocked");
    EXPECT_TRUE(a.isActive);
    EXPECT_DOUBLE_EQ(a.onHand, 1200.5);
    EXPECT_DOUBLE_EQ(a.reorderPoint, 500);
    EXPECT_DOUBLE_EQ(a.unitCost, 12);
    EXPECT_DOUBLE_EQ(a.unitPrice, 300);
    const ProductImportRow& blank = preview.rows[1];
    EXPECT_EQ(blank.sku, "");
    EXPECT_DOUBLE_EQ(blank.onHand, 0);
    EXPECT_DOUBLE_EQ(blank.reorderPoint, 0);
    EXPECT_DOUBLE_EQ(blank.unitCost, 1.23456);
    // Unmapped (present but empty) columns stay empty, without an issue.
    EXPECT_EQ(preview.rows[2].name, "");
    EXPECT_EQ(preview.rows[2].category, "");
    EXPECT_EQ(preview.rows[2].unit, "");
    EXPECT_EQ(preview.issues, preview_issues_of({{3, "sku", "error", "SKU is required."}}));
}

TEST(ImportPreviewTest, ProductNameCategoryAndUnitFallBackOnlyForMissingColumns) {
    const struct {
        const char* csv;
        const char* name;
        const char* category;
        const char* unit;
    } cases[] = {
        {"sku,description\nS1,Long text\n", "Long text", "General", "each"},
        {"sku\nS1\n", "S1", "General", "each"},
        {"sku,name,category\nS1,,\n", "", "", "each"},
        {"sku,unit,note\nS1, box ,x\n", "S1", "General", " box "},
    };
    for (const auto& c : cases) {
        const auto preview = preview_product_import(c.csv);
        ASSERT_EQ(preview.rows.size(), 1u) << c.csv;
        EXPECT_EQ(preview.rows[0].name, c.name) << c.csv;
        EXPECT_EQ(preview.rows[0].category, c.category) << c.csv;
        EXPECT_EQ(preview.rows[0].unit, c.unit) << c.csv;
        EXPECT_TRUE(preview.issues.empty()) << c.csv;
    }
}

TEST(ImportPreviewTest, EmptyTextGivesNothing) {
    for (const char* csv : {"", "sku,name\n", "\n\n"}) {
        EXPECT_TRUE(preview_product_import(csv).rows.empty()) << csv;
        EXPECT_TRUE(preview_customer_import(csv).issues.empty()) << csv;
        EXPECT_EQ(preview_supplier_import(csv).entity, "suppliers");
    }
}

TEST(ImportPreviewTest, CustomerDiscounts) {
    const struct {
        const char* cell;
        double percent;
        bool warned;
    } cases[] = {
        {"12.5%", 12.5, false}, {"7.456", 7.46, false}, {"100", 100, false},    {"0", 0, false},
        {"", 0, false},         {" 15 % ", 15, false},  {"0.005", 0.01, false}, {"150", 0, true},
        {"-5", 0, true},        {"ten", 0, true},       {"%", 0, true},         {"5%%", 0, true},
    };
    for (const auto& c : cases) {
        const auto preview =
            preview_customer_import(std::string("name,defaultDiscountPercent\nAmina,\"") + c.cell + "\"\n");
        ASSERT_EQ(preview.rows.size(), 1u) << c.cell;
        EXPECT_DOUBLE_EQ(preview.rows[0].defaultDiscountPercent, c.percent) << c.cell;
        if (c.warned) {
            ASSERT_EQ(preview.issues.size(), 1u) << c.cell;
            EXPECT_EQ(preview.issues[0],
                      (ImportIssue{2, "defaultDiscountPercent", "warning",
                                   "Default discount \"" + std::string(c.cell) +
                                       "\" must be a percentage from 0 to 100. The row will import without a "
                                       "discount."}));
        } else {
            EXPECT_TRUE(preview.issues.empty()) << c.cell;
        }
    }
}

TEST(ImportPreviewTest, PaymentTermsOfCustomersAndSuppliers) {
    const struct {
        const char* cell;
        std::optional<std::int64_t> days;
        bool warned;
    } cases[] = {
        {"Net 30", 30, false},       {"Due on receipt", 0, false}, {"365", 365, false},
        {" n45 ", 45, false},        {"", std::nullopt, false},    {"   ", std::nullopt, false},
        {"400", std::nullopt, true}, {"366", std::nullopt, true},  {"soon", std::nullopt, true},
    };
    for (const auto& c : cases) {
        const std::string cell = c.cell;
        const auto customers = preview_customer_import("name,paymentTerms\nAmina,\"" + cell + "\"\n");
        const auto suppliers = preview_supplier_import("name,paymentTerms\nBaraka,\"" + cell + "\"\n");
        ASSERT_EQ(customers.rows.size(), 1u);
        ASSERT_EQ(suppliers.rows.size(), 1u);
        EXPECT_EQ(customers.rows[0].paymentTermsDays, c.days) << c.cell;
        EXPECT_EQ(suppliers.rows[0].paymentTermsDays, c.days) << c.cell;
        const std::vector<ImportIssue> expected =
            c.warned ? std::vector<ImportIssue>{{2, "paymentTerms", "warning",
                                                 "Payment terms \"" + cell +
                                                     "\" are not readable; write Net 30, 30 or Due on receipt. The "
                                                     "row will import without terms."}}
                     : std::vector<ImportIssue>{};
        EXPECT_EQ(customers.issues, expected) << c.cell;
        EXPECT_EQ(suppliers.issues, expected) << c.cell;
    }
}

TEST(ImportPreviewTest, CustomerIssuesComeInFieldOrderOnTheirRow) {
    const auto preview = preview_customer_import(
        "name,contactName,phone,email,billingAddress,creditLimit,balance,paymentTerms,defaultDiscountPercent,tin,vrn\n"
        "Amina,Ali,0711,a@x.tz,Dar,\"1,000\",50,Net 15,5,\" 123 \",\" V9 \"\n"
        ",,,,,,,whenever,abc,,\n"
        "   ,,,,,,,,,,T1\n");
    ASSERT_EQ(preview.rows.size(), 3u);
    const CustomerImportRow& a = preview.rows[0];
    EXPECT_EQ(a.name, "Amina");
    EXPECT_EQ(a.contactName, "Ali");
    EXPECT_EQ(a.phone, "0711");
    EXPECT_EQ(a.email, "a@x.tz");
    EXPECT_EQ(a.billingAddress, "Dar");
    EXPECT_EQ(a.status, "active");
    EXPECT_DOUBLE_EQ(a.creditLimit, 1000);
    EXPECT_DOUBLE_EQ(a.balance, 50);
    EXPECT_EQ(a.paymentTermsDays, 15);
    EXPECT_DOUBLE_EQ(a.defaultDiscountPercent, 5);
    EXPECT_EQ(a.tin, "123");
    EXPECT_EQ(a.vrn, "V9");
    EXPECT_EQ(preview.rows[2].name, "   ");  // a name of spaces passes
    ASSERT_EQ(preview.issues.size(), 3u);
    EXPECT_EQ(preview.issues[0], (ImportIssue{3, "name", "error", "Customer name is required."}));
    EXPECT_EQ(preview.issues[1].field, "paymentTerms");
    EXPECT_EQ(preview.issues[1].row, 3u);
    EXPECT_EQ(preview.issues[2].field, "defaultDiscountPercent");
    EXPECT_EQ(preview.issues[2].row, 3u);
}

TEST(ImportPreviewTest, SupplierRows) {
    const auto preview = preview_supplier_import(
        "name,contact,phone,email,address,outstanding,paymentTerms\n"
        "Baraka,Joe,0712,b@x.tz,Arusha,\"1,250.00\",30\n"
        "Chui,,,,,\"1.250,75\",\n"
        ",,,,,5,\n");
    ASSERT_EQ(preview.rows.size(), 3u);
    EXPECT_EQ(preview.rows[0].contact, "Joe");
    EXPECT_EQ(preview.rows[0].address, "Arusha");
    EXPECT_DOUBLE_EQ(preview.rows[0].outstanding, 1250);
    EXPECT_EQ(preview.rows[0].paymentTermsDays, 30);
    EXPECT_DOUBLE_EQ(preview.rows[1].outstanding, 1.25075);  // the decimal comma is dropped
    EXPECT_EQ(preview.issues, preview_issues_of({{4, "name", "error", "Supplier name is required."}}));
}

TEST(ImportPreviewTest, CellNumbersAreLenient) {
    const struct {
        const char* cell;
        double value;
    } cases[] = {
        {"1,200.50", 1200.5}, {"TZS 500", 500}, {"12%", 12}, {"(300)", 300}, {"1.234,56", 1.23456}, {"5-", 0},
        {"1.2.3", 0},         {"", 0},          {"abc", 0},  {"-4.5", -4.5},
    };
    for (const auto& c : cases) {
        const std::string cell = c.cell;
        EXPECT_DOUBLE_EQ(cell_number(&cell), c.value) << c.cell;
    }
    EXPECT_DOUBLE_EQ(cell_number(nullptr), 0);
}

TEST(ImportPreviewTest, JsonFormsCarryEveryKey) {
    const auto customers = preview_customer_import("name,paymentTerms\nAmina,\nBaraka,Net 7\n");
    ASSERT_EQ(customers.rows.size(), 2u);
    const nlohmann::json first = customers.rows[0].to_json();
    EXPECT_TRUE(first.at("paymentTermsDays").is_null());
    EXPECT_EQ(customers.rows[1].to_json().at("paymentTermsDays"), 7);
    EXPECT_EQ(first.size(), 12u);
    const auto products = preview_product_import("sku,onHand\nS1,2.5\n");
    const nlohmann::json product = products.rows.at(0).to_json();
    EXPECT_EQ(product.at("onHand"), 2.5);
    EXPECT_EQ(product.at("isActive"), true);
    EXPECT_EQ(product.size(), 11u);
    EXPECT_EQ(preview_supplier_import("name\nX\n").rows.at(0).to_json().size(), 8u);
    EXPECT_EQ((ImportIssue{3, "sku", "error", "SKU is required."}).to_json(),
              (nlohmann::json{{"row", 3}, {"field", "sku"}, {"severity", "error"}, {"message", "SKU is required."}}));
}

}  // namespace
}  // namespace orvik_core::imports
