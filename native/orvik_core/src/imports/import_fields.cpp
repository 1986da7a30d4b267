#include "orvik_core/imports/import_fields.hpp"

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {

std::string normalize_status_token(std::string_view text) {
    const std::string lowered = orvik_core::text::lower(orvik_core::text::trim_white_space(text));
    std::string token;
    bool in_run = false;
    for (const char32_t c : orvik_core::text::code_points(lowered)) {
        if (c == U'_' || c == U'-' || orvik_core::text::is_white_space(c)) {
            if (!in_run) token += '_';
            in_run = true;
            continue;
        }
        in_run = false;
        orvik_core::text::append_utf8(token, c);
    }
    return token;
}

}  // namespace orvik_core::imports
