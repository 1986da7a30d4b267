#pragma once
// Thread names: the OS keeps at most 15 bytes, so the full name is kept here
// for diagnostics and the OS gets the cut form.

#include <string>

namespace orvik_bridge::registry {

// Names the calling thread.
void set_current_thread_name(const std::string& name);
// The full name given to the calling thread, empty when none was.
const std::string& current_thread_name();
// The name as the OS stores it (at most 15 bytes).
std::string os_thread_name(const std::string& name);

}  // namespace orvik_bridge::registry
