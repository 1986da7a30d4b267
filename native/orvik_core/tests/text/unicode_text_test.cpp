#include "orvik_core/text/unicode_text.hpp"

#include <gtest/gtest.h>

#include <string>

namespace orvik_core::text {
namespace {

TEST(UnicodeCaseMapping, FollowsTheFullDefaultMappings) {
    struct Case {
        const char* input;
        const char* lower;
        const char* upper;
    };
    const Case cases[] = {
        {"", "", ""},
        {"Sale 50%", "sale 50%", "SALE 50%"},
        {"\xC3\x85sa", "\xC3\xA5sa", "\xC3\x85SA"},  // Åsa
        {"Stra\xC3\x9F"
         "e",
         "stra\xC3\x9F"
         "e",
         "STRASSE"},                                   // sharp s expands
        {"\xEF\xAC\x81le", "\xEF\xAC\x81le", "FILE"},  // fi ligature expands
        {"\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3", "\xCE\xBF\xCE\xB4\xCE\xBF\xCF\x82",
         "\xCE\x9F\xCE\x94\xCE\x9F\xCE\xA3"},   // final sigma
        {"\xC4\xB0", "i\xCC\x87", "\xC4\xB0"},  // capital I with dot
        {"\xD0\x9C\xD0\xB8\xD1\x80", "\xD0\xBC\xD0\xB8\xD1\x80", "\xD0\x9C\xD0\x98\xD0\xA0"},
        {"a\xFF"
         "b",
         "a\xEF\xBF\xBD"
         "b",
         "A\xEF\xBF\xBD"
         "B"},  // malformed byte -> U+FFFD
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(lower(c.input), c.lower);
        EXPECT_EQ(upper(c.input), c.upper);
    }
}

TEST(UnicodeUtf16, UnitsAreThoseAnEcmaScriptStringHolds) {
    EXPECT_EQ(utf16_units("ab"), u"ab");
    EXPECT_EQ(utf16_units("\u00e9"), u"\u00e9");
    EXPECT_EQ(utf16_units("\U0001F600x"), (std::u16string{0xD83D, 0xDE00, u'x'})) << "a surrogate pair";
    EXPECT_EQ(utf16_units("\xff"), u"\ufffd") << "a malformed byte";
    EXPECT_EQ(utf16_units("\U0001F600").size(), utf16_length("\U0001F600"));
    EXPECT_TRUE(utf16_units("").empty());
}

}  // namespace
}  // namespace orvik_core::text
