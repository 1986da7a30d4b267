#include "orvik_core/money/rounding.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace money = orvik_core::money;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Case {
    double value;
    int digits;
    double expected;
};

// Same value and same sign of zero; NaN matches NaN.
void expect_same(double got, double expected) {
    if (std::isnan(expected)) {
        EXPECT_TRUE(std::isnan(got)) << got;
        return;
    }
    EXPECT_EQ(got, expected);
    EXPECT_EQ(std::signbit(got), std::signbit(expected)) << got;
}

TEST(MoneyRounding, HalfAwayIsStdRoundOfTheBinaryValue) {
    const Case cases[] = {
        {0.5, 0, 1},
        {-0.5, 0, -1},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {0.125, 2, 0.13},
        {-0.125, 2, -0.13},
        {1.005, 2, 1.0},
        {2.675, 2, 2.68},
        {-2.675, 2, -2.68},
        {1.015, 2, 1.01},
        {-1.015, 2, -1.01},
        {1.0000005, 6, 1.000001},
        {0.49999999999999994, 0, 0},
        {1234.5675, 3, 1234.568},
        {-0.001, 2, -0.0},
        {-0.0, 2, -0.0},
        {4503599627370497.0, 0, 4503599627370497.0},
        {1e300, 2, 1e300},
        {1.7e308, 2, kInf},
        {kNaN, 2, kNaN},
        {-kInf, 2, -kInf},
        {12.3456, 4, 12.3456},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " @" << c.digits);
        expect_same(money::round_half_away(c.value, c.digits), c.expected);
    }
}

TEST(MoneyRounding, PlainZeroNeverGivesMinusZero) {
    const Case cases[] = {
        {-0.001, 2, 0.0}, {-0.0, 2, 0.0},           {-0.0000001, 6, 0.0}, {-0.00004, 4, 0.0}, {-0.125, 2, -0.13},
        {1.005, 2, 1.0},  {1.0000005, 6, 1.000001}, {kNaN, 2, kNaN},      {-kInf, 4, -kInf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " @" << c.digits);
        expect_same(money::round_half_away_plain_zero(c.value, c.digits), c.expected);
        if (c.digits == 2) expect_same(money::round_half_away_cents(c.value), c.expected);
        if (c.digits == 2)
            expect_same(money::round_half_away_cents_or_zero(c.value), std::isfinite(c.value) ? c.expected : 0.0);
    }
}

TEST(MoneyRounding, AfterNudgeRoundsTheAmountAsTyped) {
    const Case cases[] = {
        {1.005, 2, 1.01}, {-1.005, 2, -1.01},     {2.675, 2, 2.68},    {-2.675, 2, -2.68}, {0.005, 2, 0.01},
        {-0.004, 2, 0.0}, {1234.565, 2, 1234.57}, {0.1 + 0.2, 2, 0.3}, {12.25, 1, 12.3},   {2.5, 0, 3},
        {-2.5, 0, -3},    {-0.0, 2, 0.0},         {kNaN, 2, kNaN},     {kInf, 2, kInf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " @" << c.digits);
        expect_same(money::round_half_away_after_nudge(c.value, c.digits), c.expected);
        expect_same(money::minor_units_after_nudge(c.value, c.digits),
                    std::isfinite(c.expected) ? c.expected * std::pow(10.0, c.digits) + 0.0 : c.expected);
    }
    // A value short of the half by less than the nudge goes up; by more, it does not.
    EXPECT_EQ(money::round_half_away_after_nudge(0.0049999999, 2), 0.01);
    EXPECT_EQ(money::round_half_away_after_nudge(0.00499, 2), 0.0);
}

