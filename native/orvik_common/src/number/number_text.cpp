#include "orvik_common/number/number_text.hpp"

#include <double-conversion/double-conversion.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <vector>

namespace orvik_common::number {

namespace {

using double_conversion::DoubleToStringConverter;
using double_conversion::StringBuilder;
using double_conversion::StringToDoubleConverter;

constexpr double two_pow_53 = 9007199254740992.0;

// Exact decimal digits of a whole double of any magnitude (no sign).
std::string exact_integer_digits(double whole) {
    int exponent = 0;
    const double fraction = std::frexp(whole, &exponent);  // whole = fraction * 2^exponent
    // 53 significant bits as an integer, then the remaining power of two.
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    int shift = exponent - 53;
    while (shift < 0 && (mantissa & 1u) == 0 && mantissa != 0) {
        mantissa >>= 1;
        ++shift;
    }
    if (shift < 0) {
        // Not reached for whole values; keeps the routine total.
        mantissa >>= -shift;
        shift = 0;
    }
    // Little-endian base 10^9 limbs.
    constexpr std::uint64_t base = 1000000000u;
    std::vector<std::uint32_t> limbs;
    while (mantissa != 0) {
        limbs.push_back(static_cast<std::uint32_t>(mantissa % base));
        mantissa /= base;
    }
    if (limbs.empty()) return "0";
    while (shift > 0) {
        const int step = std::min(shift, 28);
        std::uint64_t carry = 0;
        for (auto& limb : limbs) {
            const std::uint64_t v = (static_cast<std::uint64_t>(limb) << step) + carry;
            limb = static_cast<std::uint32_t>(v % base);
            carry = v / base;
        }
        while (carry != 0) {
            limbs.push_back(static_cast<std::uint32_t>(carry % base));
            carry /= base;
        }
        shift -= step;
    }
    std::string text = std::to_string(limbs.back());
    for (auto it = limbs.rbegin() + 1; it != limbs.rend(); ++it) {
        const std::string part = std::to_string(*it);
        text.append(9 - part.size(), '0');
        text += part;
    }
    return text;
}

// Shortest round-trip digits of a finite non-zero |value| and the decimal
// point position: |value| = 0.DIGITS * 10^point.
struct ShortestDigits {
    char digits[DoubleToStringConverter::kBase10MaximalLength + 1];
    int length = 0;
    int point = 0;
};

ShortestDigits shortest_digits(double value) {
    ShortestDigits result;
    bool negative = false;
    DoubleToStringConverter::DoubleToAscii(value, DoubleToStringConverter::SHORTEST, 0, result.digits,
                                           sizeof(result.digits), &negative, &result.length, &result.point);
    return result;
}

bool in_set(char32_t c, std::initializer_list<char32_t> set) {
    return std::find(set.begin(), set.end(), c) != set.end();
}

// White space that Number(text) strips here: Unicode White_Space, which
// includes U+0085 and leaves out U+FEFF.
bool is_number_space(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || (c >= 0x2000 && c <= 0x200A) ||
           in_set(c, {0x20, 0x85, 0xA0, 0x1680, 0x2028, 0x2029, 0x202F, 0x205F, 0x3000});
}

// Decodes the UTF-8 sequence that starts at text[at]; returns its length, 0 if malformed.
std::size_t decode_utf8(std::string_view text, std::size_t at, char32_t& out) {
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = 0;
    char32_t c = 0;
    if (lead < 0x80) {
        out = lead;
        return 1;
    }
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        c = (c << 6) | (next & 0x3F);
    }
    // An overlong form (a space written in two bytes) is malformed too.
    static constexpr char32_t shortest_of_length[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < shortest_of_length[length]) return 0;
    out = c;
    return length;
}

std::string_view trim_number_space(std::string_view text) {
    while (!text.empty()) {
        char32_t c = 0;
        const std::size_t length = decode_utf8(text, 0, c);
        if (length == 0 || !is_number_space(c)) break;
        text.remove_prefix(length);
    }
    while (!text.empty()) {
        std::size_t start = text.size() - 1;
        while (start > 0 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80 && text.size() - start < 4) {
            --start;
        }
        char32_t c = 0;
        const std::size_t length = decode_utf8(text, start, c);
        if (length != text.size() - start || !is_number_space(c)) break;
        text.remove_suffix(length);
    }
    return text;
}

bool equals_ignoring_case(std::string_view text, std::string_view lower_word) {
    if (text.size() != lower_word.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != lower_word[i]) return false;
    }
    return true;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string ecma_number_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    if (value == 0) return "0";
    const double magnitude = std::fabs(value);
    // Whole values from 2^53 up keep their exact digits rather than the
    // shortest digits padded with zeros.
    if (magnitude >= two_pow_53 && magnitude < 1e21) {
        return (value < 0 ? "-" : "") + exact_integer_digits(magnitude);
    }
    char buffer[64];
    StringBuilder builder(buffer, sizeof(buffer));
    DoubleToStringConverter::EcmaScriptConverter().ToShortest(value, &builder);
    return builder.Finalize();
}

