#pragma once
// JSON equality that keeps integers and reals apart: 1 and 1.0 differ, while
// an integer read as signed or unsigned is still the same integer.

#include <nlohmann/json_fwd.hpp>

namespace orvik_common::json {

bool same_json_value(const nlohmann::json& a, const nlohmann::json& b);

}  // namespace orvik_common::json
