#pragma once
// UTF-8 text seen as code points or UTF-16 units, and the two trims the
// rules use: the ECMAScript trim and the Unicode White_Space trim.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_core::text {

// Code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::vector<char32_t> code_points(std::string_view text);
std::string to_utf8(const std::vector<char32_t>& points);
void append_utf8(std::string& out, char32_t point);

// String.prototype.trim white space (includes U+FEFF, excludes U+0085).
bool is_ecma_space(char32_t c);
// The Unicode White_Space property (includes U+0085, excludes U+FEFF).
bool is_white_space(char32_t c);

std::string trim_ecma(std::string_view text);
std::string trim_white_space(std::string_view text);
// Empty, or nothing but Unicode White_Space.
bool is_blank(std::string_view text);

// The UTF-16 code units of the text, as ECMAScript strings hold it.
std::u16string utf16_units(std::string_view text);
std::size_t utf16_length(std::string_view text);
std::size_t code_point_length(std::string_view text);

// Longest prefix of at most `units` UTF-16 units, cut at a code point boundary.
std::string truncate_utf16(std::string_view text, std::size_t units);
// Longest prefix of at most `count` code points.
std::string truncate_code_points(std::string_view text, std::size_t count);

// ASCII-only case mapping, for codes and keys that are ASCII by rule.
std::string ascii_lower(std::string_view text);
std::string ascii_upper(std::string_view text);
// Full Unicode case mapping (ICU's root locale, as ECMAScript's
// toLowerCase/toUpperCase): expansions such as the sharp s to "SS", final sigma.
std::string lower(std::string_view text);
std::string upper(std::string_view text);

// Unicode compatibility composition (NFKC): full-width digits become ASCII,
// ligatures split, composed and decomposed accents agree.
std::string nfkc(std::string_view text);

}  // namespace orvik_core::text
