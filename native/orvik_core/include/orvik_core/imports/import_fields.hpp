#pragma once
// Reading single cells of an import row.

#include <string>
#include <string_view>

namespace orvik_core::imports {

// The status word of a cell: trimmed, lower-cased, and every run of white
// space, low lines and hyphens made one low line (" Part - Shipped " gives
// "part_shipped").
std::string normalize_status_token(std::string_view text);

}  // namespace orvik_core::imports
