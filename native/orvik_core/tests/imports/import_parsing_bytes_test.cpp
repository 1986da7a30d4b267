#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "orvik_core/imports/import_parsing.hpp"
#include "orvik_core/text/ordered_map.hpp"
#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {
namespace {

// The trim by its definition: the text's code points, the trim set off both ends.
std::string bytes_reference_trim(std::string_view text) {
    const std::vector<char32_t> points = text::code_points(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && is_import_trim_char(points[begin])) ++begin;
    while (end > begin && is_import_trim_char(points[end - 1])) --end;
    return text::to_utf8(std::vector<char32_t>(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                               points.begin() + static_cast<std::ptrdiff_t>(end)));
}

TEST(ImportParsingBytesTest, TrimReadsBytesAsCodePointsWould) {
    const std::string cases[] = {
        "",
        "plain",
        " \t\r\n\v\f x \f\v\n\r\t ",
        "\xC2\x85\xC2\xA0\xE1\x9A\x80 wide \xE2\x80\x80\xE2\x80\x8A\xE2\x80\xA8\xE2\x80\xA9\xE2\x80\xAF",
        "\xE2\x81\x9F\xE3\x80\x80\xEF\xBB\xBFx\xEF\xBB\xBF",
        "\xE2\x80\x8B zero width is kept \xE2\x80\x8B",
        "\xE2 \xE2\x80\x80",             // a cut lead byte before a trimmed space
        "\xE2\x80 x",                    // a cut character at the front
        "x \xE2\x80",                    // and at the back
        "\xC0\x80 overlong \xF8\x88",    // bytes the reader replaces
        "caf\xC3\xA9 \xE2\x82\xAC 5",    // well-formed wide characters
        "\xED\xA0\x80 lone surrogate",   //
        "\xF0\x9F\x98\x80\xE2\x80\x80",  // a four-byte character then a wide space
        "\xF0\x9F\x98 \xC2\xA0",         // a cut four-byte character
        std::string("nul\0inside ", 11),
    };
    for (const std::string& c : cases) {
        EXPECT_EQ(import_trim(c), bytes_reference_trim(c)) << c;
    }
    // Every character of the trim set alone, and each beside a letter.
    for (char32_t point = 0; point < 0x3100; ++point) {
        std::string single;
        text::append_utf8(single, point);
        EXPECT_EQ(import_trim(single), bytes_reference_trim(single)) << static_cast<unsigned>(point);
        EXPECT_EQ(import_trim("a" + single), bytes_reference_trim("a" + single)) << static_cast<unsigned>(point);
    }
    EXPECT_EQ(import_trim(" \xEF\xBB\xBF\xE3\x80\x80x y\xC2\x85"), "x y");
}

TEST(ImportParsingBytesTest, DelimitedCellsMatchAWideDelimiterReading) {
    // The same table split once by a comma and once by a wide delimiter that
    // stands where the commas stood: the cells must agree.
    const std::string with_commas =
        "caf\xC3\xA9,\"a,\xE2\x82\xAC\"\"b\"\r\n\xE2 cut,\xC0\x80\n \xC2\xA0, \xE3\x80\x80\n\xF0\x9F\x98\x80,end";
    std::string with_wide;
    bool quoted = false;
    for (char c : with_commas) {
        if (c == '"') quoted = !quoted;
        if (c == ',' && !quoted) {
            with_wide += "\xE2\x80\xA2";  // U+2022
        } else {
            with_wide += c;
        }
    }
    const auto by_bytes = parse_delimited_rows(with_commas, U',');
    const auto by_points = parse_delimited_rows(with_wide, U'\u2022');
    EXPECT_EQ(by_bytes, by_points);
    ASSERT_EQ(by_bytes.size(), 3u);  // the row of wide spaces is blank and dropped
    EXPECT_EQ(by_bytes[0], (std::vector<std::string>{"caf\xC3\xA9", "a,\xE2\x82\xAC\"b"}));
    EXPECT_EQ(by_bytes[1], (std::vector<std::string>{"\xEF\xBF\xBD cut", std::string("\0", 1)}));
    EXPECT_EQ(by_bytes[2], (std::vector<std::string>{"\xF0\x9F\x98\x80", "end"}));
}

TEST(ImportParsingBytesTest, OrderedMapsFindKeysBeforeAndAfterTheirIndexIsBuilt) {
    text::InsertionOrderedMap<int> map;
    for (int i = 0; i < 40; ++i) {
        map.set("k" + std::to_string(i), i);
        map.set("k0", -1);  // replacing keeps the first place
        for (int j = 0; j <= i; ++j) ASSERT_NE(map.find("k" + std::to_string(j)), nullptr) << i << " " << j;
        EXPECT_EQ(map.find("k" + std::to_string(i + 1)), nullptr);
        EXPECT_EQ(map.size(), static_cast<std::size_t>(i + 1));
    }
    EXPECT_EQ(*map.find("k0"), -1);
    EXPECT_EQ(*map.find("k39"), 39);
    EXPECT_EQ(map.entries().front().first, "k0");
    EXPECT_EQ(map.entries().back().first, "k39");
}

}  // namespace
}  // namespace orvik_core::imports
