#pragma once
// List queries of the App's list screens. A newer query of the same list
// instance makes the older ones still queued answer stale without running.

#include <cstdint>
#include <string>

namespace orvik_bridge::api::lists {

using Handle = std::int64_t;

// The engine's answer as JSON text, or {"stale":true,"token":N}.
std::string query_list(Handle handle, const std::string& request);
// Forgets the newest token of the instance; never fails.
void forget_list_instance(Handle handle, const std::string& instance);
// A query of the same instance with a greater token has been asked for.
bool superseded(Handle handle, const std::string& instance, std::uint64_t token);

}  // namespace orvik_bridge::api::lists
