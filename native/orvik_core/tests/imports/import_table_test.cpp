#include <gtest/gtest.h>

#include "orvik_core/imports/import_parsing.hpp"

namespace orvik_core::imports {
namespace {

using Rows = std::vector<std::vector<std::string>>;

std::string row_text(const ImportRow& row) {
    std::string text;
    for (const auto& [key, value] : row) text += (text.empty() ? "" : "|") + key + "=" + value;
    return text;
}

TEST(ImportTableTest, DelimiterComesFromTheFirstLineThatIsNotBlank) {
    const struct {
        const char* text;
        char delimiter;
    } cases[] = {
        {"", ','},          {"\n  \n", ','},        {"a;b;c", ';'}, {"a,b;c", ','}, {"a\tb\tc,d", '\t'},
        {"\"a,b\";c", ';'}, {"\"x,y,z\"\tb", '\t'}, {"a;;", ';'},   {"name", ','},  {"\r\n \r\na\tb\r\nc,d,e,f", '\t'},
        {"a\tb,c;d", ','},
    };
    for (const auto& c : cases) EXPECT_EQ(detect_delimiter(c.text), c.delimiter) << c.text;
}

TEST(ImportTableTest, DelimitedTextKeepsQuotesLineEndsAndDropsBlankRows) {
    const struct {
        const char* text;
        char32_t delimiter;
        Rows rows;
    } cases[] = {
        {"a,b\r\nc,d", U',', {{"a", "b"}, {"c", "d"}}},
        {"a,b\rc,d\n\ne,f", U',', {{"a", "b"}, {"c", "d"}, {"e", "f"}}},
        {"\"x, \"\"y\"\"\r\nz\",2", U',', {{"x, \"y\"\r\nz", "2"}}},
        {"ab\"c,d\"e", U',', {{"abc,de"}}},
        {",,\n  ,\t\n1,2", U',', {{"1", "2"}}},
        {" a ;b ", U';', {{" a ", "b "}}},
        {"a,\"open to the end\nb,c", U',', {{"a", "open to the end\nb,c"}}},
        {"\u00fcber,\u5b57", U',', {{"\u00fcber", "\u5b57"}}},
        {"", U',', {}},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_delimited_rows(c.text, c.delimiter), c.rows) << c.text;
}

TEST(ImportTableTest, TablesTakeHeadersBomsAndShortOrLongRows) {
    const struct {
        const char* text;
        bool header;
        std::vector<std::string> columns;
        std::vector<std::string> rows;
    } cases[] = {
        {"", true, {}, {}},
        {"\xEF\xBB\xBFSKU,Name\n1,Tea", true, {"SKU", "Name"}, {"SKU=1|Name=Tea"}},
        {"\n\n SKU ; Name \n1;Tea;extra\n2", true, {"SKU", "Name"}, {"SKU=1|Name=Tea", "SKU=2|Name="}},
        {"a,b\n1,2,3", false, {"Column 1", "Column 2"}, {"Column 1=a|Column 2=b", "Column 1=1|Column 2=2"}},
        {"x,y,x\n1,2,3", true, {"x", "y", "x"}, {"x=3|y=2"}},
        {"\"Name, full\";Qty\n\"Tea, green\";2", true, {"Name, full", "Qty"}, {"Name, full=Tea, green|Qty=2"}},
        {"\tb\tc\n1\t2\t3", true, {"b", "c"}, {"b=1|c=2"}},
        {"sku\n \n,\n  A1  ", true, {"sku"}, {"sku=  A1"}},
    };
    for (const auto& c : cases) {
        const ParsedImportTable table = parse_import_table(c.text, c.header);
        EXPECT_EQ(table.columns, c.columns) << c.text;
        std::vector<std::string> rows;
        for (const ImportRow& row : table.rows) rows.push_back(row_text(row));
        EXPECT_EQ(rows, c.rows) << c.text;
    }
    EXPECT_EQ(parse_csv("a\n1\n2").size(), 2u);
}

TEST(ImportTableTest, HtmlTablesAreReadAsCopiedTablesAre) {
    EXPECT_TRUE(looks_like_html_table("<p>x</p><TABLE class=\"t\"><tr><td>1</td></tr></TABLE>"));
    EXPECT_TRUE(looks_like_html_table("<table>\n</table>"));
    EXPECT_FALSE(looks_like_html_table("<tablespoon> and </table>"));
    EXPECT_FALSE(looks_like_html_table("<table> never closed"));
    EXPECT_FALSE(looks_like_html_table("<table"));
    EXPECT_TRUE(looks_like_html_table("<table\u00a0></table>"));

    const ParsedImportTable table = parse_import_table(
        "<p>Copied</p><table><tr><th>Name</th><th>Qty</th></tr><tr><td>Tea &amp; Co</td><td> 2 </td></tr></table>",
        true);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Name", "Qty"}));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(row_text(table.rows[0]), "Name=Tea & Co|Qty=2");

    const struct {
        const char* cell;  // the inside of one td
        const char* text;
    } cells[] = {
        {"a<br/>b", "a b"},
        {"a<BR >b", "a b"},
        {"a<b>c</b>", "ac"},
        {"1 &lt; 2", "1 < 2"},
        {"1 < 2", "1"},
        {"<b>Price</b>&nbsp;", "Price&nbsp;"},
        {"&amp;lt;", "&lt;"},
        {"&quot;q&quot; &#39;s&#39; &gt;", "\"q\" 's' >"},
        {"  many \n\t spaces\u00a0here ", "many spaces here"},
        {"a<brx>b", "ab"},
    };
    for (const auto& c : cells) {
        const std::string html = std::string("<table><tr><td>") + c.cell + "</td></tr></table>";
        EXPECT_EQ(parse_html_table_rows(html), (Rows{{c.text}})) << c.cell;
    }
    // A td cell runs to the first "</th>" of the row.
    EXPECT_EQ(parse_html_table_rows("<table><tr><td>a</td><th>b</th></tr></table>"), (Rows{{"ab"}}));
    // Only the first table, and rows without cells dropped.
    EXPECT_EQ(parse_html_table_rows("<table><tr></tr><tr><td>1</td></tr></table><table><tr><td>2</td></tr></table>"),
              (Rows{{"1"}}));
    EXPECT_TRUE(parse_html_table_rows("no table here").empty());
}

TEST(ImportTableTest, NextBlockAndTrimFollowTheirCharacterSets) {
    const std::string text = "x<TD>1</TD><th>2</th>";
    const std::string lower = "x<td>1</td><th>2</th>";
    const auto first = next_block(text, lower, 0, {"<th", "<td"}, "</td>");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->first, "<TD>1</TD>");
    EXPECT_EQ(first->second, 11u);
    EXPECT_FALSE(next_block(text, lower, 11, {"<td"}, "</td>"));
    EXPECT_EQ(import_trim("\ufeff\u3000 a b\u0085\u00a0"), "a b");
    EXPECT_TRUE(is_import_trim_char(0x85));
    EXPECT_FALSE(is_import_separator_char(0x85));
    EXPECT_TRUE(is_import_separator_char(0xFEFF));
}

}  // namespace
}  // namespace orvik_core::imports
