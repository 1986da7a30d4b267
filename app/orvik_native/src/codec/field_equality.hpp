#pragma once
// Field equality for the generated classes, one name per kind (see
// field_hash.hpp). Reals compare by IEEE: 0.0 equals -0.0, NaN equals nothing.
// An absent value equals only an absent value.

#include <cstdint>
#include <optional>
#include <string>

namespace orvik_native::codec {

inline bool sameText(const std::string& a, const std::string& b) { return a == b; }
inline bool sameInt(std::int64_t a, std::int64_t b) { return a == b; }
inline bool sameReal(double a, double b) { return a == b; }
inline bool sameBool(bool a, bool b) { return a == b; }

inline bool sameOptionalText(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}
inline bool sameOptionalInt(const std::optional<std::int64_t>& a, const std::optional<std::int64_t>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}
inline bool sameOptionalReal(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}
inline bool sameOptionalBool(const std::optional<bool>& a, const std::optional<bool>& b) {
    return a.has_value() == b.has_value() && (!a || *a == *b);
}

}  // namespace orvik_native::codec