TEST(MoneyRounding, AfterNudgeSaturatesAtTheIntegerRange) {
    EXPECT_EQ(money::saturated_minor_units_after_nudge(1.005, 2), 101);
    EXPECT_EQ(money::saturated_minor_units_after_nudge(-1.005, 2), -101);
    EXPECT_EQ(money::saturated_minor_units_after_nudge(kNaN, 2), 0);
    EXPECT_EQ(money::saturated_minor_units_after_nudge(kInf, 2), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(money::saturated_minor_units_after_nudge(-1e300, 2), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(money::saturated_minor_units_after_nudge(1e17, 2), std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(money::saturated_minor_units_after_nudge(9e15, 2), 900000000000000000LL);

    expect_same(money::round_half_away_after_nudge_saturating(2.675, 2), 2.68);
    expect_same(money::round_half_away_after_nudge_saturating(-0.001, 2), 0.0);
    expect_same(money::round_half_away_after_nudge_saturating(kNaN, 2), 0.0);
    EXPECT_EQ(money::round_half_away_after_nudge_saturating(kInf, 2),
              static_cast<double>(std::numeric_limits<std::int64_t>::max()) / 100);
    EXPECT_EQ(money::round_half_away_after_nudge_saturating(-kInf, 0),
              static_cast<double>(std::numeric_limits<std::int64_t>::min()));
}

TEST(MoneyRounding, HalfUpGoesTowardsPlusInfinity) {
    const struct {
        double value;
        double expected;
    } cases[] = {
        {0.5, 1},     {-0.5, 0}, {2.5, 3}, {-2.5, -2}, {999.5, 1000}, {-1000.5, -1000}, {0.49999999999999994, 1},
        {1e21, 1e21}, {-0.4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(money::round_half_up(c.value), c.expected);
    }
    EXPECT_TRUE(std::isnan(money::round_half_up(kNaN)));
}

TEST(MoneyRounding, HalfUpToStep) {
    const struct {
        double value;
        double step;
        double expected;
    } cases[] = {
        {69046, 100, 69000}, {69046, 50, 69050}, {69050, 100, 69100},  {-150, 100, -100}, {2.675, 0.01, 2.68},
        {1.005, 0.01, 1.01}, {12.5, 5, 15},      {0.4999999995, 1, 1}, {0.4999999, 1, 0}, {625, 0, 625},
        {625, -5, 625},      {625, kNaN, 625},   {1e18, 1000, 1e18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " step " << c.step);
        EXPECT_EQ(money::round_half_up_to_step(c.value, c.step), c.expected);
    }
    EXPECT_TRUE(std::isnan(money::round_half_up_to_step(kNaN, 10)));
    EXPECT_EQ(money::round_half_up_to_step(kInf, 10), kInf);
}

TEST(MoneyRounding, HalfUpAsInt64SaturatesAtTheEnds) {
    // floor(value + 0.5) as written: the largest double below one half sums to 1.
    const struct {
        double value;
        std::int64_t expected;
    } cases[] = {
        {2.5, 3},
        {-2.5, -2},
        {-0.5, 0},
        {0.49999999999999994, 1},
        {kNaN, 0},
        {1e300, std::numeric_limits<std::int64_t>::max()},
        {-kInf, std::numeric_limits<std::int64_t>::min()},
        {9007199254740993.0, 9007199254740992},
    };
    for (const auto& c : cases) EXPECT_EQ(money::round_half_up_int64(c.value), c.expected) << c.value;
}

TEST(MoneyRounding, CentsByModeAfterTheNudge) {
    using money::CentsRounding;
    const struct {
        double value;
        CentsRounding mode;
        double expected;
    } cases[] = {
        {1.005, CentsRounding::Nearest, 1.01}, {-1.005, CentsRounding::Nearest, -1.01},
        {-0.001, CentsRounding::Nearest, 0.0}, {1.001, CentsRounding::Up, 1.01},
        {1.00000001, CentsRounding::Up, 1.0},  {-1.001, CentsRounding::Up, -1.0},
        {1.009, CentsRounding::Down, 1.0},     {-1.009, CentsRounding::Down, -1.01},
        {-0.001, CentsRounding::Up, 0.0},      {0.0, CentsRounding::Down, 0.0},
        {kNaN, CentsRounding::Up, 0.0},        {kNaN, CentsRounding::Nearest, 0.0},
        {kInf, CentsRounding::Down, kInf},     {1e300, CentsRounding::Nearest, 92233720368547758.07},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " mode " << static_cast<int>(c.mode));
        expect_same(money::round_cents(c.value, c.mode), c.expected);
    }
}

}  // namespace
