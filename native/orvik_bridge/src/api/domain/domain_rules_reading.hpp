#pragma once
// Reading the JSON arguments of the domain rules. A record or list arrives as
// JSON text; what does not parse, repeats a key or has the wrong shape is
// refused with one sentence that names the argument and the place:
// "Invalid products JSON: products[1].sku must be text."

#include <cstddef>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "orvik_common/json/json_fields.hpp"

namespace orvik_bridge::api::domain {

// Parses one argument; name is how the refusal calls it ("movements").
nlohmann::json parse(std::string_view text, std::string_view name);

// The refusal for the argument name, with the detail after a colon.
[[noreturn]] void refuse(std::string_view name, const std::string& detail);

// One JSON object of an argument, with its place for refusals.
class Record {
  public:
    // argument: the argument's name; place: where this object stands ("products[2]").
    Record(const nlohmann::json& value, std::string argument, std::string place);

    // Required text.
    std::string text(const char* key) const;
    // Text, empty when missing.
    std::string text_or_empty(const char* key) const;
    // Missing or null: none.
    std::optional<std::string> optional_text(const char* key) const;
    // Required number; null stands for a value that is not a number.
    double number(const char* key) const;
    bool flag(const char* key) const;
    // Missing or null: none.
    std::optional<bool> optional_flag(const char* key) const;
    // Any value (a loosely typed scalar); missing reads null.
    const nlohmann::json& value(const char* key) const;
    // A text that holds JSON, parsed.
    nlohmann::json json_text(const char* key) const;
    // Required list.
    const nlohmann::json& list(const char* key) const;
    Record record(const char* key) const;
    // Required list of objects.
    std::vector<Record> records(const char* key) const;
    std::string place_of(const char* key) const;

    [[noreturn]] void refuse_field(const char* key, std::string_view must) const;

    const std::string& argument() const { return argument_; }
    const nlohmann::json& raw() const { return value_; }

  private:
    // The strict reader of this object, refusing in this record's words.
    orvik_common::json::Fields fields() const;

    const nlohmann::json& value_;
    std::string argument_;
    std::string place_;
};

// Each element of a list argument read by read(Record), in order.
template <class F>
auto list_of(const nlohmann::json& value, std::string_view name, F&& read) {
    using T = decltype(read(std::declval<const Record&>()));
    if (!value.is_array()) refuse(name, std::string(name) + " must be a list.");
    std::vector<T> out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i)
        out.push_back(read(Record(value[i], std::string(name), std::string(name) + "[" + std::to_string(i) + "]")));
    return out;
}

// Parses an object argument and reads it with read(Record).
template <class F>
auto parse_object(std::string_view text, std::string_view name, F&& read) {
    const nlohmann::json value = parse(text, name);
    return read(Record(value, std::string(name), std::string(name)));
}

// Parses a list argument and reads each element.
template <class F>
auto parse_list(std::string_view text, std::string_view name, F&& read) {
    return list_of(parse(text, name), name, std::forward<F>(read));
}

// An object of texts (id to typed figure).
std::map<std::string, std::string> text_map(std::string_view text, std::string_view name);
// An object of numbers; null reads as not a number.
std::map<std::string, double> number_map(std::string_view text, std::string_view name);

// A loosely typed scalar given as JSON text: a number or a text stands for
// itself, anything else reads null.
nlohmann::json loose_value(std::string_view text, std::string_view name);

// Compact JSON text of a result.
std::string write(const nlohmann::json& value);
// Null for none.
nlohmann::json optional_value(const std::optional<std::string>& text);

}  // namespace orvik_bridge::api::domain