std::string ecma_to_fixed(double value, int digits) {
    if (digits < 0 || digits > DoubleToStringConverter::kMaxFixedDigitsAfterPoint) {
        throw std::invalid_argument("The number of fraction digits must be between 0 and 100.");
    }
    if (!std::isfinite(value)) return ecma_number_text(value);
    const double magnitude = std::fabs(value);
    if (magnitude >= 1e21) {
        // Every double this large is whole: write all its digits, no exponent.
        std::string text = value < 0 ? "-" : "";
        text += exact_integer_digits(magnitude);
        if (digits > 0) {
            text += '.';
            text.append(static_cast<std::size_t>(digits), '0');
        }
        return text;
    }
    // Exact binary value, halves away from zero, "-0.00" for small negatives.
    char buffer[256];
    StringBuilder builder(buffer, sizeof(buffer));
    DoubleToStringConverter::EcmaScriptConverter().ToFixed(value, digits, &builder);
    return builder.Finalize();
}

std::optional<double> ecma_parse_number(std::string_view text) {
    text = trim_number_space(text);
    if (text.empty()) return 0.0;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const double sign = negative ? -1.0 : 1.0;
    if (equals_ignoring_case(text, "inf") || equals_ignoring_case(text, "infinity")) {
        return sign * std::numeric_limits<double>::infinity();
    }
    // digits [. digits] [e [sign] digits], at least one digit around the point.
    std::size_t at = 0;
    const std::size_t int_start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    const std::string_view int_part = text.substr(int_start, at - int_start);
    std::string_view frac_part;
    if (at < text.size() && text[at] == '.') {
        ++at;
        const std::size_t frac_start = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        frac_part = text.substr(frac_start, at - frac_start);
    }
    if (int_part.empty() && frac_part.empty()) return std::nullopt;
    std::string_view exponent_part;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        const std::size_t exp_start = ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        const std::size_t exp_digits = at;
        while (at < text.size() && is_digit(text[at])) ++at;
        if (at == exp_digits) return std::nullopt;
        exponent_part = text.substr(exp_start, at - exp_start);
    }
    if (at != text.size()) return std::nullopt;

    std::string literal(int_part.empty() ? std::string_view("0") : int_part);
    if (!frac_part.empty()) {
        literal += '.';
        literal += frac_part;
    }
    if (!exponent_part.empty()) {
        literal += 'e';
        literal += exponent_part;
    }
    const StringToDoubleConverter converter(StringToDoubleConverter::NO_FLAGS, 0.0,
                                            std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr);
    int processed = 0;
    const double parsed = converter.StringToDouble(literal.data(), static_cast<int>(literal.size()), &processed);
    if (std::isnan(parsed) || processed != static_cast<int>(literal.size())) return std::nullopt;
    return sign * parsed;
}

std::string core_real_text(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::string text = std::signbit(value) ? "-" : "";
    if (value == 0) return text + "0.0";
    const ShortestDigits shortest = shortest_digits(value);
    const std::string_view digits(shortest.digits, static_cast<std::size_t>(shortest.length));
    const int length = shortest.length;
    const int point = shortest.point;  // 10^(point-1) <= |value| < 10^point
    const int exponent = point - length;
    if (exponent >= 0 && point <= 16) {
        // 1234e7 -> 12340000000.0
        text += digits;
        text.append(static_cast<std::size_t>(exponent), '0');
        text += ".0";
    } else if (point > 0 && point <= 16) {
        // 1234e-2 -> 12.34
        text += digits.substr(0, static_cast<std::size_t>(point));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(point));
    } else if (point > -5 && point <= 0) {
        // 1234e-6 -> 0.001234
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    } else {
        // 1e30, 1.234e33, 1.5e-7
        text += digits[0];
        if (length > 1) {
            text += '.';
            text += digits.substr(1);
        }
        text += 'e';
        text += std::to_string(point - 1);
    }
    return text;
}

}  // namespace orvik_common::number
