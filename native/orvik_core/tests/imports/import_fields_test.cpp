#include "orvik_core/imports/import_fields.hpp"

#include <gtest/gtest.h>

namespace orvik_core::imports {
namespace {

TEST(ImportFieldsTest, NumbersInManyNationalForms) {
    // Kept alive for the whole table: a temporary's c_str() would dangle.
    const std::string too_long(400, '9');
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"", 7.0},
        {" \u00a0 ", 7.0},
        {"abc", std::nullopt},
        {"-", std::nullopt},
        {"TZS 12 500", 12500.0},
        {"12'500.75", 12500.75},
        {"1 234,5", 1234.5},
        {"$1,234.50", 1234.5},
        {"1.234,56 \u20ac", 1234.56},
        {"12%", 12.0},
        {"0,125", 125.0},
        {"0,12", 0.12},
        {".5", 5.0},
        {"1e3", 1.0},
        {"(300)", -300.0},
        {"-300", -300.0},
        {"300-", -300.0},
        {"- 300", -300.0},
        {"5 - 3", 5.0},
        {"10.", 10.0},
        {"1,234.", 1234.0},
        {"1.234.567,89", 1234567.89},
        {"1,234.5", 1234.5},
        {"1,234", 1234.0},
        {"12,345,678", 12345678.0},
        {"12,5", 12.5},
        {"1.234", 1.234},
        {"1.2.3", std::nullopt},
        {"1,5,0", std::nullopt},
        {"12,345,6", std::nullopt},
        {"-(5)", -5.0},
        {"(-5)", -5.0},
        {"1_000", 1000.0},
        {"300 -\u00a0", -300.0},
        {too_long.c_str(), std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(parse_standard_import_number(c.text, 7.0), c.value) << c.text;
}

TEST(ImportFieldsTest, TextsHeadersAndStatuses) {
    ImportRow row;
    row.set("Customer", " ");
    row.set("Customer Name", " Asha ");
    EXPECT_EQ(read_text(row, {"customer", "customerName"}), "Asha");
    row.set("Customer", " Juma\t");
    EXPECT_EQ(read_text(row, {"customer", "customerName"}), "Juma");
    EXPECT_EQ(read_text(row, {"nothing"}), "");
    ImportRow two;
    two.set("S.K.U", "");
    two.set("sku", "second");
    EXPECT_EQ(read_text(two, {"SKU"}), "") << "only the first column that normalises alike is looked at";

    EXPECT_EQ(normalize_header("Unit Price (TZS)"), "unitpricetzs");
    EXPECT_EQ(normalize_header("Qty."), "qty");
    const struct {
        const char* text;
        const char* token;
        const char* sales_status;
    } statuses[] = {
        {"In Progress", "in_progress", "in_progress"},
        {"in-progress", "in_progress", "in_progress"},
        {"IN__PROGRESS", "in_progress", "in_progress"},
        {" Part - Shipped ", "part_shipped", "part_shipped"},
        {"-x", "_x", "_x"},
        {"", "", "open"},
        {"  ", "", "open"},
        {"Canceled", "canceled", "cancelled"},
        {"Cancelled", "cancelled", "cancelled"},
        {"On Hold", "on_hold", "on_hold"},
        {"a\u00a0b", "a_b", "a_b"},
        {"\ufeffopen\ufeff", "open", "open"},
    };
    for (const auto& s : statuses) {
        EXPECT_EQ(normalize_status_token(s.text), s.token) << s.text;
        EXPECT_EQ(normalize_sales_order_status(s.text), s.sales_status) << s.text;
    }
    EXPECT_EQ(errored_import_detail_rows({{"error", 1}, {"error", 5}, {"error", 3}, {"error", 5}, {"warning", 7}}),
              (std::vector<std::int64_t>{3, 5}));
    EXPECT_EQ(replace_first("1,2,3", ','), "1.2,3");
    EXPECT_EQ(replace_first("12", ','), "12");
}

}  // namespace
}  // namespace orvik_core::imports
