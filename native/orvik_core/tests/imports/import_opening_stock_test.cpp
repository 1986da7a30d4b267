#include "orvik_core/imports/import_opening_stock.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvik_core::imports {
namespace {

class OpeningStockPreviewTest : public ::testing::Test {
  protected:
    std::vector<OpeningStockProduct> products = {
        {"prod-1", "AB-1", "Apple", 2.5},
        {"prod-2", "Banana", "Banana bunch", 1.0},
        {"prod-3", "ab-1", "Later apple", 9.0},  // the last product with a SKU wins
    };
    std::vector<OpeningStockLocation> locations = {
        {"loc-off", "OFF", "Old store", false},
        {"loc-main", "MAIN", "Main store", true},
        {"loc-back", "BACK", "Back room", true},
    };

    ImportPreview<OpeningStockImportRow> run(const std::string& csv, bool allow_negative = false,
                                             std::optional<std::string> location_id = std::nullopt) {
        return preview_opening_stock_import(csv, products, locations, allow_negative, "2026-01-15", location_id);
    }
};

TEST_F(OpeningStockPreviewTest, ProductsResolveByIdOrSkuIgnoringCaseAndSpaces) {
    const struct {
        const char* sku;
        const char* product_id;
        const char* stored_sku;
    } cases[] = {
        {"AB-1", "prod-3", "ab-1"},     {"  ab-1 ", "prod-3", "ab-1"}, {"PROD-2", "prod-2", "Banana"},
        {"banana", "prod-2", "Banana"}, {"prod-1", "prod-1", "AB-1"},
    };
    for (const auto& c : cases) {
        const auto preview = run(std::string("sku,qty\n\"") + c.sku + "\",4\n");
        ASSERT_EQ(preview.rows.size(), 1u) << c.sku;
        EXPECT_EQ(preview.rows[0].productId, c.product_id) << c.sku;
        EXPECT_EQ(preview.rows[0].productSku, c.stored_sku) << c.sku;
        EXPECT_TRUE(preview.issues.empty()) << c.sku;
    }
    const auto by_product_sku = run("productSku,quantity\nbanana,3\n");
    ASSERT_EQ(by_product_sku.rows.size(), 1u);
    EXPECT_EQ(by_product_sku.rows[0].productId, "prod-2");
    EXPECT_DOUBLE_EQ(by_product_sku.rows[0].qty, 3);
}

TEST_F(OpeningStockPreviewTest, LocationsChosenByIdTextOrFirstActive) {
    const struct {
        const char* label;
        const char* location_cell;
        std::optional<std::string> location_id;
        const char* expected;
    } cases[] = {
        {"by code", "back", std::nullopt, "loc-back"},
        {"by name", " Back Room ", std::nullopt, "loc-back"},
        {"by id", "LOC-BACK", std::nullopt, "loc-back"},
        {"blank falls back", "", std::nullopt, "loc-main"},
        {"unknown falls back", "Attic", std::nullopt, "loc-main"},
        {"inactive never chosen", "OFF", std::nullopt, "loc-main"},
        {"given id wins over the cell", "back", "loc-main", "loc-main"},
        {"given inactive id is ignored", "back", "loc-off", "loc-back"},
        {"given id compared exactly", "", "LOC-BACK", "loc-main"},
    };
    for (const auto& c : cases) {
        const auto preview =
            run(std::string("sku,qty,location\nAB-1,1,\"") + c.location_cell + "\"\n", false, c.location_id);
        ASSERT_EQ(preview.rows.size(), 1u) << c.label;
        EXPECT_EQ(preview.rows[0].locationId, c.expected) << c.label;
        EXPECT_TRUE(preview.issues.empty()) << c.label;
    }
    const auto by_code_column = run("sku,qty,locationCode\nAB-1,1,BACK\n");
    EXPECT_EQ(by_code_column.rows.at(0).locationName, "Back room");
}

TEST_F(OpeningStockPreviewTest, NoActiveLocationGivesAnErrorPerKnownProduct) {
    for (auto& location : locations) location.isActive = false;
    const auto preview = run("sku,qty,location\nAB-1,1,MAIN\nbanana,2,\nnope,1,\n");
    EXPECT_TRUE(preview.rows.empty());
    const std::vector<ImportIssue> expected = {
        {1, "sku", "warning", "1 row with blank or unmatched SKUs will be skipped."},
        {2, "location", "error", "Location does not match an active location."},
        {3, "location", "error", "Location does not match an active location."},
        {4, "sku", "warning", "SKU \"nope\" does not match a product; row will be skipped."},
    };
    EXPECT_EQ(preview.issues, expected);
}

TEST_F(OpeningStockPreviewTest, UnmatchedSkusAreSkippedAndCountedFirst) {
    const auto preview = run("sku,qty\nghost,1\n  ,2\nAB-1,3\nother , 4\n");
    ASSERT_EQ(preview.rows.size(), 1u);
    EXPECT_EQ(preview.rows[0].productId, "prod-3");
    const std::vector<ImportIssue> expected = {
        {1, "sku", "warning", "3 rows with blank or unmatched SKUs will be skipped."},
        {2, "sku", "warning", "SKU \"ghost\" does not match a product; row will be skipped."},
        {3, "sku", "warning", "Blank SKU; row will be skipped."},
        {5, "sku", "warning", "SKU \"other\" does not match a product; row will be skipped."},
    };
    EXPECT_EQ(preview.issues, expected);
}

TEST_F(OpeningStockPreviewTest, ZeroAndNegativeQuantities) {
    const struct {
        const char* label;
        const char* qty;
        bool allow_negative;
        std::size_t rows;
        std::vector<ImportIssue> issues;
    } cases[] = {
        {"zero warns and keeps", "0", false, 1, {{2, "qty", "warning", "Quantity is zero."}}},
        {"unreadable reads zero", "5-", false, 1, {{2, "qty", "warning", "Quantity is zero."}}},
        {"negative refused",
         "-3",
         false,
         0,
         {{2, "qty", "error", "Negative stock quantities are disabled in inventory settings."}}},
        {"negative allowed",
         "-3",
         true,
         1,
         {{1, "qty", "warning", "1 negative opening stock quantity will be imported."}}},
        {"positive", "1,200.5", false, 1, {}},
    };
    for (const auto& c : cases) {
        const auto preview = run(std::string("sku,qty\nbanana,\"") + c.qty + "\"\n", c.allow_negative);
        EXPECT_EQ(preview.rows.size(), c.rows) << c.label;
        EXPECT_EQ(preview.issues, c.issues) << c.label;
    }
    const auto two = run("sku,qty\nbanana,-1\nAB-1,-2\n", true);
    EXPECT_EQ(two.rows.size(), 2u);
    EXPECT_EQ(two.issues.back().message, "2 negative opening stock quantities will be imported.");
    const auto no_quantity = run("sku\nbanana\n");
    EXPECT_EQ(no_quantity.issues.at(0).message, "Quantity is zero.");
    const auto on_hand = run("sku,onHand\nbanana,7\n");
    EXPECT_DOUBLE_EQ(on_hand.rows.at(0).qty, 7);
}

TEST_F(OpeningStockPreviewTest, DatesNotesAndCosts) {
    const auto preview =
        run("sku,qty,date,note,unitCost\n"
            "AB-1,1,31-Oct-24 12:50:43 PM,Counted,\n"
            "banana,1,someday,,4.75\n"
            "banana,1,,  ,\n");
    ASSERT_EQ(preview.rows.size(), 3u);
    EXPECT_EQ(preview.rows[0].date, "2024-10-31");
    EXPECT_EQ(preview.rows[0].note, "Counted");
    EXPECT_DOUBLE_EQ(preview.rows[0].unitCost, 0);  // the column is present but empty
    EXPECT_EQ(preview.rows[1].date, "2026-01-15");
    EXPECT_EQ(preview.rows[1].note, "Opening stock import");
    EXPECT_DOUBLE_EQ(preview.rows[1].unitCost, 4.75);
    EXPECT_EQ(preview.rows[2].date, "2026-01-15");
    EXPECT_EQ(preview.rows[2].note, "  ");  // not empty, kept as it stands
    const std::vector<ImportIssue> expected = {
        {3, "date", "error", "Date must be YYYY-MM-DD or a recognized import date like 31-Oct-24 12:50:43 PM."}};
    EXPECT_EQ(preview.issues, expected);

    const auto own_costs = run("sku,qty\nAB-1,1\nbanana,1\n");
    ASSERT_EQ(own_costs.rows.size(), 2u);
    EXPECT_DOUBLE_EQ(own_costs.rows[0].unitCost, 9.0);
    EXPECT_DOUBLE_EQ(own_costs.rows[1].unitCost, 1.0);
}

TEST_F(OpeningStockPreviewTest, ReferenceRecordsFromJsonAndRowJson) {
    const auto product =
        OpeningStockProduct::from_json(nlohmann::json::parse(R"({"id":"p","sku":"S","name":7,"unitCost":"3"})"));
    EXPECT_EQ(product.id, "p");
    EXPECT_EQ(product.sku, "S");
    EXPECT_EQ(product.name, "");
    EXPECT_DOUBLE_EQ(product.unitCost, 0);
    const auto location =
        OpeningStockLocation::from_json(nlohmann::json::parse(R"({"id":"l","code":"C","isActive":true})"));
    EXPECT_EQ(location.code, "C");
    EXPECT_TRUE(location.isActive);
    EXPECT_FALSE(OpeningStockLocation::from_json(nlohmann::json::parse(R"({"isActive":1})")).isActive);

    const auto preview = run("sku,qty\nbanana,2\n");
    const nlohmann::json row = preview.rows.at(0).to_json();
    EXPECT_EQ(row, (nlohmann::json{{"date", "2026-01-15"},
                                   {"locationId", "loc-main"},
                                   {"locationName", "Main store"},
                                   {"note", "Opening stock import"},
                                   {"productId", "prod-2"},
                                   {"productName", "Banana bunch"},
                                   {"productSku", "Banana"},
                                   {"qty", 2},
                                   {"unitCost", 1}}));
    EXPECT_EQ(preview.entity, "opening_stock");
}

}  // namespace
}  // namespace orvik_core::imports
