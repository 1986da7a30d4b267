#include "orvik_core/catalog/product_card.hpp"

#include <vector>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::catalog {

std::string product_monogram(std::string_view name, std::string_view sku) {
    std::string text = text::trim_ecma(name);
    if (text.empty()) text = text::trim_ecma(sku);
    std::string initials;
    int words = 0;
    bool in_word = false;
    for (char32_t c : text::code_points(text)) {
        if (text::is_ecma_space(c)) {
            in_word = false;
            continue;
        }
        if (in_word) continue;
        in_word = true;
        // The first UTF-16 unit of a character beyond the BMP is half a pair.
        text::append_utf8(initials, c > 0xFFFF ? 0xFFFD : c);
        if (++words == 2) break;
    }
    if (words == 0) return "?";
    return text::upper(initials);
}

std::uint64_t product_tone_index(std::string_view name, std::string_view sku, std::int64_t tones) {
    if (tones <= 0) return 0;
    std::string text = text::trim_ecma(sku);
    if (text.empty()) text = text::trim_ecma(name);
    std::uint32_t h = 5381;
    for (char32_t c : text::code_points(text)) {
        std::vector<std::uint32_t> units;
        if (c > 0xFFFF) {
            const char32_t v = c - 0x10000;
            units = {0xD800u + (v >> 10), 0xDC00u + (v & 0x3FF)};
        } else {
            units = {static_cast<std::uint32_t>(c)};
        }
        for (std::uint32_t u : units) h = h * 33u + u;
    }
    const auto signed_h = static_cast<std::int32_t>(h);
    const std::uint32_t magnitude = signed_h < 0 ? 0u - h : h;
    return magnitude % static_cast<std::uint64_t>(tones);
}

}  // namespace orvik_core::catalog
