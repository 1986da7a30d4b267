#include "orvik_core/text/js_string.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::text {

namespace {

// Punctuation first, then digits, then letters, as the primary collation weights.
constexpr std::string_view kOrder = "\t\n\f\r _-,;:!?.'\"()[]{}@*/\\&#%`^+<=>|~$0123456789abcdefghijklmnopqrstuvwxyz";

unsigned weight(char16_t u) {
    static const std::array<unsigned, 128> table = [] {
        std::array<unsigned, 128> t{};
        for (unsigned c = 0; c < 128; ++c) t[c] = 73 + c;
        for (std::size_t i = 0; i < kOrder.size(); ++i)
            t[static_cast<unsigned char>(kOrder[i])] = static_cast<unsigned>(i);
        for (unsigned c = 'A'; c <= 'Z'; ++c) t[c] = t[c + 32];
        return t;
    }();
    if (u < 128) return table[u];
    return 73u + u;
}

bool is_upper(char16_t u) { return u >= 'A' && u <= 'Z'; }

}  // namespace

int js_locale_compare(std::string_view a, std::string_view b) {
    const auto ua = utf16_units(a);
    const auto ub = utf16_units(b);
    const std::size_t common = std::min(ua.size(), ub.size());
    for (std::size_t i = 0; i < common; ++i) {
        const unsigned wa = weight(ua[i]);
        const unsigned wb = weight(ub[i]);
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    if (ua.size() != ub.size()) return ua.size() < ub.size() ? -1 : 1;
    for (std::size_t i = 0; i < common; ++i) {
        const bool xa = is_upper(ua[i]);
        const bool xb = is_upper(ub[i]);
        if (xa != xb) return xa ? 1 : -1;
    }
    return 0;
}

}  // namespace orvik_core::text
