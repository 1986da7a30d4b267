#pragma once
// The protocol marks a LAN till adds to the business payloads it sends its hub.

#include <string>

#include "orvik_bridge/api/workspace/workspace.hpp"

namespace orvik_bridge::api::lan {

using workspace::Handle;

std::string capture_lan_business_provenance(Handle handle);

}  // namespace orvik_bridge::api::lan
