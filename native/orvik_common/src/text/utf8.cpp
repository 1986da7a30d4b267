#include "orvik_common/text/utf8.hpp"

namespace orvik_common::text {

Utf8Sequence utf8_sequence_at(std::string_view bytes, std::size_t i) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const unsigned char c = s[i];
    if (c < 0x80) return {1, true};
    std::size_t need = 0;
    unsigned char low = 0x80, high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        need = 1;
    } else if (c >= 0xE0 && c <= 0xEF) {
        need = 2;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        need = 3;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return {1, false};
    }
    std::size_t taken = 1;
    for (std::size_t k = 0; k < need; ++k) {
        if (i + taken >= n) return {taken, false};
        const unsigned char next = s[i + taken];
        if (next < (k == 0 ? low : 0x80) || next > (k == 0 ? high : 0xBF)) return {taken, false};
        ++taken;
    }
    return {taken, true};
}

}  // namespace orvik_common::text
