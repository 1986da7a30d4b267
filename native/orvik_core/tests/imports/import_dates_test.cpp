#include "orvik_core/imports/import_dates.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace orvik_core::imports {
namespace {

using nlohmann::json;

TEST(ImportDatesTest, CleaningTidiesLinesAndWritesValuesAsText) {
    EXPECT_EQ(clean_inflow_str(" \r\n Main Office \r\n\r\n Shelf 1 "), "Main Office\nShelf 1");
    EXPECT_EQ(clean_inflow_str(" \u00a0\n\r\u3000 "), "");
    EXPECT_EQ(clean_inflow_str("N/A"), "N/A");
    EXPECT_EQ(clean_inflow_str("\ufeff a  b \u0085"), "a  b");
    const struct {
        json value;
        const char* text;
    } values[] = {
        {nullptr, ""},
        {true, "true"},
        {false, "false"},
        {12.50, "12.5"},
        {3.0, "3"},
        {1e21, "1e+21"},
        {" x ", "x"},
        {json{{"a", 1}}, "{\"a\":1}"},
        {json::array({1.5, "b"}), "[1.5,\"b\"]"},
        {9007199254740993ll, "9007199254740992"},
    };
    for (const auto& c : values) EXPECT_EQ(clean_inflow_text(c.value), c.text) << c.value.dump();
}

TEST(ImportDatesTest, EveryLayoutAndItsChecks) {
    const struct {
        const char* text;
        const char* date;  // "" for absent
    } cases[] = {
        {"2024-10-31", "2024-10-31"},
        {"2024-02-30", "2024-02-30"},
        {"2024-13-01", ""},
        {"31-Oct-24 12:50:43 PM", "2024-10-31"},
        {"5-jan-2023", "2023-01-05"},
        {"31-oct-24 12:00:00 am", "2024-10-31"},
        {"1-Jan-24 12:00:00 PM", "2024-01-01"},
        {"31-Oct-24 12:50 PM", ""},
        {"31-Oct-24 12:50:43", ""},
        {"31-Oct-24 25:00:00 PM", ""},
        {"31-Oct-24 11:60:00 AM", ""},
        {"29-Feb-23", ""},
        {"29-Feb-24", "2024-02-29"},
        {"31-Foo-24", ""},
        {"October 31, 2024", "2024-10-31"},
        {"Oct 31 24", "2024-10-31"},
        {"Sept 5 2024 10:00", "2024-09-05"},
        {"Oct 31,2024", ""},
        {"Oct 31 , 2024", ""},
        {"31 October 2024", "2024-10-31"},
        {"31 Octopus 2024", "2024-10-31"},
        {"31 Foo 2024", ""},
        {"2024/10/31", "2024-10-31"},
        {"2024.1.5", "2024-01-05"},
        {"2024-10/31", "2024-10-31"},
        {"2024-2-30", ""},
        {"31/10/2024", "2024-10-31"},
        {"10/31/2024", "2024-10-31"},
        {"05.06.24", "2024-06-05"},
        {"12/31/99", "1999-12-31"},
        {"13/13/2024", ""},
        {"0/10/2024", ""},
        {"30/02/2024", ""},
        {"29/02/1900", ""},
        {"29/02/2000", "2000-02-29"},
        {"1/1/0024", "2024-01-01"},
        {"1/1/69", "2069-01-01"},
        {"1/1/70", "1970-01-01"},
        {"2024-10-31T10:00:00Z", ""},
        {"2024-10-31 10:00:00", "2024-10-31"},
        {"31/10/2024\npaid", "2024-10-31"},
        {"31/10/2024\npaid\nlate", ""},
        {"31\u00a0Oct\u00a02024", "2024-10-31"},
        {"31\u0085Oct\u00852024", ""},
        {"\u008531/10/2024\u0085", "2024-10-31"},
        {"", ""},
        {"  \r\n ", ""},
        {"yesterday", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(normalize_import_date(c.text).value_or(""), c.date) << c.text;
    }
}

TEST(ImportDatesTest, HelpersOfTheReader) {
    EXPECT_EQ(month_index("SEPTEMBER"), 8);
    EXPECT_EQ(month_index("de"), -1);
    EXPECT_EQ(month_index("Octopus"), 9);
    EXPECT_EQ(build_iso_date(24, 2, 29), "2024-02-29");
    EXPECT_EQ(build_iso_date(2100, 2, 29), std::nullopt);
    EXPECT_EQ(build_iso_date(5, 4, 31), std::nullopt);
    EXPECT_EQ(build_iso_date(1999, 0, 1), std::nullopt);
    EXPECT_TRUE(trailing_ok({}));
    EXPECT_FALSE(trailing_ok({U'x'}));
    EXPECT_TRUE(trailing_ok({U' ', U'\n', U'x'}));
    EXPECT_FALSE(trailing_ok({U' ', U'x', 0x2028, U'y'}));
    EXPECT_EQ(skip_spaces({U'a', U' ', U'\t', U'b'}, 1), std::make_pair(true, std::size_t{3}));
    EXPECT_EQ(skip_spaces({U'a'}, 0), std::make_pair(false, std::size_t{0}));
}

}  // namespace
}  // namespace orvik_core::imports
