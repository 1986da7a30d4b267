#include "orvik_core/text/js_number.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "orvik_core/text/js_string.hpp"
#include "orvik_core/text/unicode_text.hpp"

using nlohmann::json;
namespace text = orvik_core::text;

namespace {

TEST(JsToNumber, ReadsTextsAndNumbers) {
    struct Case {
        json value;
        double expected;  // NaN: the fallback
    };
    const double f = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {{json(5), 5},
                          {json(-2.5), -2.5},
                          {json("TSh 1,500"), 1500},
                          {json("5."), 5},
                          {json(".5"), 0.5},
                          {json("-.5"), -0.5},
                          {json("abc"), 0},
                          {json(""), 0},
                          {json("-"), f},
                          {json("."), f},
                          {json("1.2.3"), f},
                          {json("5-3"), f},
                          {json(nullptr), f},
                          {json(true), f},
                          {json::array({1}), f},
                          {json::object(), f},
                          {json("007"), 7},
                          {json("1e5"), 15},
                          {json(std::string(400, '9')), std::numeric_limits<double>::infinity()},
                          {json("-" + std::string(400, '9')), -std::numeric_limits<double>::infinity()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        const double got = text::js_to_number(c.value, f);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(got)) << got;
        } else {
            EXPECT_DOUBLE_EQ(got, c.expected);
        }
    }
    EXPECT_EQ(text::js_to_number(json(nullptr), 0), 0);
}

TEST(JsNumber, TextAndValueRules) {
    EXPECT_EQ(text::js_number(" 0042 "), 42);
    EXPECT_EQ(text::js_number(""), 0);
    EXPECT_TRUE(std::isnan(text::js_number("4x")));
    EXPECT_EQ(text::js_number_value(5.0).dump(), "5");
    EXPECT_EQ(text::js_number_value(-0.0).dump(), "0");
    EXPECT_EQ(text::js_number_value(2.5).dump(), "2.5");
    EXPECT_TRUE(text::js_number_value(9007199254740994.0).is_number_float());
    EXPECT_TRUE(text::js_number_value(9007199254740992.0).is_number_integer());
    EXPECT_TRUE(text::js_number_value(std::nan("")).is_null());
}

TEST(JsLocaleCompare, PunctuationDigitsLettersThenCase) {
    using orvik_core::text::js_locale_compare;
    EXPECT_LT(js_locale_compare("_a", "-a"), 0);
    EXPECT_LT(js_locale_compare("$", "0"), 0);
    EXPECT_LT(js_locale_compare("9", "a"), 0);
    EXPECT_LT(js_locale_compare("apple", "Banana"), 0);
    EXPECT_LT(js_locale_compare("a", "A"), 0);
    EXPECT_GT(js_locale_compare("Ab", "ab"), 0);
    EXPECT_EQ(js_locale_compare("abc", "abc"), 0);
    EXPECT_LT(js_locale_compare("ab", "abc"), 0);
    EXPECT_LT(js_locale_compare("z", "\xC3\xA9"), 0);  // é weighs after every letter
}

TEST(UnicodeText, TrimsAndCuts) {
    EXPECT_EQ(text::trim_ecma("\xEF\xBB\xBF a \xC2\xA0"), "a");
    EXPECT_EQ(text::trim_ecma("\xC2\x85"
                              "a"),
              "\xC2\x85"
              "a");
    EXPECT_EQ(text::trim_white_space("\xC2\x85"
                                     "a "),
              "a");
    EXPECT_EQ(text::trim_white_space("\xEF\xBB\xBF"
                                     "a"),
              "\xEF\xBB\xBF"
              "a");
    EXPECT_EQ(text::truncate_utf16("ab\xF0\x9F\x98\x80", 3), "ab");
    EXPECT_EQ(text::truncate_utf16("\xF0\x9F\x98\x80", 1), "");
    EXPECT_EQ(text::utf16_length("ab\xF0\x9F\x98\x80"), 4u);
    EXPECT_EQ(text::code_point_length("ab\xF0\x9F\x98\x80"), 3u);
    EXPECT_EQ(text::truncate_code_points("h\xC3\xA9llo", 2), "h\xC3\xA9");
    EXPECT_EQ(text::lower("\xC3\x89TAGE"), "\xC3\xA9tage");
    EXPECT_EQ(text::upper("stra\xC3\x9F"
                          "e"),
              "STRASSE");
    EXPECT_EQ(text::upper("\xEF\xAC\x81le"), "FILE");  // the fi ligature expands
    EXPECT_EQ(text::upper("\xD0\xB4\xD1\x83\xD0\xBA\xD0\xB0"), "\xD0\x94\xD0\xA3\xD0\x9A\xD0\x90");  // Cyrillic
    EXPECT_EQ(text::upper("\xD5\xA1"), "\xD4\xB1");                                                  // Armenian ayb
    EXPECT_EQ(text::lower("\xC4\xB0"), "i\xCC\x87");                                                 // dotted capital I
    EXPECT_EQ(text::lower("\xE1\x82\xA0"), "\xE2\xB4\x80");                                          // Georgian
    EXPECT_EQ(text::upper("\xF0\x90\x90\xA8"), "\xF0\x90\x90\x80");  // Deseret, beyond the BMP
}

}  // namespace
