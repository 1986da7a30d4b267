#include "orvik_bridge/error/bridge_error.hpp"

namespace orvik_bridge::error {

std::string not_open_message(std::int64_t handle) { return "workspace " + std::to_string(handle) + " is not open"; }

}  // namespace orvik_bridge::error
