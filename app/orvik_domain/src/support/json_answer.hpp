#pragma once
// Reading the JSON text a rule operation answers with, and writing the JSON
// text it is handed. An answer of the wrong shape is a broken contract
// between App and core, so it fails loudly with a type error.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace orvik_domain::support {

// The answer as a JSON object; std::invalid_argument when it is anything else.
nlohmann::json decodeObject(const std::string& text);
// The answer as a list of JSON objects.
std::vector<nlohmann::json> decodeObjectList(const std::string& text);

// A list of JSON values as one JSON array text.
std::string encodeList(const std::vector<nlohmann::json>& values);
// A 64-bit float as JSON number text (5 is written 5.0); std::invalid_argument
// for NaN and the infinities, which JSON cannot hold.
std::string numberText(double value);

}  // namespace orvik_domain::support
