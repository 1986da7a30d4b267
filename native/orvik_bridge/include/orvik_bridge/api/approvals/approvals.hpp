#pragma once
// The question the App asks before it posts an operation directly: does the
// installed approval policy hold it for approval?

#include <string>

#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_bridge::api::approvals {

using workspace::Handle;

// payload: the operation's facts as JSON text.
bool approval_required(Handle handle, const std::string& operation, const std::string& actor,
                       const std::string& payload);

}  // namespace orvik_bridge::api::approvals
