#pragma once
// How an entity row's JSON values become typed fields. A missing key and a
// JSON null are the same to every reader. No text is ever read as a number or
// a boolean, and no number or boolean as a text. Every failure is a
// DecodeError naming the field as "<table>.<key>".
//
//   readInt(3.9)  -> 3        readInt(-3.9) -> -3      readInt("3")  -> error
//   readDouble(5) -> 5.0      readBool(0.0) -> false   readBool(-1)  -> true
//   readBool("true") -> error readIntOrNull(null) -> nullopt

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvik_native::codec {

struct FlatRow;
struct FlatValue;

// The field being read, for the error's text.
struct FieldName {
    std::string_view table;
    std::string_view key;
};

// A row value that does not fit its field. what() reads, for example,
// "sales_orders.version must be a number, but it is a text".
class DecodeError : public std::runtime_error {
  public:
    DecodeError(FieldName field, const std::string& message);
    // "<table>.<key>"; just "<table>" when the row itself is not an object.
    const std::string& field() const { return field_; }

  private:
    std::string field_;
};

std::string readText(const nlohmann::json& value, FieldName field);
std::optional<std::string> readTextOrNull(const nlohmann::json& value, FieldName field);
// Integral numbers unchanged; reals truncated toward zero. A real outside the
// 64-bit range (or not finite) and an unsigned above INT64_MAX are refused.
std::int64_t readInt(const nlohmann::json& value, FieldName field);
std::optional<std::int64_t> readIntOrNull(const nlohmann::json& value, FieldName field);
double readDouble(const nlohmann::json& value, FieldName field);
std::optional<double> readDoubleOrNull(const nlohmann::json& value, FieldName field);
// A boolean unchanged; a number is true unless it equals zero.
bool readBool(const nlohmann::json& value, FieldName field);
std::optional<bool> readBoolOrNull(const nlohmann::json& value, FieldName field);

// Reads one row's fields by key. The row must be a JSON object; keys it has
// beyond the class's are never looked at.
class RowReader {
  public:
    // Throws DecodeError when row is not an object.
    RowReader(const nlohmann::json& row, std::string_view table);
    // A row of the fast list reader; reads and refuses exactly as for the
    // same row parsed into JSON.
    RowReader(const FlatRow& row, std::string_view table);

    // The key's value; a JSON null when the key is missing.
    const nlohmann::json& at(std::string_view key) const;

    std::string text(std::string_view key) const;
    std::optional<std::string> textOrNull(std::string_view key) const;
    std::int64_t integer(std::string_view key) const;
    std::optional<std::int64_t> integerOrNull(std::string_view key) const;
    double real(std::string_view key) const;
    std::optional<double> realOrNull(std::string_view key) const;
    bool boolean(std::string_view key) const;
    std::optional<bool> booleanOrNull(std::string_view key) const;

    // Fields with a default: the default when missing or null, else the kind's rule.
    std::string text(std::string_view key, std::string_view fallback) const;
    std::int64_t integer(std::string_view key, std::int64_t fallback) const;
    double real(std::string_view key, double fallback) const;
    bool boolean(std::string_view key, bool fallback) const;

  private:
    FieldName name(std::string_view key) const { return {table_, key}; }

    // The flat value's JSON form, or null when the key is missing.
    nlohmann::json flatScalar(const FlatValue* value) const;

    const nlohmann::json* row_ = nullptr;
    const FlatRow* flat_ = nullptr;
    std::string_view table_;
};

}  // namespace orvik_native::codec
