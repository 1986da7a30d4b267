#include "orvik_core/text/unicode_text.hpp"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/ustring.h>

namespace orvik_core::text {

std::vector<char32_t> code_points(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1;
            cp = b0 & 0x1F;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2;
            cp = b0 & 0x0F;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3;
            cp = b0 & 0x07;
        } else {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        if (i + extra >= n) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(text[i + k]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!ok || cp > 0x10FFFF) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string to_utf8(const std::vector<char32_t>& points) {
    std::string out;
    out.reserve(points.size());
    for (char32_t cp : points) append_utf8(out, cp);
    return out;
}

namespace {

bool common_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Byte length of the UTF-8 sequence starting with this lead byte.
std::size_t sequence_length(unsigned char b0) {
    if (b0 < 0x80) return 1;
    if ((b0 & 0xE0) == 0xC0) return 2;
    if ((b0 & 0xF0) == 0xE0) return 3;
    if ((b0 & 0xF8) == 0xF0) return 4;
    return 1;
}

template <typename Pred>
std::string trim_with(std::string_view text, Pred is_space) {
    auto points = code_points(text);
    std::size_t begin = 0;
    std::size_t end = points.size();
    while (begin < end && is_space(points[begin])) ++begin;
    while (end > begin && is_space(points[end - 1])) --end;
    if (begin == 0 && end == points.size()) return std::string(text);
    return to_utf8(std::vector<char32_t>(points.begin() + static_cast<std::ptrdiff_t>(begin),
                                         points.begin() + static_cast<std::ptrdiff_t>(end)));
}

// Full Unicode default case mapping (expansions such as the sharp s to "SS",
// final sigma), as String.prototype.toLowerCase/toUpperCase do.
std::string map_case(std::string_view text, bool to_upper) {
    if (text.empty()) return {};
    UErrorCode status = U_ZERO_ERROR;
    std::u16string source(text.size(), u'\0');
    int32_t source_length = 0;
    u_strFromUTF8WithSub(source.data(), static_cast<int32_t>(source.size()), &source_length, text.data(),
                         static_cast<int32_t>(text.size()), 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) return std::string(text);
    std::u16string mapped(static_cast<std::size_t>(source_length) * 3 + 4, u'\0');
    status = U_ZERO_ERROR;
    const auto convert = to_upper ? u_strToUpper : u_strToLower;
    int32_t mapped_length =
        convert(mapped.data(), static_cast<int32_t>(mapped.size()), source.data(), source_length, "", &status);
    if (U_FAILURE(status)) return std::string(text);
    std::string out(static_cast<std::size_t>(mapped_length) * 3 + 4, '\0');
    int32_t out_length = 0;
    status = U_ZERO_ERROR;
    u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &out_length, mapped.data(), mapped_length, &status);
    if (U_FAILURE(status)) return std::string(text);
    out.resize(static_cast<std::size_t>(out_length));
    return out;
}

}  // namespace

bool is_ecma_space(char32_t c) { return common_space(c) || c == 0xFEFF; }
bool is_white_space(char32_t c) { return common_space(c) || c == 0x85; }

std::string trim_ecma(std::string_view text) { return trim_with(text, is_ecma_space); }
std::string trim_white_space(std::string_view text) { return trim_with(text, is_white_space); }

bool is_blank(std::string_view text) { return trim_white_space(text).empty(); }

std::u16string utf16_units(std::string_view text) {
    std::u16string out;
    for (char32_t cp : code_points(text)) {
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

std::size_t utf16_length(std::string_view text) {
    std::size_t units = 0;
    for (char32_t cp : code_points(text)) units += cp > 0xFFFF ? 2 : 1;
    return units;
}

std::size_t code_point_length(std::string_view text) { return code_points(text).size(); }

std::string truncate_utf16(std::string_view text, std::size_t units) {
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t len = std::min(sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        const std::size_t cost = len == 4 ? 2 : 1;
        if (used + cost > units) break;
        used += cost;
        i += len;
    }
    return std::string(text.substr(0, i));
}

std::string truncate_code_points(std::string_view text, std::size_t count) {
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < text.size() && used < count) {
        i += std::min(sequence_length(static_cast<unsigned char>(text[i])), text.size() - i);
        ++used;
    }
    return std::string(text.substr(0, i));
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    return out;
}

std::string ascii_upper(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return out;
}

std::string lower(std::string_view text) { return map_case(text, false); }

std::string upper(std::string_view text) { return map_case(text, true); }

}  // namespace orvik_core::text
