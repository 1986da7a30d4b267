#include "orvik_native/codec/field_hash.hpp"

#include <cmath>
#include <cstring>
#include <functional>

namespace orvik_native::codec {
namespace {

// splitmix64's finaliser: spreads small integers over all bits.
std::size_t field_hash_spread(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ULL;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 31;
    return static_cast<std::size_t>(x);
}

template <class T>
std::size_t field_hash_optional(const std::optional<T>& value) {
    return value ? fieldHash(*value) : nullHash();
}

}  // namespace

std::size_t nullHash() { return 0x6e756c6cULL; }

std::size_t fieldHash(std::string_view value) { return std::hash<std::string_view>{}(value); }

std::size_t fieldHash(std::int64_t value) { return field_hash_spread(static_cast<std::uint64_t>(value)); }

std::size_t fieldHash(double value) {
    if (std::isnan(value)) return 0x7ff8000000000000ULL;
    if (value == 0.0) value = 0.0;  // -0.0 equals 0.0, so it must hash alike
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return field_hash_spread(bits);
}

std::size_t fieldHash(bool value) { return value ? 1231 : 1237; }

std::size_t fieldHash(const std::optional<std::string>& value) {
    return value ? fieldHash(std::string_view(*value)) : nullHash();
}
std::size_t fieldHash(const std::optional<std::int64_t>& value) { return field_hash_optional(value); }
std::size_t fieldHash(const std::optional<double>& value) { return field_hash_optional(value); }
std::size_t fieldHash(const std::optional<bool>& value) { return field_hash_optional(value); }

std::size_t mixHash(std::size_t running, std::size_t field) {
    // Multiplying the running value before adding keeps the fold order-dependent.
    return field_hash_spread(running * 0x100000001b3ULL + field);
}

}  // namespace orvik_native::codec
