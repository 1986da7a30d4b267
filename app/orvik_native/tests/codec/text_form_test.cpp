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

using orvik_native::codec::fieldHash;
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
    form.add("id", std::string("cat-1"));
    form.add("version", std::int64_t{-2});
    form.add("deleted_at", std::optional<std::string>());
    form.add("name", std::string("Drinks, {cold}"));
    form.add("color", std::optional<std::string>(""));
    form.add("rate", 3.0);
    form.add("active", false);
    form.add("count", std::optional<std::int64_t>());
    form.add("weight", std::optional<double>(0.5));
    form.add("express", std::optional<bool>(true));
    EXPECT_EQ(form.finish(),
              "ProductCategoryEntity({id: cat-1, version: -2, deleted_at: null, name: Drinks, {cold}, color: , "
              "rate: 3.0, active: false, count: null, weight: 0.5, express: true})");
}

TEST(TextFormTest, FieldHashesAgreeWithEqualityAndTheMixDependsOnOrder) {
    EXPECT_EQ(fieldHash(0.0), fieldHash(-0.0));
    EXPECT_EQ(fieldHash(std::nan("")), fieldHash(-std::nan("")));
    EXPECT_NE(fieldHash(1.0), fieldHash(2.0));
    EXPECT_NE(fieldHash(true), fieldHash(false));
    EXPECT_NE(fieldHash(std::optional<std::string>()), fieldHash(std::optional<std::string>("")));
    EXPECT_NE(fieldHash(std::optional<std::int64_t>()), fieldHash(std::optional<std::int64_t>(0)));
    EXPECT_EQ(fieldHash(std::optional<double>(-0.0)), fieldHash(0.0));
    std::size_t a = fieldHash(std::string_view("a"));
    std::size_t b = fieldHash(std::string_view("b"));
    EXPECT_NE(mixHash(mixHash(1, a), b), mixHash(mixHash(1, b), a));
}

}  // namespace
