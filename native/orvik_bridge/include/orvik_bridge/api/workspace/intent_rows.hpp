#pragma once
// The causal-field step of the row save: a business or audit save of a row of
// products, customers or suppliers is either checked against the fields'
// registers or turned into an intent that names only the fields it changes.

#include <nlohmann/json_fwd.hpp>
#include <string_view>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"

namespace orvik_bridge::api::workspace {

inline constexpr const char* kRecordIdMissing = "Record ID missing";
inline constexpr const char* kEnrolledFieldEdit =
    "This server does not support editing enrolled fields. Your edit has not been saved.";
inline constexpr const char* kMissingEditRow = "Missing edit row";

// For a causal table and access 0 or 2: true when the step saved the row (or
// threw), false when the row goes on to the plain save unchanged.
bool save_causal_intent(registry::Open& open, std::string_view table, const nlohmann::json& row, WriteAccess access);

// The row save with the asking flag set.
void save_intent_row(registry::Open& open, std::string_view table, const nlohmann::json& row, WriteAccess access);

}  // namespace orvik_bridge::api::workspace
