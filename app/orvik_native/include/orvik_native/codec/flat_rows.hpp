#pragma once
// A fast reader for the core's row lists: a JSON array of flat objects
// (scalar values only, keys in ascending order, as the core's writer prints
// them). Whole-table reads spend most of their time building JSON trees; this
// reads the same text into views without one. Anything outside that simple
// form (escapes \u, nested values, repeated or unsorted keys, huge integers,
// text that is not UTF-8, any syntax error) answers nothing, and the caller
// reads the text with the general parser instead, so answers and errors never
// differ between the two roads.

#include <cstdint>
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik_native::codec {

struct FlatValue {
    enum class Kind : std::uint8_t { Null, Boolean, Integer, Real, Text };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string_view text;  // into the read text, or into FlatRows::storage

    // The same value as the general parser gives it.
    nlohmann::json scalar() const;
};

struct FlatRow {
    // Keys strictly ascending.
    std::vector<std::pair<std::string_view, FlatValue>> fields;
    // Null when the row has no such key.
    const FlatValue* find(std::string_view key) const;
};

struct FlatRows {
    std::string storage;  // unescaped texts; reserved up front, so views stay valid
    std::vector<FlatRow> rows;
};

// The rows of text, or nothing when the text is not in the simple form. The
// answer's views point into text: keep it alive while the rows are used.
std::optional<FlatRows> parseFlatRows(std::string_view text);

// The same read one row at a time, without keeping the rows: each row (and
// its views) is valid only during its call. Answers false, possibly after
// some calls, when the text is not in the simple form.
bool forEachFlatRow(std::string_view text, const std::function<void(const FlatRow&)>& each);

}  // namespace orvik_native::codec
