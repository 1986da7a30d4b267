#pragma once
// Reading the text of an import file.

#include <cstdint>
#include <string_view>

namespace orvik_core::imports {

// How many separators stand outside double-quoted sections. A double quote
// opens or closes a section; inside one, two double quotes in a row are a
// literal quote and keep it open. Text and separator are code points of UTF-8.
std::int64_t count_outside_quotes(std::string_view text, char32_t separator);

}  // namespace orvik_core::imports
