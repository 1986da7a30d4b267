#pragma once
// SHA-256 of a byte string (FIPS 180-4). The core links no crypto library yet.

#include <array>
#include <cstdint>
#include <string_view>

namespace orvik_core::detail {

std::array<std::uint8_t, 32> sha256(std::string_view bytes);

}  // namespace orvik_core::detail
