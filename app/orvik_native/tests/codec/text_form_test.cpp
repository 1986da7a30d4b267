#include "orvik_native/codec/text_form.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>

#include "orvik_native/codec/field_hash.hpp"

namespace {

using orvik_native::codec::hashBool;
using orvik_native::codec::hashOptionalInt;
using orvik_native::codec::hashOptionalReal;
using orvik_native::codec::hashOptionalText;
using orvik_native::codec::hashReal;
using orvik_native::codec::hashText;
using orvik_native::codec::mixHash;
using orvik_native::codec::realText;
using orvik_native::codec::TextForm;

TEST(TextFormTest, RealsAlwaysShowADecimalPointAndReadBack) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {3.0, "3.0"},
        {0.25, "0.25"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e15, "1000000000000000.0"},
        {123456.789, "123456.789"},
        {0.3 - 0.1, "0.19999999999999998"},
        {1e-5, "0.00001"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(realText(c.value), c.text);
        EXPECT_EQ(std::strtod(realText(c.value).c_str(), nullptr), c.value) << c.text;
    }
    // Outside the plain range the text still reads back.
    for (double v : {1e16, 1.5e-7, -2.5e30, std::numeric_limits<double>::max(), 5e-324}) {
        EXPECT_EQ(std::strtod(realText(v).c_str(), nullptr), v) << realText(v);
    }
    EXPECT_EQ(realText(std::nan("")), "NaN");
    EXPECT_EQ(realText(std::numeric_limits<double>::infinity()), "inf");
}

TEST(TextFormTest, EntriesAreWrittenInOrderWithTextsUnquotedAndNullsSpelledOut) {
    TextForm form("ProductCategoryEntity");
    form.text("id", "cat-1");
    form.integer("version", -2);
    form.optionalText("deleted_at", std::nullopt);
    form.text("name", "Drinks, {cold}");
    form.optionalText("color", "");
    form.real("rate", 3.0);
    form.boolean("active", false);
    form.optionalInteger("count", std::nullopt);
    form.optionalReal("weight", 0.5);
    form.optionalBoolean("express", true);
    EXPECT_EQ(form.finish(),
              "ProductCategoryEntity({id: cat-1, version: -2, deleted_at: null, name: Drinks, {cold}, color: , "
              "rate: 3.0, active: false, count: null, weight: 0.5, express: true})");
}

TEST(TextFormTest, FieldHashesAgreeWithEqualityAndTheMixDependsOnOrder) {
    EXPECT_EQ(hashReal(0.0), hashReal(-0.0));
    EXPECT_EQ(hashReal(std::nan("")), hashReal(-std::nan("")));
    EXPECT_NE(hashReal(1.0), hashReal(2.0));
    EXPECT_NE(hashBool(true), hashBool(false));
    EXPECT_NE(hashOptionalText(std::nullopt), hashOptionalText(""));
    EXPECT_NE(hashOptionalInt(std::nullopt), hashOptionalInt(0));
    EXPECT_EQ(hashOptionalReal(-0.0), hashReal(0.0));
    std::size_t a = hashText("a");
    std::size_t b = hashText("b");
    EXPECT_NE(mixHash(mixHash(1, a), b), mixHash(mixHash(1, b), a));
}

}  // namespace
