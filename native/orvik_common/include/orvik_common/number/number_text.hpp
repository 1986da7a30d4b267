#pragma once
// Number <-> text by the ECMAScript rules (Number::toString, Number(text)),
// so that every side of the system computes the same texts.

#include <optional>
#include <string>
#include <string_view>

namespace orvik_common::number {

// Number.prototype.toString() of a double: "NaN", "Infinity", "-Infinity";
// either zero prints "0"; 1e-6 <= |x| < 1e21 in plain decimal with the
// shortest round-trip digits, except that whole values from 2^53 up print
// their exact digits (2^60 -> "1152921504606846976"); otherwise exponent form
// ("1e+21", "1.5e-7").
std::string ecma_number_text(double value);

// Number.prototype.toFixed(digits), digits 0..100, computed on the exact
// binary value with halves away from zero ((1.005).toFixed(2) is "1.00",
// (2.5).toFixed(0) is "3", (-0.001).toFixed(2) is "-0.00"). Unlike ECMAScript,
// magnitudes from 1e21 up are written in full digits, not exponent form.
// Not-finite values give "NaN", "Infinity", "-Infinity".
// Throws std::invalid_argument for digits outside 0..100.
std::string ecma_to_fixed(double value, int digits);

// Number(text): surrounding Unicode white space ignored (U+0085 included,
// U+FEFF not), empty text is 0; then an optional sign and a decimal literal
// ("1.", ".5", "1e5") or "inf"/"infinity" in any letter case. No hex, octal or
// binary literals. Anything else, and "nan", is nullopt (NaN in ECMAScript terms).
std::optional<double> ecma_parse_number(std::string_view text);

// The Core JSON real form: shortest round-trip digits, whole reals with a
// fraction ("12.0"), zero "0.0" and "-0.0", plain notation for
// 1e-5 <= |x| < 1e16, otherwise "1e16", "1.5e-7", "-2.5e30".
// Not-finite values give "NaN", "inf", "-inf" (the JSON writer prints null).
std::string core_real_text(double value);

}  // namespace orvik_common::number
