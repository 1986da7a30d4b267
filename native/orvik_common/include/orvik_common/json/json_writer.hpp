#pragma once
// The one JSON writer of the project: compact text, object keys in ascending
// byte order, integers and reals kept apart. The caller picks how reals print.
//
// Strings: only '"', '\\' and the control characters below U+0020 are escaped
// (\b \f \n \r \t, others as \u00xx with lower-case hex); '/' , U+007F and all
// other bytes, UTF-8 included, are copied unchanged. Integers (signed and
// unsigned 64-bit) print as integers; reals by NumberStyle; a real that is not
// finite prints as null.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace orvik_common::json {

enum class NumberStyle {
    // Shortest text that reads back to the same double; whole reals keep a
    // fraction ("12.0", "-0.0"); plain notation for 1e-5 <= |x| < 1e16,
    // otherwise exponent form without a plus sign ("1e16", "1.5e-7").
    // This is the form of canonical stored values.
    Core,
    // Number.prototype.toString (see ecma_number_text): whole reals print as
    // integers ("12"), -0 as "0", exponent form outside 1e-6 <= |x| < 1e21.
    EcmaScript,
};

std::string write_json(const nlohmann::json& value, NumberStyle style = NumberStyle::Core);

// Appends the JSON text of value to out.
void append_json(std::string& out, const nlohmann::json& value, NumberStyle style = NumberStyle::Core);

// The quoted, escaped JSON text of one string.
std::string json_string(std::string_view text);
void append_json_string(std::string& out, std::string_view text);

}  // namespace orvik_common::json
