#pragma once
// The App's reading of numbers from decoded JSON: a number keeps the form it
// came in (an integer stays an integer), and numeric text is read after
// trimming white space, an integer text as an integer.

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <variant>

namespace orvik_domain::dataset {

// An integer or a floating-point value, whichever the source held.
struct Num {
    std::variant<std::int64_t, double> value = std::int64_t{0};

    bool isInteger() const { return std::holds_alternative<std::int64_t>(value); }
    double toDouble() const;
    bool operator==(const Num&) const = default;
};

// A number unchanged; numeric text read; anything else the integer 0.
Num readNum(const nlohmann::json& value);
// As readNum, but null for text that is no number and for every other value.
std::optional<Num> readNumOrNull(const nlohmann::json& value);

// The number as JSON, an integer as an integer.
nlohmann::json numJson(const Num& number);

}  // namespace orvik_domain::dataset
