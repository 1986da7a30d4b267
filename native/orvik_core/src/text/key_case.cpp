#include "orvik_core/text/key_case.hpp"

namespace orvik_core::text {

std::string camel_case(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool raise_next = false;
    for (const char c : text) {
        if (c == '_') {
            raise_next = true;
            continue;
        }
        // Only ASCII letters change case; other bytes (UTF-8 included) pass.
        out.push_back(raise_next && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        raise_next = false;
    }
    return out;
}

std::string snake_case(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    for (const char c : text) {
        if (c >= 'A' && c <= 'Z') {
            out.push_back('_');
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            out.push_back(c);
        }
    }
    return out;
}

}  // namespace orvik_core::text
