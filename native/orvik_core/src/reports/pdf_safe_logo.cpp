#include "orvik_core/reports/pdf_safe_logo.hpp"

namespace orvik_core::reports {

namespace {

constexpr std::string_view kImagePrefix = "data:image/";

int base64_value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

char ascii_lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

// Walks the JPEG segments up to the first frame header.
bool baseline_jpeg(const std::vector<std::uint8_t>& b) {
    if (b.size() < 6 || b[0] != 0xFF || b[1] != 0xD8) return false;
    std::size_t at = 2;
    while (true) {
        if (at >= b.size() || b[at] != 0xFF) return false;
        std::size_t m = at;
        while (m < b.size() && b[m] == 0xFF) ++m;
        if (m >= b.size()) return false;
        const std::uint8_t marker = b[m];
        std::size_t next;
        if (marker == 0xD9 || marker == 0xDA) return false;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            next = m + 1;
        } else {
            if (m + 2 >= b.size()) return false;
            const std::size_t length = (static_cast<std::size_t>(b[m + 1]) << 8) | b[m + 2];
            if (length < 2 || m + 1 + length > b.size()) return false;
            if (marker == 0xC0) return m + 8 < b.size() && (b[m + 8] == 1 || b[m + 8] == 3);
            switch (marker) {
                case 0xC1:
                case 0xC2:
                case 0xC3:
                case 0xC5:
                case 0xC6:
                case 0xC7:
                case 0xC9:
                case 0xCA:
                case 0xCB:
                case 0xCD:
                case 0xCE:
                case 0xCF:
                    return false;
                default:
                    break;
            }
            next = m + 1 + length;
        }
        if (next + 4 > b.size()) return false;
        at = next;
    }
}

}  // namespace

std::optional<std::vector<std::uint8_t>> decode_base64_strict(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    for (std::size_t i = 0; i < text.size(); i += 4) {
        const bool last = i + 4 == text.size();
        int v[4];
        int padding = 0;
        for (int k = 0; k < 4; ++k) {
            const char c = text[i + static_cast<std::size_t>(k)];
            if (c == '=' && last && k >= 2) {
                v[k] = 0;
                ++padding;
                continue;
            }
            if (padding > 0) return std::nullopt;
            v[k] = base64_value(c);
            if (v[k] < 0) return std::nullopt;
        }
        const std::uint32_t n = (static_cast<std::uint32_t>(v[0]) << 18) | (static_cast<std::uint32_t>(v[1]) << 12) |
                                (static_cast<std::uint32_t>(v[2]) << 6) | static_cast<std::uint32_t>(v[3]);
        // Canonical form: the bits that padding leaves unused are zero.
        if (padding == 2 && (n & 0xFFFF) != 0) return std::nullopt;
        if (padding == 1 && (n & 0xFF) != 0) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(n >> 16));
        if (padding < 2) out.push_back(static_cast<std::uint8_t>((n >> 8) & 0xFF));
        if (padding < 1) out.push_back(static_cast<std::uint8_t>(n & 0xFF));
    }
    return out;
}

bool has_mime_prefix(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    for (auto prefix : prefixes) {
        if (text.size() < prefix.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < prefix.size() && same; ++i) same = ascii_lower(text[i]) == ascii_lower(prefix[i]);
        if (same) return true;
    }
    return false;
}

std::optional<std::string> pdf_safe_logo(const std::optional<std::string>& data_url) {
    if (!data_url || data_url->size() <= 10 || data_url->rfind(kImagePrefix, 0) != 0) return std::nullopt;
    const std::string_view rest = std::string_view(*data_url).substr(kImagePrefix.size());
    if (has_mime_prefix(rest, {"png;"})) return data_url;
    if (!has_mime_prefix(rest, {"jpeg;", "jpg;"})) return std::nullopt;
    const auto comma = data_url->find(',');
    if (comma == std::string::npos || comma + 1 == data_url->size()) return std::nullopt;
    const auto bytes = decode_base64_strict(std::string_view(*data_url).substr(comma + 1));
    if (!bytes || !baseline_jpeg(*bytes)) return std::nullopt;
    return data_url;
}

std::optional<std::vector<std::uint8_t>> pdf_safe_logo_bytes(const std::optional<std::string>& data_url) {
    if (!pdf_safe_logo(data_url)) return std::nullopt;
    const auto comma = data_url->find(',');
    if (comma == std::string::npos) return std::nullopt;
    return decode_base64_strict(std::string_view(*data_url).substr(comma + 1));
}

}  // namespace orvik_core::reports
