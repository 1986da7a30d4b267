#pragma once
// Hashes of entity field values and the mix that folds them, in field order,
// into one row hash. Agrees with field equality: equal values hash alike,
// 0.0 and -0.0 included; every NaN hashes alike (NaN equals nothing, so any
// fixed hash is consistent). The absent value hashes to one fixed number.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_native::codec {

inline constexpr std::size_t kRowHashSeed = 0x51ed270b27f1a3c5ULL;

std::size_t nullHash();
std::size_t fieldHash(std::string_view value);
inline std::size_t fieldHash(const std::string& value) { return fieldHash(std::string_view(value)); }
inline std::size_t fieldHash(const char* value) { return fieldHash(std::string_view(value)); }
std::size_t fieldHash(std::int64_t value);
std::size_t fieldHash(double value);
std::size_t fieldHash(bool value);
std::size_t fieldHash(const std::optional<std::string>& value);
std::size_t fieldHash(const std::optional<std::int64_t>& value);
std::size_t fieldHash(const std::optional<double>& value);
std::size_t fieldHash(const std::optional<bool>& value);

// Order-dependent: mixHash(mixHash(s, a), b) differs from mixHash(mixHash(s, b), a) as a rule.
std::size_t mixHash(std::size_t running, std::size_t field);

}  // namespace orvik_native::codec
