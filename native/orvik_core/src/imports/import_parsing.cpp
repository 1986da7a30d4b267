#include "orvik_core/imports/import_parsing.hpp"

#include <cstddef>
#include <vector>

#include "orvik_core/text/unicode_text.hpp"

namespace orvik_core::imports {

std::int64_t count_outside_quotes(std::string_view text, char32_t separator) {
    const std::vector<char32_t> points = text::code_points(text);
    std::int64_t count = 0;
    bool quoted = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (points[i] == U'"') {
            if (quoted && i + 1 < points.size() && points[i + 1] == U'"') {
                ++i;  // an escaped quote inside a section
                continue;
            }
            quoted = !quoted;
        } else if (!quoted && points[i] == separator) {
            ++count;
        }
    }
    return count;
}

}  // namespace orvik_core::imports
