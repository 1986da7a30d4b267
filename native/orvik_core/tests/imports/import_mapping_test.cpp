#include "orvik_core/imports/import_mapping.hpp"

#include <gtest/gtest.h>

namespace orvik_core::imports {
namespace {

const std::vector<ImportTargetField>& fields_of(const char* kind) { return *import_target_fields(kind); }

const ImportTargetField& field(const char* kind, const char* key) {
    for (const ImportTargetField& f : fields_of(kind)) {
        if (f.key == key) return f;
    }
    throw std::runtime_error("no such field");
}

std::string mapped(const ColumnMapping& mapping) {
    std::string text;
    for (const auto& [key, column] : mapping) text += (text.empty() ? "" : "|") + key + "=" + column;
    return text;
}

TEST(ImportMappingTest, TheCatalogueHoldsSixKindsInOrder) {
    EXPECT_EQ(import_kinds(), (std::vector<std::string>{"products", "customers", "suppliers", "opening_stock",
                                                        "sales_orders", "purchase_orders"}));
    const std::size_t sizes[] = {9, 11, 7, 6, 13, 13};
    for (std::size_t i = 0; i < import_kinds().size(); ++i) {
        EXPECT_EQ(fields_of(import_kinds()[i].c_str()).size(), sizes[i]) << import_kinds()[i];
    }
    EXPECT_EQ(import_target_fields("Products"), nullptr);
    EXPECT_EQ(field("customers", "paymentTerms").description,
              "Days to pay, as Net 30, 30 or Due on receipt. Blank uses the shop's terms.");
    EXPECT_EQ(field("purchase_orders", "supplier").aliases,
              (std::vector<std::string>{"supplier", "supplier name", "vendor", "vendor name"}));
    EXPECT_TRUE(field("opening_stock", "qty").required);
    EXPECT_FALSE(field("sales_orders", "number").required);
}

TEST(ImportMappingTest, ScoresRewardExactNamesAndLongContainment) {
    const struct {
        const char* kind;
        const char* key;
        const char* column;
        std::uint32_t score;
    } cases[] = {
        {"products", "sku", "Item Code", 115},
        {"products", "name", "Description", 116},
        {"products", "unitCost", "Price", 40},
        {"products", "onHand", "Qty", 114},
        {"products", "onHand", "Qty on hand", 70},
        {"products", "sku", "Name", 111},
        {"customers", "name", "Customer Full Name", 67},
        {"products", "sku", "", 0},
        {"products", "sku", "!!", 0},
        {"products", "sku", "SKU", 120},
        {"products", "name", "Name", 120},
        {"products", "unitPrice", "Price", 116},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(score_source_column_match(field(c.kind, c.key), c.column), c.score) << c.key << " " << c.column;
    }
}

TEST(ImportMappingTest, TheGreedyMappingAndWhatItLeavesOut) {
    const auto& products = fields_of("products");
    const ColumnMapping mapping = build_auto_column_mapping(products, {"Item Code", "Description", "Price"});
    EXPECT_EQ(mapped(mapping),
              "sku=Item Code|name=Description|description=|category=|unit=|onHand=|reorderPoint=|unitCost=Price|"
              "unitPrice=");
    const ColumnMapping only_name = build_auto_column_mapping(products, {"Name"});
    EXPECT_EQ(*only_name.find("sku"), "Name");
    EXPECT_EQ(*only_name.find("name"), "");
    const auto missing = get_missing_required_mappings(products, only_name);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_EQ(missing[0].key, "name");
    ColumnMapping spaces;
    spaces.set("sku", " ");
    EXPECT_EQ(get_missing_required_mappings(products, spaces).size(), 1u) << "a name of spaces counts as mapped";
    EXPECT_EQ(mapped(build_auto_column_mapping(fields_of("suppliers"), {"", "??"})),
              "name=|contact=|phone=|email=|address=|outstanding=|paymentTerms=");
}

TEST(ImportMappingTest, TheMappedCsvQuotesOnlyWhatItMust) {
    const auto& products = fields_of("products");
    ColumnMapping mapping;
    mapping.set("sku", "Code");
    mapping.set("name", "Title");
    mapping.set("unit", "Missing");
    ImportRow first;
    first.set("Code", "A1");
    first.set("Title", "Tea, green");
    ImportRow second;
    second.set("Code", "say \"hi\"");
    second.set("Title", "\r");
    const std::string csv = create_mapped_import_csv({first, second}, products, mapping);
    EXPECT_EQ(csv,
              "sku,name,description,category,unit,onHand,reorderPoint,unitCost,unitPrice\n"
              "A1,\"Tea, green\",,,,,,,\n"
              "\"say \"\"hi\"\"\",\r,,,,,,,");
    EXPECT_EQ(create_mapped_import_csv({}, fields_of("suppliers"), mapping),
              "name,contact,phone,email,address,outstanding,paymentTerms");
}

}  // namespace
}  // namespace orvik_core::imports
