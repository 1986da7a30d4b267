#pragma once
// Base64url (RFC 4648, "-" and "_" in place of "+" and "/") without padding.
// The decoder is strict, so one byte string has exactly one text: padding, a
// foreign character, a length of 4k+1 or non-zero unused bits in the last
// character are refused.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik_common::digest {

std::string base64_url_encode_bytes(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> base64_url_decode_bytes(std::string_view text);

}  // namespace orvik_common::digest
