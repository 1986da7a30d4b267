#pragma once
// Text ordering as the app's list sorting orders it.

#include <string_view>

namespace orvik_core::text {

// Negative when a sorts before b, 0 when equal, positive after.
int js_locale_compare(std::string_view a, std::string_view b);

}  // namespace orvik_core::text
