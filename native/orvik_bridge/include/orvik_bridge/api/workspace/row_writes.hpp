#pragma once
// The one way the bridge writes a single row and wires a table's repository:
// refusals as the write policy, the outbox and activity hooks, and the
// stock-adjustment checks for business data.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_bridge/api/workspace/workspace.hpp"
#include "orvik_bridge/registry/registry.hpp"
#include "orvik_store/store/entity_repository.hpp"

namespace orvik_bridge::api::workspace {

inline constexpr const char* kRowNotObject = "a row must be a JSON object";
inline constexpr const char* kRowsNotArray = "rows must be a JSON array";

// Parse on the calling side, before any job is sent; failures throw BridgeError.
// Any JSON value; the reader's own sentence on failure.
nlohmann::json parse_json(const std::string& text);
nlohmann::json parse_row(const std::string& text);
std::vector<nlohmann::json> parse_rows(const std::string& text);

orvik_store::store::EntityRepository entity(registry::Open& open, std::string_view table, WriteAccess access);

void save_intent_row_asking(registry::Open& open, std::string_view table, const nlohmann::json& row, WriteAccess access,
                            bool asking);

}  // namespace orvik_bridge::api::workspace
