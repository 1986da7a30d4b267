#include "orvik_core/text/slug.hpp"

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::text {

std::string make_slug(std::string_view label, char separator, std::string_view also_kept) {
    std::string out;
    bool pending = false;
    for (char32_t c : code_points(lower(label))) {
        const bool kept = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                          (c < 0x80 && also_kept.find(static_cast<char>(c)) != std::string_view::npos);
        if (!kept) {
            pending = true;
            continue;
        }
        if (pending && !out.empty()) out.push_back(separator);
        pending = false;
        out.push_back(static_cast<char>(c));
    }
    return out;
}

}  // namespace orvik_core::text
