#pragma once
// Random identifiers.

#include <string>

namespace orvik_common::ids {

// A random version-4 UUID: 36 characters, lower-case hexadecimal with hyphens.
std::string new_uuid_v4();

}  // namespace orvik_common::ids
