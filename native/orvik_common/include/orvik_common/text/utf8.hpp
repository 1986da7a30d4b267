#pragma once
// The one reading of UTF-8 sequences: which bytes form a well-formed
// character (no overlong forms, no surrogates, nothing past U+10FFFF).

#include <cstddef>
#include <string_view>

namespace orvik_common::text {

struct Utf8Sequence {
    // Bytes the sequence takes. An ill-formed one takes its longest
    // well-formed prefix (at least one byte), which readers replace by one U+FFFD.
    std::size_t length = 1;
    bool valid = true;
};

// The sequence starting at bytes[i]; i must be below bytes.size().
//   "A" -> {1, true}   "\xC3\xA9" -> {2, true}   "\xC3" -> {1, false}   "\xED\xA0\x80" -> {1, false}
Utf8Sequence utf8_sequence_at(std::string_view bytes, std::size_t i);

}  // namespace orvik_common::text
