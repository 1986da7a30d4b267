#pragma once
// Numbers read and written the way the app's scripting side reads and writes
// them, so a preview and a stored result agree to the last digit.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace orvik_core::text {

// A JSON number as is; a text by its digits, '-' and '.'; anything else the fallback.
double js_to_number(const nlohmann::json& value, double fallback);
// js_to_number of a JSON text, without building the JSON value.
double js_text_to_number(std::string_view text, double fallback);

// Number(text) for trimmed texts; empty gives 0, unreadable gives NaN.
double js_number(std::string_view text);

// Number.prototype.toFixed for 0 to 2 decimals of a finite value.
std::string js_to_fixed(int decimals, double value);

// Number.prototype.toString in base 10.
std::string js_number_to_string(double value);

// Whole finite values up to 2^53 as JSON integers (-0 as 0), other finite
// values as reals, the rest null.
nlohmann::json js_number_value(double value);

}  // namespace orvik_core::text
