#pragma once
// Money rounding policies. Each rule names the one it asks for; they differ
// at halves, for negatives, at -0 and in what NaN or an out-of-range amount
// becomes, and the rules' figures depend on those differences:
//
//   round_half_away(1.005, 2) == 1.0     (1.005 is 1.00499... in binary)
//   round_half_away_after_nudge(1.005, 2) == 1.01   (the amount as typed)
//   round_half_away(-2.5, 0) == -3, round_half_up(-2.5) == -2
//   round_half_up_to_step(69046, 50) == 69050

#include <cstdint>

namespace orvik_core::money {

// Half away from zero at `digits` decimals, exactly std::round of
// value * 10^digits divided back. A zero result keeps the value's sign
// (-0.001 gives -0.0); NaN and infinities pass.
double round_half_away(double value, int digits);

// round_half_away with a zero result always +0.0, so an amount never reads "-0".
double round_half_away_plain_zero(double value, int digits);

// round_half_away_plain_zero(value, 2).
double round_half_away_cents(double value);
// round_half_away_cents, with NaN and infinities giving 0: an unreadable amount counts as nothing.
double round_half_away_cents_or_zero(double value);

// The whole number of minor units (10^-digits) nearest the amount as the user
// typed it: value * 10^digits nudged by 1e-6 towards its sign, then halves
// away from zero (floor(s +- 1e-6 + 0.5)). NaN and infinities pass.
double minor_units_after_nudge(double value, int digits);

// minor_units_after_nudge(value, digits) / 10^digits; NaN and infinities pass.
double round_half_away_after_nudge(double value, int digits);

// minor_units_after_nudge as a 64-bit integer, saturating at its ends; NaN gives 0.
std::int64_t saturated_minor_units_after_nudge(double value, int digits);

// saturated_minor_units_after_nudge(value, digits) / 10^digits: never -0,
// NaN gives 0 and an infinity the saturated end.
double round_half_away_after_nudge_saturating(double value, int digits);

// floor(value + 0.5): whole units, halves towards +infinity (-2.5 gives -2).
double round_half_up(double value);

// A whole value as a 64-bit integer, saturating at its ends; NaN gives 0.
std::int64_t saturating_int64(double whole);

// Math.round: round_half_up as a 64-bit integer, saturating; NaN gives 0.
std::int64_t round_half_up_int64(double value);

// How round_cents settles the cent.
enum class CentsRounding { Nearest, Up, Down };

// Cents after the 1e-6 nudge of a cent towards the amount's sign, so an amount
// a hair past a whole cent stays on it when rounding up and 1.005 goes to 1.01:
// Up is ceil(cents - nudge), Down floor(cents + nudge), Nearest floor(cents +
// nudge + 0.5) saturating at the 64-bit ends. Never -0; NaN gives 0.
//   round_cents(1.001, Up) == 1.01, round_cents(1.00000001, Up) == 1.0
double round_cents(double value, CentsRounding mode);

// The nearest multiple of step, halves up, with 1e-9 of a step added after
// the half so a quotient a hair short of it (binary error) still goes up:
// floor(value / step + 0.5 + 1e-9) * step. The value itself when step is not
// positive or the value is not finite.
double round_half_up_to_step(double value, double step);

}  // namespace orvik_core::money
