#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvik_core/imports/import_mapping.hpp"
#include "orvik_core/imports/import_parsing.hpp"

namespace orvik_core::imports {
namespace {

std::vector<std::pair<std::string, std::string>> row_entries(const ImportRow& row) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& [key, cell] : row) out.emplace_back(key, cell);
    return out;
}

// Texts whose tables have repeated, missing and extra cells, blank rows,
// quotes, wide characters and HTML.
const std::vector<std::pair<std::string, bool>>& row_test_texts() {
    static const std::vector<std::pair<std::string, bool>> texts = {
        {"", true},
        {"\n \n", false},
        {"x,y,x\n1,2,3\n4\n5,6,7,8", true},
        {"a;b\n;\n1;\"2\n3\"\n\n", true},
        {"a,b\n1,2,3\n,,\n\"\",\"\"\n\"\"\"\"", false},
        {"\xEF\xBB\xBF\u00fcber\tname\n\u5b57\t\xFF", true},
        {"<table><tr><th>Name</th><th>Qty</th></tr><tr><td>Tea &amp; Co</td><td>2</td></tr></table>", true},
        {"<table><tr><td>1</td></tr><tr><td>2</td><td>3</td></tr></table>", false},
    };
    return texts;
}

TEST(ImportRowTest, TableRowsMatchTheRowsHandedOverOneAtATime) {
    for (const auto& [text, header] : row_test_texts()) {
        std::vector<ImportRow> streamed;
        const std::vector<std::string> columns =
            for_each_import_row(text, header, [&](ImportRow&& row) { streamed.push_back(std::move(row)); });
        const ParsedImportTable table = parse_import_table(text, header);
        EXPECT_EQ(table.columns, columns) << text;
        EXPECT_EQ(count_import_rows(text, header), streamed.size()) << text;
        ASSERT_EQ(table.rows.size(), streamed.size()) << text;
        for (std::size_t r = 0; r < streamed.size(); ++r) {
            EXPECT_EQ(table.rows[r], streamed[r]) << text << " row " << r;
            std::size_t key = 0;
            for (const auto& [name, cell] : streamed[r]) {
                EXPECT_EQ(table.rows.keys().names()[key], name) << text;
                EXPECT_EQ(table.rows.cell(r, key), cell) << text << " row " << r << " " << name;
                ++key;
            }
            EXPECT_EQ(key, table.rows.keys().size()) << text;
        }
    }
    EXPECT_EQ(count_import_rows("a\n1\n\n2", true), 2u);
    EXPECT_EQ(count_import_rows("a\n1\n\n2", false), 3u);
}

TEST(ImportRowTest, SettingARowOfATableLeavesTheOtherRowsAlone) {
    const ParsedImportTable table = parse_import_table("sku,name\nA1,Tea\nB2,Rice", true);
    ImportRow first = table.rows[0];
    first.set("name", "Green tea");
    first.set("unit", "box");
    EXPECT_EQ(row_entries(first), (std::vector<std::pair<std::string, std::string>>{
                                      {"sku", "A1"}, {"name", "Green tea"}, {"unit", "box"}}));
    const ImportRow second = table.rows[1];
    EXPECT_EQ(second.find("unit"), nullptr);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(*table.rows[0].find("name"), "Tea");
    EXPECT_EQ(table.rows.keys().names(), (std::vector<std::string>{"sku", "name"}));

    // A copy taken before a new key keeps its own keys.
    ImportRow own;
    own.set("a", "1");
    const ImportRow copy = own;
    own.set("b", "2");
    EXPECT_EQ(row_entries(copy), (std::vector<std::pair<std::string, std::string>>{{"a", "1"}}));
    EXPECT_FALSE(copy == own);
    own.set("a", "3");
    EXPECT_EQ(row_entries(own), (std::vector<std::pair<std::string, std::string>>{{"a", "3"}, {"b", "2"}}));
}

TEST(ImportRowTest, WideRowsFindEveryColumnByName) {
    // Past a few columns a row looks names up by hash; built in one go or
    // key by key, every name must still find its cell, the first place of a
    // repeated name included.
    std::string header;
    std::string cells;
    for (int i = 0; i < 40; ++i) {
        header += (i ? "," : "") + std::string("c") + std::to_string(i % 30);
        cells += (i ? "," : "") + std::to_string(i);
    }
    const ParsedImportTable table = parse_import_table(header + "\n" + cells, true);
    ASSERT_EQ(table.rows.keys().size(), 30u);
    const ImportRow row = table.rows[0];
    ImportRow built;
    for (int i = 0; i < 40; ++i) built.set("c" + std::to_string(i % 30), std::to_string(i));
    for (int i = 0; i < 30; ++i) {
        const std::string name = "c" + std::to_string(i);
        const std::string last = std::to_string(i < 10 ? i + 30 : i);
        ASSERT_NE(row.find(name), nullptr) << name;
        EXPECT_EQ(*row.find(name), last) << name;
        ASSERT_NE(built.find(name), nullptr) << name;
        EXPECT_EQ(*built.find(name), last) << name;
    }
    EXPECT_EQ(row, built);
    EXPECT_EQ(row.find("c30"), nullptr);
    EXPECT_FALSE(built.contains("C1"));
}

TEST(ImportRowTest, TheTableMappedInPlaceGivesTheSameText) {
    const struct {
        const char* kind;
        const char* text;
    } cases[] = {
        {"products",
         "Item Code,Item Description,Qty on hand,Cost\nA1,\"Tea, green\",3,\"1,100.50\"\nB2,say \"\"hi\"\""},
        {"products", "sku,name,sku\n1,Tea,2\n3"},
        {"customers", "Customer Name;Phone;Email\nAsha;\"0700\n1\";\n;;\n"},
        {"suppliers", "nothing,to,map\n1,2,3"},
        {"products", ""},
    };
    for (const auto& c : cases) {
        const auto& fields = *import_target_fields(c.kind);
        const ParsedImportTable table = parse_import_table(c.text, true);
        const ColumnMapping mapping = build_auto_column_mapping(fields, table.columns);
        const std::vector<ImportRow> rows(table.rows.begin(), table.rows.end());
        EXPECT_EQ(create_mapped_table_csv(table.rows, fields, mapping), create_mapped_import_csv(rows, fields, mapping))
            << c.text;
    }
    // A mapping to a column the table lacks leaves the field empty.
    const ParsedImportTable table = parse_import_table("Code\nA1", true);
    ColumnMapping mapping;
    mapping.set("sku", "Code");
    mapping.set("name", "Missing");
    EXPECT_EQ(create_mapped_table_csv(table.rows, *import_target_fields("products"), mapping),
              "sku,name,description,category,unit,onHand,reorderPoint,unitCost,unitPrice\nA1,,,,,,,,");
}

}  // namespace
}  // namespace orvik_core::imports
