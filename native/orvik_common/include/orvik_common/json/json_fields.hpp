#pragma once
// The one reader of the fields of a JSON object. It runs in one of two modes:
//
// - lenient (no refusal given): a missing field, a null or a value of another
//   type reads as the fallback, and a value that is not an object has no fields;
// - strict (a refusal given): a missing field still reads as the fallback, but
//   a value of another type, or a missing field read with required(), is handed
//   to the refusal with the field's name, what was found and what it had to be.
//   The refusal throws the caller's own error, worded its own way.
//
//   Fields row(value);                          // lenient
//   row.text("id")                              // "" unless "id" holds text
//   Fields record(value, [&](const FieldFault& f) { throw MyError(std::string(f.key) + " must be ..."); });
//   record.optional_text("deletedAt")           // none for missing or null; 5 is refused

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace orvik_common::json {

// What a field had to hold.
enum class Expect { Any, Text, TextOrNull, Number, NumberOrNull, Integer, Flag, FlagOrNull, List };

// Which field failed and why.
struct FieldFault {
    std::string_view key;
    // The value found; nullptr when the field is missing.
    const nlohmann::json* found;
    Expect expected;
};

// Throws the caller's error for a fault; it must not return.
using Refusal = std::function<void(const FieldFault&)>;

class Fields {
  public:
    // Lenient.
    explicit Fields(const nlohmann::json& value);
    // Strict.
    Fields(const nlohmann::json& value, Refusal refuse);

    // The field's value, null included; nullptr when missing or when the value is not an object.
    const nlohmann::json* find(std::string_view key) const;
    // The field's value; null when missing.
    const nlohmann::json& at(std::string_view key) const;
    // The field's value; a missing field is refused (lenient: reads null).
    const nlohmann::json& required(std::string_view key) const;

    // The text itself, without a copy; nullptr when missing or null.
    const std::string* find_text(std::string_view key) const;
    std::string text(std::string_view key, std::string_view fallback = {}) const;
    // None for missing or null.
    std::optional<std::string> optional_text(std::string_view key) const;
    double number(std::string_view key, double fallback = 0) const;
    // None for missing or null.
    std::optional<double> optional_number(std::string_view key) const;
    // A JSON integer that fits in 64 signed bits.
    std::int64_t integer(std::string_view key, std::int64_t fallback = 0) const;
    bool flag(std::string_view key, bool fallback = false) const;
    // None for missing or null.
    std::optional<bool> optional_flag(std::string_view key) const;
    // The list; an empty list when missing.
    const nlohmann::json& list(std::string_view key) const;

    bool strict() const { return static_cast<bool>(refuse_); }
    const nlohmann::json& value() const { return value_; }

  private:
    // Strict: refuses; lenient: returns, and the caller reads the fallback.
    void fault(std::string_view key, const nlohmann::json* found, Expect expected) const;

    const nlohmann::json& value_;
    Refusal refuse_;
};

}  // namespace orvik_common::json
