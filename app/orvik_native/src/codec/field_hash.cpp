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

}  // namespace

std::size_t hashNull() { return 0x6e756c6cULL; }

std::size_t hashText(std::string_view value) { return std::hash<std::string_view>{}(value); }

std::size_t hashInt(std::int64_t value) { return field_hash_spread(static_cast<std::uint64_t>(value)); }

std::size_t hashReal(double value) {
    if (std::isnan(value)) return 0x7ff8000000000000ULL;
    if (value == 0.0) value = 0.0;  // -0.0 equals 0.0, so it must hash alike
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return field_hash_spread(bits);
}

std::size_t hashBool(bool value) { return value ? 1231 : 1237; }

std::size_t hashOptionalText(const std::optional<std::string>& value) { return value ? hashText(*value) : hashNull(); }
std::size_t hashOptionalInt(const std::optional<std::int64_t>& value) { return value ? hashInt(*value) : hashNull(); }
std::size_t hashOptionalReal(const std::optional<double>& value) { return value ? hashReal(*value) : hashNull(); }
std::size_t hashOptionalBool(const std::optional<bool>& value) { return value ? hashBool(*value) : hashNull(); }

std::size_t mixHash(std::size_t running, std::size_t field) {
    // Multiplying the running value before adding keeps the fold order-dependent.
    return field_hash_spread(running * 0x100000001b3ULL + field);
}

}  // namespace orvik_native::codec
