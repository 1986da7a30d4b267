#include "orvik_native/codec/value.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "orvik_native/codec/field_hash.hpp"

namespace {

using orvik_native::codec::fieldHash;
using orvik_native::codec::nullHash;
using orvik_native::codec::Value;
using OptionalText = Value<std::optional<std::string>>;

TEST(ValueTest, PresentNullIsNotAbsentAndAbsentFormsAreEqual) {
    OptionalText presentNull(std::nullopt);
    EXPECT_TRUE(presentNull.present());
    EXPECT_FALSE(presentNull == OptionalText::absent());
    EXPECT_FALSE(OptionalText::absent() == presentNull);
    EXPECT_TRUE(OptionalText::absent() == OptionalText::absent());
    EXPECT_TRUE(presentNull == OptionalText(std::nullopt));
    EXPECT_FALSE(OptionalText("") == presentNull);
}

TEST(ValueTest, EqualityFollowsTheHeldValueAndTheHeldType) {
    EXPECT_TRUE(Value<std::int64_t>(1) == Value<std::int64_t>(1));
    EXPECT_FALSE(Value<std::int64_t>(1) == Value<std::int64_t>(2));
    EXPECT_FALSE(Value<std::int64_t>(1) == Value<std::string>("1"));
    EXPECT_FALSE(Value<std::string>("1") == Value<std::int64_t>(1));
    EXPECT_FALSE(Value<std::int64_t>::absent() == Value<std::string>::absent());
    // Reals compare as IEEE numbers, NaN included.
    EXPECT_TRUE(Value<double>(0.0) == Value<double>(-0.0));
    Value<double> nan(std::nan(""));
    EXPECT_FALSE(nan == Value<double>(std::nan("")));
    EXPECT_TRUE(nan == nan);
}

TEST(ValueTest, HashIsZeroWhenAbsentAndTheHeldValuesHashWhenPresent) {
    EXPECT_EQ(OptionalText::absent().hashCode(), 0u);
    EXPECT_EQ(OptionalText(std::nullopt).hashCode(), nullHash());
    EXPECT_NE(OptionalText(std::nullopt).hashCode(), 0u);
    EXPECT_EQ(OptionalText("tea").hashCode(), fieldHash(std::string_view("tea")));
    EXPECT_EQ(Value<std::int64_t>(42).hashCode(), fieldHash(std::int64_t{42}));
    EXPECT_EQ(Value<int>(42).hashCode(), fieldHash(std::int64_t{42}));
    EXPECT_EQ(Value<double>(-0.0).hashCode(), Value<double>(0.0).hashCode());
    EXPECT_EQ(Value<bool>(true).hashCode(), fieldHash(true));
}

TEST(ValueTest, TextFormShowsTheHeldValueOrTheAbsentForm) {
    EXPECT_EQ(Value<int>(42).toString(), "Value(42)");
    EXPECT_EQ(OptionalText(std::nullopt).toString(), "Value(null)");
    EXPECT_EQ(OptionalText("a, b").toString(), "Value(a, b)");
    EXPECT_EQ(OptionalText::absent().toString(), "Value.absent()");
    EXPECT_EQ(Value<double>(3).toString(), "Value(3.0)");
    EXPECT_EQ(Value<std::optional<double>>(-0.0).toString(), "Value(-0.0)");
    EXPECT_EQ(Value<bool>(false).toString(), "Value(false)");
}

TEST(ValueTest, AppliedToKeepsTheCurrentValueOnlyWhenAbsent) {
    std::optional<std::string> current = "2024-05-01T08:00:00.000Z";
    EXPECT_EQ(OptionalText::absent().applied_to(current), current);
    EXPECT_EQ(OptionalText(std::nullopt).applied_to(current), std::nullopt);
    EXPECT_EQ(OptionalText("x").applied_to(current), "x");
    EXPECT_EQ(OptionalText("x").applied_to(std::nullopt), "x");
}

}  // namespace
