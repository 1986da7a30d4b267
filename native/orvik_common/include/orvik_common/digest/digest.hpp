#pragma once
// SHA-256 digests (OpenSSL).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvik_common::digest {

std::array<std::uint8_t, 32> sha256(std::string_view bytes);
// Lower-case hexadecimal of the digest.
std::string sha256_hex(std::string_view bytes);

}  // namespace orvik_common::digest
