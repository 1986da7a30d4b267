#include "orvik_bridge/api/domain/imports.hpp"
#include "orvik_bridge/api/domain/import_orders.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "api/domain/walk_cases.hpp"

namespace {

using namespace orvik_bridge::api::domain;
using nlohmann::json;

const domain_walk::WalkGroup kImportsWalk{
    "imports", [] {
        return std::vector<domain_walk::WalkCase>{
            {"domain_decode_html_value", [] { return domain_decode_html_value("") == ""; }},
            {"domain_detect_import_delimiter", [] { return domain_detect_import_delimiter("\xff\xfe") == ","; }},
            {"domain_looks_like_html_table", [] { return !domain_looks_like_html_table("<table"); }},
            {"domain_parse_delimited_rows_json", [] { return domain_parse_delimited_rows_json("", "") == "[]"; }},
            {"domain_parse_html_table_rows_json", [] { return domain_parse_html_table_rows_json("<tr>") == "[]"; }},
            {"domain_parse_import_table_json",
             [] { return domain_parse_import_table_json("\n \n", true) == "{\"columns\":[],\"rows\":[]}"; }},
            {"domain_preview_purchase_order_import_json",
             [] { return !domain_preview_purchase_order_import_json("", "[]", "[", "[]", false, "").empty(); }},
            {"domain_preview_sales_order_import_json",
             [] { return !domain_preview_sales_order_import_json("", "{", "[]", "[]", false, "").empty(); }},
        };
    }};

TEST(ImportOperationsTest, TheTableKeepsItsColumnOrderInTheText) {
    EXPECT_EQ(domain_parse_import_table_json("\xEF\xBB\xBFzeta;alpha;zeta\n1;2;3\n4", true),
              "{\"columns\":[\"zeta\",\"alpha\",\"zeta\"],\"rows\":[{\"zeta\":\"3\",\"alpha\":\"2\"},"
              "{\"zeta\":\"\",\"alpha\":\"\"}]}");
    EXPECT_EQ(domain_parse_import_table_json("a\tb\n\"x\ny\"\t\"q\"\"\"", false),
              "{\"columns\":[\"Column 1\",\"Column 2\"],\"rows\":[{\"Column 1\":\"a\",\"Column 2\":\"b\"},"
              "{\"Column 1\":\"x\\ny\",\"Column 2\":\"q\\\"\"}]}");
}

TEST(ImportOperationsTest, EachStepAnswersAsTheCoreRule) {
    EXPECT_EQ(domain_detect_import_delimiter("a;b;c"), ";");
    EXPECT_EQ(domain_detect_import_delimiter("a\tb\tc,d"), "\t");
    EXPECT_EQ(json::parse(domain_parse_delimited_rows_json("a;b\n;\nc", ";")), json::parse("[[\"a\",\"b\"],[\"c\"]]"));
    EXPECT_EQ(json::parse(domain_parse_delimited_rows_json("a,b", "")), json::parse("[[\"a\",\"b\"]]"));
    EXPECT_EQ(json::parse(domain_parse_html_table_rows_json("<table><tr><td>a &amp; b</td></tr></table>")),
              json::parse("[[\"a & b\"]]"));
    EXPECT_TRUE(domain_looks_like_html_table("<TABLE border=1></table>"));
    EXPECT_EQ(domain_decode_html_value("&amp;lt;&nbsp;"), "&lt;&nbsp;");
}

}  // namespace
